/*
 * Draws one pre-rendered frame in several ways: copied straight, mirrored, scaled and turned,
 * added to the target, or as a bitmap fill. The transformed bitmap draws build their matrix with
 * Place, so the picture turns, scales and mirrors about the clip's registration point rather than
 * the bitmap's corner. A frame without a bitmap draws nothing and hits nothing. The matrix is one
 * static shared by all frames and overwritten by each transformed draw, so these draws must not
 * run on several threads at once.
 */
#include "frame/DisplayObjFrame.h"

#include <algorithm>
#include <cmath>

#include "frame/Utils.h"
#include "platform/gfx/Graphics.h"

namespace torvane {

plat::Matrix DisplayObjFrame::mat;

namespace {

// Bitmap pixel (bx, by) -> clip space (u, v) = (bx + ox, by + oy), then
// mirrored when flip, scaled by s, turned by a and moved to (x, y).
void Place(plat::Matrix& m, double ox, double oy, bool flip, double s, double a, double x, double y) {
  // The order matters. With ox = -10, s = 2 and x = 100, pixel column 0 goes to -10, then -20,
  // then 80; with flip it goes to -10, 10, 20 and 120. Applying the offset after the scale would
  // leave it unscaled.
  m = plat::Matrix::Translate(ox, oy);
  if (flip) m = m.then(plat::Matrix::Scale(-1, 1));
  m = m.then(plat::Matrix::Scale(s, s));
  if (a != 0) m = m.then(plat::Matrix::Rotate(a));
  m = m.then(plat::Matrix::Translate(x, y));
}

// The pixel of a finite position, held far off any bitmap so that adding a
// bitmap's size cannot overflow.
int PixelOf(double v) { return Utils::ClampToInt(std::floor(v), -(1 << 30), 1 << 30); }

}  // namespace

void DisplayObjFrame::RenderAt(plat::Bitmap& bd, double x, double y) {
  if (!bitmapData) return;
  point.x = x + xoffset;
  point.y = y + yoffset;
  // An infinite or NaN position is dropped here, because PixelOf expects a finite value.
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
  // Positions are rounded down, not toward zero: 7.5 lands on pixel 7 and -0.5 on pixel -1.
  bd.copyPixels(*bitmapData, {0, 0, bitmapData->width(), bitmapData->height()}, PixelOf(point.x),
                PixelOf(point.y));
}

void DisplayObjFrame::RenderAtXFlip(plat::Bitmap& bd, double x, double y) {
  if (!bitmapData) return;
  Place(mat, xoffset, yoffset, true, 1, 0, x, y);
  bd.draw(*bitmapData, mat);
}

void DisplayObjFrame::RenderAtRotScaled(plat::Bitmap& bd, double x, double y, double s, double a,
                                        const plat::ColorTransform* ct, bool smooth) {
  if (!bitmapData) return;
  Place(mat, xoffset, yoffset, false, s, a, x, y);
  bd.draw(*bitmapData, mat, ct);
}

void DisplayObjFrame::RenderAtRotScaled_Xflip(plat::Bitmap& bd, double x, double y, double s, double a,
                                              const plat::ColorTransform* ct, bool smooth) {
  if (!bitmapData) return;
  Place(mat, xoffset, yoffset, true, s, a, x, y);
  bd.draw(*bitmapData, mat, ct);
}

void DisplayObjFrame::RenderAtRotScaledAdditive(plat::Bitmap& bd, double x, double y, double s, double a,
                                                const plat::ColorTransform* ct, bool smooth) {
  if (!bitmapData) return;
  Place(mat, xoffset, yoffset, false, s, a, x, y);
  bd.draw(*bitmapData, mat, nullptr, plat::Blend::Add);
}

void DisplayObjFrame::RenderAtRotScaledWithOffset(plat::Bitmap& bd, double x, double y, double s, double a,
                                                  const plat::ColorTransform* ct, bool smooth, double ox,
                                                  double oy) {
  if (!bitmapData) return;
  // The added shift holds the point (-ox, -oy) from the registration point still while the scale
  // changes, as long as a is 0. With s = 1.5 and ox = 20 the position moves by 10; with s = 1 it
  // does not move.
  Place(mat, xoffset, yoffset, false, s, a, x + (s - 1) * ox, y + (s - 1) * oy);
  bd.draw(*bitmapData, mat, ct);
}

void DisplayObjFrame::RenderAtRotScaled_SourceRect(plat::Bitmap& bd, double x, double y, double s, double a,
                                                   const plat::ColorTransform* ct, bool smooth,
                                                   plat::Rect& rect, int32_t sx, int32_t sy) {
  if (!bitmapData) return;
  // Writes to the caller's rectangle: its corner moves to the draw position while its size stays,
  // and it then limits the draw.
  rect.x = x;
  rect.y = y;
  // The source offset is scaled before it is subtracted: sx = 32 at s = 2 moves the picture 64
  // pixels to the left.
  Place(mat, xoffset, yoffset, false, s, a, x - s * sx, y - s * sy);
  bd.draw(*bitmapData, mat, ct, plat::Blend::Normal, &rect);
}

void DisplayObjFrame::RenderAtRotScaled_Graphics(plat::Graphics& g, double x, double y, double s, double a,
                                                 const plat::ColorTransform* ct, bool smooth) {
  if (!bitmapData) return;
  // The offset is scaled along with the picture: xoffset -8 at s = 0.5 and x = 100 gives 96. The
  // fill matrix and the rectangle both start at this corner, so the picture fills the rectangle
  // exactly once.
  const double cx = x + xoffset * s, cy = y + yoffset * s;
  mat = plat::Matrix::Scale(s, s).then(plat::Matrix::Translate(cx, cy));
  g.noLine();
  g.beginBitmapFill(std::shared_ptr<const plat::Bitmap>(bitmapData), mat, false, false);
  g.drawRect(cx, cy, bitmapData->width() * s, bitmapData->height() * s);
  g.endFill();
}

bool DisplayObjFrame::HitTestRotScaled(const plat::Bitmap& bd, double x, double y, double s, double a,
                                       const plat::ColorTransform* ct, bool smooth) const {
  if (!bitmapData) return false;
  if (!std::isfinite(x + xoffset) || !std::isfinite(y + yoffset)) return false;
  // Uses the same rounding as RenderAt, so the test matches an unscaled, unturned copy at this
  // position; s and a do not enter into it.
  const int ox = PixelOf(x + xoffset), oy = PixelOf(y + yoffset);
  // Limits the loops to the overlap of both bitmaps: a 20 pixel wide frame at ox = -5 is tested
  // over columns 0 to 14. Without overlap the loops do not run and the answer is false.
  const int x0 = std::max(0, ox), y0 = std::max(0, oy);
  const int x1 = std::min(bd.width(), ox + bitmapData->width());
  const int y1 = std::min(bd.height(), oy + bitmapData->height());
  // A hit needs one pixel that is fully opaque, alpha 255, in both bitmaps; half-transparent edges
  // do not count.
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px)
      if ((bitmapData->getPixel32(px - ox, py - oy) >> 24) == 255 && (bd.getPixel32(px, py) >> 24) == 255)
        return true;
  return false;
}

void DisplayObjFrame::Remove() {
  if (!bitmapData) return;
  // Gives up only this frame's hold, so a picture shared with others lives on. Afterwards the null
  // tests above turn every draw into a no-op.
  bitmapData.reset();
  sourceRect = {0, 0, 0, 0};
  point = {0, 0};
}

}  // namespace torvane
