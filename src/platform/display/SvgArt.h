#pragma once
// A layer of SVG art: the drawing at its natural size with its top-left at
// the layer's origin. Drawn unscaled it blits the drawing's shared raster;
// scaled or turned it blits the drawing's raster for that transform, made
// once for every layer drawn so (the calendar's cells) and kept while the
// transform holds; a layer whose transform keeps changing rasterises into
// a cache of its own. Not a pointer target by itself.
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/RasterCache.h"
#include "platform/display/SvgDocument.h"

namespace plat {

class SvgArt : public DisplayObject {
 public:
  explicit SvgArt(std::shared_ptr<SvgDocument> doc) : doc_(std::move(doc)) {}

  const std::shared_ptr<SvgDocument>& document() const { return doc_; }

  std::optional<Rect> ownBounds(const Matrix& m) const override;
  void drawOwn(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip) override;
  bool hitOwn(Point local) const override;
  void dropCaches() override;
  std::shared_ptr<const Bitmap> sharedPicture(const Matrix& m) const override;

 private:
  Rect localRect() const;
  std::shared_ptr<SvgDocument> doc_;
  BitmapPtr raster_;  // the document's shared raster, while drawn unscaled
  // The document's raster for the first transform (less its whole-pixel
  // move), and where its top-left lands from that move.
  BitmapPtr transformed_;
  Matrix transformedKey_;
  int transformedX_ = 0, transformedY_ = 0;
  // Once the transform changed (or had no raster to keep), the layer's own
  // raster, reused from transform to transform.
  bool ownCache_ = false;
  RasterCache cache_;
};

}  // namespace plat
