/*
 * Shows an SVG document, blitting the document's own raster for pure whole-pixel moves and going
 * through the raster cache for other matrices.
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
  const SvgDocument* doc = doc_.get();
  // The raw pointer is enough because the cache calls the painter only during this draw and does
  // not keep it.
  cache_.draw(target, m, ct, clip, localRect(), [doc](cairo_t* cr) { doc->render(cr); });
}

// Right and bottom edges are outside: a 10 wide drawing is hit at x = 9.9, not at 10.
bool SvgArt::hitOwn(Point local) const {
  const Rect r = localRect();
  return local.x >= r.x && local.y >= r.y && local.x < r.right() && local.y < r.bottom();
}

std::shared_ptr<const Bitmap> SvgArt::sharedPicture(const Matrix& m) const {
  if (!doc_ || !m.translateOnly() || m.tx != 0 || m.ty != 0) return nullptr;
  return doc_->raster();
}

void SvgArt::dropCaches() {
  raster_.reset();
  cache_.release();
}

}  // namespace plat
