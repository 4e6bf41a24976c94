#pragma once
// A rasterisation of vector content (an SVG drawing, a text field) kept for
// one linear transform and sub-pixel offset: drawing the content moved by
// whole pixels reuses it, so static art costs one blit a frame.
#include <functional>

#include "platform/base/Geometry.h"
#include "platform/gfx/Bitmap.h"

typedef struct _cairo cairo_t;

namespace plat {

class RasterCache {
 public:
  // Paints the content in its own coordinates; the context's matrix is set.
  using Paint = std::function<void(cairo_t*)>;

  // Draws content whose own bounds are `local` through m (colour transform
  // ct, clip in target pixels), rasterising it first when needed.
  void draw(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip, const Rect& local,
            const Paint& paint);
  void invalidate() { valid_ = false; }
  void release();  // frees the raster

  // Renders content through m into a fresh bitmap covering its pixels;
  // origin gets the target pixel of the bitmap's top-left.
  static BitmapPtr Rasterise(const Matrix& m, const Rect& local, const Paint& paint, int* originX,
                             int* originY);

 private:
  bool valid_ = false;
  double a_ = 0, b_ = 0, c_ = 0, d_ = 0, fx_ = 0, fy_ = 0;
  BitmapPtr bmp_;
  int ox_ = 0, oy_ = 0;        // target pixel of the raster's top-left, less the whole-pixel move
  int usedW_ = 0, usedH_ = 0;  // the part of bmp_ in use
};

}  // namespace plat
