/*
 * Draws one SVG layer from one of three rasters: the document's unscaled one for whole-pixel
 * moves, the document's raster for the layer's first other transform, or the layer's own cache
 * once that transform changes. The document holds its rasters weakly, so the layer's strong
 * references keep them alive between draws.
 */
#include "platform/display/SvgArt.h"

#include <cmath>

#include "platform/display/BoundsMath.h"

namespace plat {

Rect SvgArt::localRect() const { return doc_ ? Rect{0, 0, doc_->width(), doc_->height()} : Rect{}; }

std::optional<Rect> SvgArt::ownBounds(const Matrix& m) const {
  const Rect r = localRect();
  if (r.empty()) return std::nullopt;
  return TransformRect(r, m);
}

void SvgArt::drawOwn(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip) {
  if (!doc_) return;
  if (m.translateOnly() && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty)) {
    if (!raster_) raster_ = doc_->raster();
    if (raster_) target.draw(*raster_, m, ct.identity() ? nullptr : &ct, Blend::Normal, &clip);
    return;
  }
  const Rect local = localRect();
  if (local.empty()) return;
  // Splits the offset so that whole-pixel moves share one key: tx 10.25 gives ix 10 and key 0.25,
  // and tx -3.25 gives ix -4 and key 0.75.
  const double ix = std::floor(m.tx), iy = std::floor(m.ty);
  Matrix key = m;
  key.tx -= ix;
  key.ty -= iy;
  // The first transform takes the drawing's raster for it, shared with every
  // layer drawn so; a layer whose transform then changes (an animation)
  // rasterises into its own cache from then on, which reuses its bitmap.
  if (!ownCache_) {
    if (!transformed_) {
      transformed_ = doc_->transformedRaster(key, &transformedX_, &transformedY_);
      transformedKey_ = key;
      // With no raster to share, the own cache takes over, so the blit below never meets a null
      // transformed_.
      ownCache_ = !transformed_;
    } else if (!SameTransform(key, transformedKey_)) {
      transformed_.reset();
      ownCache_ = true;
    }
  }
  if (ownCache_) {
    const SvgDocument* doc = doc_.get();
    cache_.draw(target, m, ct, clip, local, [doc](cairo_t* cr) { doc->render(cr); });
    return;
  }
  const Rect at{ix + transformedX_, iy + transformedY_, double(transformed_->width()),
                double(transformed_->height())};
  const Rect c = clip.intersected(at);
  if (c.empty()) return;
  target.draw(*transformed_, Matrix::Translate(at.x, at.y), ct.identity() ? nullptr : &ct, Blend::Normal, &c);
}

bool SvgArt::hitOwn(Point local) const {
  const Rect r = localRect();
  // Right and bottom edges are excluded, so an empty rectangle is never hit.
  return local.x >= r.x && local.y >= r.y && local.x < r.right() && local.y < r.bottom();
}

std::shared_ptr<const Bitmap> SvgArt::sharedPicture(const Matrix& m) const {
  // Only a zero offset qualifies, since the caller gets the picture itself with no position.
  if (!doc_ || !m.translateOnly() || m.tx != 0 || m.ty != 0) return nullptr;
  return doc_->raster();
}

void SvgArt::dropCaches() {
  raster_.reset();
  transformed_.reset();
  ownCache_ = false;
  cache_.release();
}

}  // namespace plat
