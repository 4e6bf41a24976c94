#pragma once
// Shows a bitmap surface (a live view: later writes show on the next draw),
// its top-left pixel at the node's origin. Not a pointer target by itself.
#include "platform/display/DisplayObject.h"
#include "platform/gfx/Bitmap.h"

namespace plat {

class BitmapNode : public DisplayObject {
 public:
  BitmapNode() = default;
  explicit BitmapNode(BitmapPtr bmp) : bitmap(std::move(bmp)) {}

  BitmapPtr bitmap;
  bool smoothing = false;  // accepted; bitmaps are drawn unsmoothed

  std::optional<Rect> ownBounds(const Matrix& m) const override;
  void drawOwn(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip) override;
  bool hitOwn(Point local) const override;
};

}  // namespace plat
