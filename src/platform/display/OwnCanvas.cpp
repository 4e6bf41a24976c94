/*
 * Draws and hit-tests a vector canvas for display objects that have one; an empty canvas draws
 * nothing and is never hit, whatever bounds it reports.
 */
#include "platform/display/OwnCanvas.h"

#include "platform/gfx/Bitmap.h"

namespace plat {

void DrawOwnCanvas(const Graphics& g, Bitmap& target, const Matrix& m, const ColorTransform& ct,
                   const Rect& clip) {
  if (g.empty()) return;
  target.draw(g, m, ct.identity() ? nullptr : &ct, &clip);
}

bool HitOwnCanvas(const Graphics& g, Point local) {
  if (g.empty()) return false;
  const Rect b = g.bounds();
  return local.x >= b.x && local.y >= b.y && local.x <= b.right() && local.y <= b.bottom();
}

}  // namespace plat
