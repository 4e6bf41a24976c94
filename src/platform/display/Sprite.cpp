#include "platform/display/Sprite.h"

#include "platform/display/BoundsMath.h"
#include "platform/gfx/Bitmap.h"

namespace plat {

std::optional<Rect> Sprite::ownBounds(const Matrix& m) const { return GraphicsBoundsUnder(graphics, m); }

void Sprite::drawOwn(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip) {
  if (graphics.empty()) return;
  target.draw(graphics, m, ct.identity() ? nullptr : &ct, &clip);
}

bool Sprite::hitOwn(Point local) const {
  if (graphics.empty()) return false;
  const Rect b = graphics.bounds();
  return local.x >= b.x && local.y >= b.y && local.x <= b.right() && local.y <= b.bottom();
}

}  // namespace plat
