/*
 * Keeps one bitmap of painted vector content, keyed by the four linear matrix terms and the
 * fraction of the translation. A draw with a matching key only blits that bitmap at the
 * whole-pixel part of the move; any other key paints the content again first. Content too large to
 * keep is painted for its visible part alone and dropped after the draw.
 */
#include "platform/display/RasterCache.h"

#include <cairo.h>

#include <cmath>

#include "platform/display/BoundsMath.h"

namespace plat {

namespace {

// Larger rasters are made for the visible part only and not kept.
constexpr double kMaxCachedPixels = 4096.0 * 4096.0;

bool Same(double p, double q) { return std::fabs(p - q) < 1e-9; }

}  // namespace

void RasterCache::release() {
  bmp_.reset();
  valid_ = false;
}

namespace {

bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// Paints through m into bmp, whose top-left is the target pixel (x0, y0);
// only the w x h top-left part is cleared and painted.
void PaintInto(Bitmap& bmp, const Matrix& m, double x0, double y0, int w, int h,
               const RasterCache::Paint& paint) {
  // The bitmap may be a reused one, so the old pixels must go before painting.
  bmp.fillRect({0, 0, w, h}, 0);
  cairo_surface_t* s = bmp.cairoSurface();
  if (!s) return;
  cairo_t* cr = cairo_create(s);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx - x0, m.ty - y0);
  cairo_set_matrix(cr, &cm);
  paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
}

// Rounds a box outwards to whole pixels: x from 0.25 to 10.5 gives x0 = 0 and w = 11. False for a
// box that is not finite, empty or above the pixel limit; w and h are then not set.
bool PixelBox(const Rect& box, double* x0, double* y0, int* w, int* h) {
  if (!Finite(box)) return false;
  *x0 = std::floor(box.x);
  *y0 = std::floor(box.y);
  const double x1 = std::ceil(box.right()), y1 = std::ceil(box.bottom());
  if (x1 <= *x0 || y1 <= *y0 || (x1 - *x0) * (y1 - *y0) > kMaxCachedPixels) return false;
  *w = int(x1 - *x0);
  *h = int(y1 - *y0);
  return true;
}

}  // namespace

BitmapPtr RasterCache::Rasterise(const Matrix& m, const Rect& local, const Paint& paint, int* originX,
                                 int* originY) {
  double x0, y0;
  int w, h;
  if (!PixelBox(TransformRect(local, m), &x0, &y0, &w, &h)) return nullptr;
  auto bmp = std::make_shared<Bitmap>(w, h, true, 0);
  PaintInto(*bmp, m, x0, y0, w, h, paint);
  *originX = int(x0);
  *originY = int(y0);
  return bmp;
}

void RasterCache::draw(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip,
                       const Rect& local, const Paint& paint) {
  if (local.w <= 0 || local.h <= 0) return;
  const ColorTransform* pct = ct.identity() ? nullptr : &ct;
  // Floor keeps the fraction in [0, 1) for negative moves too: tx = -2.25 gives ix = -3 and fx =
  // 0.75.
  const double ix = std::floor(m.tx), iy = std::floor(m.ty);
  const double fx = m.tx - ix, fy = m.ty - iy;
  // The key covers neither local nor what paint draws, so changed content needs invalidate() or
  // release() before this call.
  if (!valid_ || !Same(a_, m.a) || !Same(b_, m.b) || !Same(c_, m.c) || !Same(d_, m.d) || !Same(fx_, fx) ||
      !Same(fy_, fy)) {
    Matrix key = m;
    key.tx = fx;
    key.ty = fy;
    double x0, y0;
    int w, h;
    if (!PixelBox(TransformRect(local, key), &x0, &y0, &w, &h)) {
      // Too large to keep: rasterise only what the clip shows, for this draw.
      valid_ = false;
      const Rect box = TransformRect(local, m);
      if (!Finite(box) || !Finite(clip)) return;
      const Rect vis =
          box.intersected(clip).intersected({0, 0, double(target.width()), double(target.height())});
      if (!PixelBox(vis, &x0, &y0, &w, &h)) return;
      Bitmap part(w, h, true, 0);
      PaintInto(part, m, x0, y0, w, h, paint);
      target.draw(part, Matrix::Translate(x0, y0), pct, Blend::Normal, &clip);
      return;
    }
    // A changed text usually fits the bitmap of the last one: reuse it.
    if (!bmp_ || w > bmp_->width() || h > bmp_->height() || 4 * w * h < bmp_->width() * bmp_->height())
      bmp_ = std::make_shared<Bitmap>(w, h, true, 0);
    PaintInto(*bmp_, key, x0, y0, w, h, paint);
    ox_ = int(x0);
    oy_ = int(y0);
    usedW_ = w;
    usedH_ = h;
    valid_ = true;
    a_ = m.a, b_ = m.b, c_ = m.c, d_ = m.d, fx_ = fx, fy_ = fy;
  }
  const Rect used{ix + ox_, iy + oy_, double(usedW_), double(usedH_)};
  // A reused bitmap can be larger than the raster in it; cutting the clip to the used part keeps
  // leftovers of an earlier raster off the target.
  const Rect c = clip.intersected(used);
  if (c.empty()) return;
  target.draw(*bmp_, Matrix::Translate(ix + ox_, iy + oy_), pct, Blend::Normal, &c);
}

}  // namespace plat
