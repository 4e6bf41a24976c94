#pragma once
// Vector art: a canvas shown in the display tree. Not a pointer target by
// itself: a hit on it goes to its parent.
#include "platform/display/DisplayObject.h"
#include "platform/gfx/Graphics.h"

namespace plat {

class Shape : public DisplayObject {
 public:
  Graphics graphics;

  std::optional<Rect> ownBounds(const Matrix& m) const override;
  void drawOwn(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip) override;
  bool hitOwn(Point local) const override;
};

}  // namespace plat
