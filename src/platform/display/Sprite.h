#pragma once
// A container with a vector canvas of its own, drawn under its children.
#include "platform/display/Container.h"
#include "platform/gfx/Graphics.h"

namespace plat {

class Sprite : public Container {
 public:
  Graphics graphics;
  bool buttonMode = false;     // cursor look only
  bool useHandCursor = false;  // cursor look only

  std::optional<Rect> ownBounds(const Matrix& m) const override;
  void drawOwn(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip) override;
  bool hitOwn(Point local) const override;
};

}  // namespace plat
