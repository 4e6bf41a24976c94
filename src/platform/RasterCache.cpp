/*
 * Keeps one raster of a painted shape and reuses it while the matrix differs only by whole pixels.
 * The key is the matrix's linear part and the fraction of its translation; it covers neither the
 * local box nor the paint function. After a change in either, release is what forces the next draw
 * to paint anew.
 */
#include "platform/RasterCache.h"

#include <cairo.h>

#include <cmath>

#include "platform/BoundsMath.h"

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

BitmapPtr RasteriseBox(const Matrix& m, double x0, double y0, double x1, double y1,
                       const RasterCache::Paint& paint) {
  // The size is tested in doubles, before the conversion to int and the allocation.
  if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) > kMaxCachedPixels) return nullptr;
  auto bmp = std::make_shared<Bitmap>(int(x1 - x0), int(y1 - y0), true, 0);
  cairo_surface_t* s = bmp->cairoSurface();
  if (!s) return nullptr;
  cairo_t* cr = cairo_create(s);
  cairo_matrix_t cm;
  // Shifts the drawing so that the box corner (x0, y0) lands on pixel (0, 0).
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx - x0, m.ty - y0);
  cairo_set_matrix(cr, &cm);
  paint(cr);
  cairo_destroy(cr);
  // Cairo must finish its pending work before the pixels are read directly.
  cairo_surface_flush(s);
  return bmp;
}

bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

}  // namespace

BitmapPtr RasterCache::Rasterise(const Matrix& m, const Rect& local, const Paint& paint, int* originX,
                                 int* originY) {
  const Rect box = TransformRect(local, m);
  if (!Finite(box)) return nullptr;
  // Rounds outwards so that partly covered edge pixels are kept: 0.3 to 10.2 becomes 0 to 11.
  const double x0 = std::floor(box.x), y0 = std::floor(box.y);
  BitmapPtr bmp = RasteriseBox(m, x0, y0, std::ceil(box.right()), std::ceil(box.bottom()), paint);
  *originX = int(x0);
  *originY = int(y0);
  return bmp;
}

void RasterCache::draw(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip,
                       const Rect& local, const Paint& paint) {
  if (local.w <= 0 || local.h <= 0) return;
  // The colour transform is applied when the raster is copied, so changing it does not spoil the
  // cache.
  const ColorTransform* pct = ct.identity() ? nullptr : &ct;
  // Floor keeps the fraction in 0 to 1 for negative positions too: -0.25 splits into -1 and 0.75.
  const double ix = std::floor(m.tx), iy = std::floor(m.ty);
  const double fx = m.tx - ix, fy = m.ty - iy;
  if (!valid_ || !Same(a_, m.a) || !Same(b_, m.b) || !Same(c_, m.c) || !Same(d_, m.d) || !Same(fx_, fx) ||
      !Same(fy_, fy)) {
    Matrix key = m;
    key.tx = fx;
    key.ty = fy;
    bmp_ = Rasterise(key, local, paint, &ox_, &oy_);
    if (!bmp_) {
      // Too large to keep: rasterise only what the clip shows, for this draw.
      valid_ = false;
      const Rect box = TransformRect(local, m);
      if (!Finite(box) || !Finite(clip)) return;
      const Rect vis =
          box.intersected(clip).intersected({0, 0, double(target.width()), double(target.height())});
      if (vis.w <= 0 || vis.h <= 0) return;
      const double x0 = std::floor(vis.x), y0 = std::floor(vis.y);
      // This uses the full matrix, so x0 and y0 are already target pixels.
      BitmapPtr part = RasteriseBox(m, x0, y0, std::ceil(vis.right()), std::ceil(vis.bottom()), paint);
      if (part) target.draw(*part, Matrix::Translate(x0, y0), pct, Blend::Normal, &clip);
      return;
    }
    valid_ = true;
    a_ = m.a, b_ = m.b, c_ = m.c, d_ = m.d, fx_ = fx, fy_ = fy;
  }
  // The origin was taken with the fraction only, so the whole-pixel part is added back here.
  target.draw(*bmp_, Matrix::Translate(ix + ox_, iy + oy_), pct, Blend::Normal, &clip);
}

}  // namespace plat
