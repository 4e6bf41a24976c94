#pragma once
// A bitmap surface with our own software blitter. Pixels are ARGB32,
// premultiplied, so cairo can draw into the same memory; every API that
// takes or returns a colour uses unpremultiplied 0xAARRGGBB.
// The draw paths allocate nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Geometry.h"

namespace plat {

class Graphics;

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int w, int h, bool transparent = true, ARGB fill = 0x00000000);

  int width() const { return w_; }
  int height() const { return h_; }
  bool transparent() const { return transparent_; }
  bool empty() const { return w_ <= 0 || h_ <= 0; }

  ARGB getPixel32(int x, int y) const;     // out of range gives 0
  void setPixel32(int x, int y, ARGB c);   // out of range is ignored
  void fillRect(const IRect& r, ARGB c);   // replaces, no blending
  // Replaces the target pixels, alpha included.
  void copyPixels(const Bitmap& src, const IRect& srcRect, int dx, int dy);

  // General draw through an affine matrix: nearest sampling (smooth is
  // accepted and ignored), optional colour transform, normal or additive
  // blend, optional clip rectangle in target pixels.
  void draw(const Bitmap& src, const Matrix& m, const ColorTransform* ct = nullptr,
            Blend blend = Blend::Normal, const Rect* clip = nullptr, bool smooth = false);
  // The road's sprite fast path: src scaled into dst (axis aligned),
  // optionally mirrored in x, clipped to clip (fractional edges).
  void blitScaled(const Bitmap& src, const Rect& dst, bool mirrorX, const ColorTransform* ct,
                  Blend blend, const Rect& clip);
  // Rasterises a vector command list into this bitmap.
  void draw(const Graphics& g, const Matrix& m = {}, const ColorTransform* ct = nullptr,
            const Rect* clip = nullptr);

  // True when the pixel at (x, y) has alpha of at least alphaMin.
  bool hitTest(int x, int y, uint8_t alphaMin = 255) const;

  uint32_t* data() { return px_.data(); }
  const uint32_t* data() const { return px_.data(); }
  int stride() const { return w_ * 4; }  // bytes per row

 private:
  int w_ = 0, h_ = 0;
  bool transparent_ = true;
  std::vector<uint32_t> px_;  // premultiplied ARGB32, row-major
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace plat
