/*
 * Lets a container's own canvas answer for bounds, drawing and hits through the shared canvas
 * helpers; the children are left to other code.
 */
#include "platform/display/Sprite.h"

#include "platform/display/BoundsMath.h"
#include "platform/display/OwnCanvas.h"

namespace plat {

std::optional<Rect> Sprite::ownBounds(const Matrix& m) const { return GraphicsBoundsUnder(graphics, m); }

void Sprite::drawOwn(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip) {
  DrawOwnCanvas(graphics, target, m, ct, clip);
}

bool Sprite::hitOwn(Point local) const { return HitOwnCanvas(graphics, local); }

}  // namespace plat
