#pragma once
// One SVG drawing of the embedded files, shared by every layer that shows
// it. Its natural size is its width and height in pixels (or its view box).
// A drawing is embedded as its SVG text, as its build-time raster alone
// (see SvgRasterFormat.h), or as both (tests, tools reading the source
// tree). Unscaled it comes from its raster when there is one and, next to
// SVG text, it matches that text; otherwise librsvg renders the vectors,
// parsed on first need. A scaled or turned draw renders the vectors, or
// paints the raster through the transform when the drawing has none.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gfx/Bitmap.h"

typedef struct _cairo cairo_t;
typedef struct _RsvgHandle RsvgHandle;

namespace plat {

// Two transforms whose linear parts and offsets agree within 1e-9: one
// raster serves both.
bool SameTransform(const Matrix& p, const Matrix& q);

class SvgDocument {
 public:
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // The drawing embedded under name ("assets/road/cone.svg"); none, with a
  // debug-log line, when it is missing or does not parse.
  static std::shared_ptr<SvgDocument> Get(std::string_view name);
  // Forgets every drawing (tests that replace embedded files).
  static void ClearCache();

  const std::string& name() const { return name_; }
  double width() const { return w_; }
  double height() const { return h_; }
  bool prerendered() const { return !packed_.empty(); }
  bool hasVectors() const { return vectors_; }

  // Paints the drawing at its natural size with its top-left at the origin
  // of the context's current matrix.
  void render(cairo_t* cr) const;
  // The drawing at scale 1 with its top-left on pixel (0, 0), made once and
  // shared while anyone holds it.
  BitmapPtr raster() const;
  // The drawing rasterised through key (a linear part and a sub-pixel
  // offset), shared while anyone holds it by every layer that draws it
  // through the same key (within 1e-9); origin gets the pixel of the
  // raster's top-left. None when it would be too big to keep.
  BitmapPtr transformedRaster(const Matrix& key, int* originX, int* originY) const;

 private:
  SvgDocument() = default;
  bool parse() const;  // the vectors, on first need

  std::string name_;
  bool vectors_ = false;     // embedded as SVG text, not as a raster alone
  std::string_view svg_;     // the embedded text
  std::string_view packed_;  // the build-time raster in use, or empty
  mutable RsvgHandle* handle_ = nullptr;
  mutable bool parsed_ = false;
  double w_ = 0, h_ = 0;
  mutable std::weak_ptr<Bitmap> raster_;
  struct Transformed {
    Matrix key;
    std::weak_ptr<Bitmap> raster;
    int originX = 0, originY = 0;
  };
  mutable std::vector<Transformed> transformed_;  // those made, alive or not
};

}  // namespace plat
