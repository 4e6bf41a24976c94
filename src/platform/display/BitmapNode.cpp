/*
 * Draws, measures and hit-tests a bitmap in its own pixel coordinates, treating a missing one as
 * nothing there.
 */
#include "platform/display/BitmapNode.h"

#include "platform/display/BoundsMath.h"

namespace plat {

std::optional<Rect> BitmapNode::ownBounds(const Matrix& m) const {
  if (!bitmap || bitmap->empty()) return std::nullopt;
  return TransformRect({0, 0, double(bitmap->width()), double(bitmap->height())}, m);
}

void BitmapNode::drawOwn(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip) {
  // Drawing a surface onto itself would read pixels already being overwritten, so that case is
  // skipped.
  if (!bitmap || bitmap->empty() || bitmap.get() == &target) return;
  target.draw(*bitmap, m, ct.identity() ? nullptr : &ct, Blend::Normal, &clip, smoothing);
}

bool BitmapNode::hitOwn(Point local) const {
  return bitmap && local.x >= 0 && local.y >= 0 && local.x < bitmap->width() && local.y < bitmap->height();
}

}  // namespace plat
