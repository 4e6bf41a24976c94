#pragma once
// A bitmap surface with our own software blitter. Pixels are ARGB32,
// premultiplied, so cairo can draw into the same memory; every API that
// takes or returns a colour uses unpremultiplied 0xAARRGGBB.
// The draw paths allocate nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace plat {

class Graphics;

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int w, int h, bool transparent = true, ARGB fill = 0x00000000);

  int width() const { return w_; }
  int height() const { return h_; }
  bool transparent() const { return transparent_; }
  // Marks the bitmap opaque when every pixel's alpha is 255, so drawing it
  // copies instead of blending; returns whether it is opaque.
  bool markOpaqueIfSo();
  bool empty() const { return w_ <= 0 || h_ <= 0; }

  ARGB getPixel32(int x, int y) const;    // out of range gives 0
  void setPixel32(int x, int y, ARGB c);  // out of range is ignored
  void fillRect(const IRect& r, ARGB c);  // replaces, no blending
  // Replaces the target pixels, alpha included.
  void copyPixels(const Bitmap& src, const IRect& srcRect, int dx, int dy);

  // General draw through an affine matrix: nearest sampling (smooth is
  // accepted and ignored), optional colour transform, normal or additive
  // blend, optional clip rectangle in target pixels.
  void draw(const Bitmap& src, const Matrix& m, const ColorTransform* ct = nullptr,
            Blend blend = Blend::Normal, const Rect* clip = nullptr, bool smooth = false);
  // The road's sprite fast path: src scaled into dst (axis aligned),
  // optionally mirrored in x, clipped to clip (fractional edges).
  void blitScaled(const Bitmap& src, const Rect& dst, bool mirrorX, const ColorTransform* ct, Blend blend,
                  const Rect& clip);
  // Rasterises a vector command list into this bitmap.
  void draw(const Graphics& g, const Matrix& m = {}, const ColorTransform* ct = nullptr,
            const Rect* clip = nullptr);

  // True when the pixel at (x, y) has alpha of at least alphaMin.
  bool hitTest(int x, int y, uint8_t alphaMin = 255) const;
  // True when some pixel of this bitmap placed at `at` and of other placed at
  // otherAt overlap with alphas of at least alphaMin and otherMin.
  bool hitTest(Point at, uint8_t alphaMin, const Bitmap& other, Point otherAt, uint8_t otherMin) const;

  // Applies a colour matrix to the pixels of r (unpremultiplied values,
  // clamped per channel). Opaque bitmaps keep alpha 255.
  void applyColorMatrix(const ColorMatrix& cm, const IRect& r);
  void applyColorMatrix(const ColorMatrix& cm) { applyColorMatrix(cm, {0, 0, w_, h_}); }

  IRect rect() const { return {0, 0, w_, h_}; }
  uint32_t* data() { return px_.data(); }
  const uint32_t* data() const { return px_.data(); }
  int stride() const { return w_ * 4; }  // bytes per row
  uint32_t* row(int y) { return px_.data() + static_cast<size_t>(y) * w_; }
  const uint32_t* row(int y) const { return px_.data() + static_cast<size_t>(y) * w_; }

  // A cairo image surface (CAIRO_FORMAT_ARGB32) over the same pixels, made on
  // first use and kept for the life of the bitmap; null for an empty bitmap.
  // Call cairo_surface_flush on it after drawing through cairo.
  cairo_surface_t* cairoSurface() const;

  // PNG in and out (unpremultiplied RGBA files). Writing takes only a
  // regular file or a new one (see OutputFile) and gives false, with the
  // reason in error, when that or a write fails. Reading gives none on a
  // missing or broken file.
  bool writePNG(const std::string& path, std::string* error = nullptr) const;
  static std::optional<Bitmap> ReadPNG(const std::string& path);
  static std::optional<Bitmap> DecodePNG(std::string_view bytes);

  // Pixel format conversions (premultiplied ARGB32 <-> 0xAARRGGBB, rounded).
  static uint32_t Premultiply(ARGB c);
  static ARGB Unpremultiply(uint32_t p);

 private:
  // Owns the cairo surface; a copied bitmap makes its own.
  struct SurfaceCache {
    cairo_surface_t* s = nullptr;
    SurfaceCache() = default;
    SurfaceCache(const SurfaceCache&) {}
    SurfaceCache(SurfaceCache&& o) noexcept : s(o.s) { o.s = nullptr; }
    SurfaceCache& operator=(const SurfaceCache& o) {
      if (this != &o) reset();
      return *this;
    }
    SurfaceCache& operator=(SurfaceCache&& o) noexcept {
      if (this != &o) {
        reset();
        s = o.s;
        o.s = nullptr;
      }
      return *this;
    }
    ~SurfaceCache() { reset(); }
    void reset();
  };

  int w_ = 0, h_ = 0;
  bool transparent_ = true;
  std::vector<uint32_t> px_;  // premultiplied ARGB32, row-major
  mutable SurfaceCache cairo_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace plat
