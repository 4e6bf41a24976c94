/*
 * Loads embedded drawings by name, keeps them in one process-wide cache and turns them into
 * bitmaps. Get settles the natural size first, from the packed raster's header or by parsing the
 * SVG, because rendering and rasterising both depend on it. The cache owns the documents, while
 * bitmaps are held weakly and live as long as some caller keeps them.
 */
#include "platform/display/SvgDocument.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <map>

#include "platform/base/DebugLog.h"
#include "platform/base/Embedded.h"
#include "platform/display/RasterCache.h"
#include "platform/display/SvgSize.h"
#include "platform/gfx/SvgRasterFormat.h"

namespace plat {

namespace {

// The transparent comparator lets a string_view be looked up without building a string. A null
// entry marks a name that failed to load.
std::map<std::string, std::shared_ptr<SvgDocument>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<SvgDocument>, std::less<>> cache;
  return cache;
}

}  // namespace

SvgDocument::~SvgDocument() {
  if (handle_) g_object_unref(handle_);
}

// Layers that still hold a document keep it; the next Get for that name builds a new one.
void SvgDocument::ClearCache() { Cache().clear(); }

std::shared_ptr<SvgDocument> SvgDocument::Get(std::string_view name) {
  auto& cache = Cache();
  // May return a remembered null, so a failing name is looked up and logged only once until the
  // cache is cleared.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const auto text = Embedded::Find(name);
  const auto packed = Embedded::Find(svgraster::RasterName(name));
  svgraster::Header h;
  const bool rasterFits = packed && svgraster::ReadHeader(*packed, &h);
  std::shared_ptr<SvgDocument> doc(new SvgDocument());
  doc->name_ = std::string(name);
  if (text) {
    doc->vectors_ = true;
    // A view, not a copy: the embedded bytes must outlive the document, as parsing may come much
    // later.
    doc->svg_ = *text;
    // The hash ties the raster to this exact text. On a match the size comes from the header and
    // parsing waits until vectors are needed; otherwise the text is parsed now to learn the size.
    if (rasterFits && h.svgHash == svgraster::Hash(*text)) {
      doc->packed_ = *packed;
      doc->w_ = h.docW;
      doc->h_ = h.docH;
    } else if (doc->parse()) {
      NaturalSize(doc->handle_, &doc->w_, &doc->h_);
    } else {
      doc.reset();
    }
  } else if (rasterFits) {
    doc->packed_ = *packed;
    doc->w_ = h.docW;
    doc->h_ = h.docH;
    // The build writes a raster without size or hash for a drawing it could not read.
    if (h.svgHash == 0 && h.width == 0)
      DebugLog::Write("library: SVG file " + std::string(name) +
                      " did not parse at build time; it is not drawn");
  } else {
    DebugLog::Write(packed ? "library: the raster of " + std::string(name) + " is damaged; it is not drawn"
                           : "library: no SVG file " + std::string(name));
    doc.reset();
  }
  cache.emplace(std::string(name), doc);
  return doc;
}

bool SvgDocument::parse() const {
  if (parsed_) return handle_ != nullptr;
  // Set before the attempt, so a failed parse is neither retried nor logged again.
  parsed_ = true;
  if (!vectors_) return false;
  GError* err = nullptr;
  handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg_.data()), svg_.size(), &err);
  if (!handle_) {
    DebugLog::Write("library: SVG file " + name_ +
                    " does not parse: " + (err && err->message ? err->message : "unknown error"));
    if (err) g_error_free(err);
    return false;
  }
  return true;
}

void SvgDocument::render(cairo_t* cr) const {
  if (w_ <= 0 || h_ <= 0) return;
  if (hasVectors()) {
    // raster() calls back into render() only for drawings with vectors, and the other branch here
    // serves those without, so the two cannot recurse endlessly.
    if (parse()) RenderNatural(handle_, cr, w_, h_);
  } else if (const BitmapPtr r = raster(); r && r->cairoSurface()) {
    cairo_save(cr);
    cairo_set_source_surface(cr, r->cairoSurface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
}

BitmapPtr SvgDocument::raster() const {
  if (auto r = raster_.lock()) return r;
  // Written as a negation so that a NaN size is refused too.
  if (!(w_ > 0 && h_ > 0)) return nullptr;
  if (w_ > svgraster::kMaxSide || h_ > svgraster::kMaxSide) {
    DebugLog::Write("library: SVG file " + name_ + " is " + std::to_string(w_) + " x " + std::to_string(h_) +
                    " pixels, more than " + std::to_string(svgraster::kMaxSide) + " a side; it is not drawn");
    return nullptr;
  }
  // Rounds up so a fractional edge keeps its pixels: 20.3 x 10 becomes 21 x 10.
  const int w = int(std::ceil(w_)), h = int(std::ceil(h_));
  auto bmp = std::make_shared<Bitmap>(w, h, true, 0);
  svgraster::Header hd;
  bool done = false;
  // The header must match the bitmap's size, because Decode writes straight into its pixels.
  if (!packed_.empty() && svgraster::ReadHeader(packed_, &hd) && int(hd.width) == w && int(hd.height) == h) {
    done = svgraster::Decode(packed_, hd, bmp->data());
    if (!done) {
      DebugLog::Write("library: the raster of " + name_ + " is damaged; " +
                      (hasVectors() ? "rendering the drawing" : "it is not drawn"));
      // Clears what a failed decode may have left, as the vectors are painted over the existing
      // pixels.
      bmp->fillRect(bmp->rect(), 0);
    }
  }
  if (!done && hasVectors()) {
    if (cairo_surface_t* s = bmp->cairoSurface()) {
      cairo_t* cr = cairo_create(s);
      render(cr);
      cairo_destroy(cr);
      // Cairo's pending drawing must reach the pixels before they are examined for opacity.
      cairo_surface_flush(s);
    }
  }
  bmp->markOpaqueIfSo();  // opaque art (sky, road textures) is copied, not blended
  // If neither source produced pixels, the blank bitmap is still shared and returned, not null.
  raster_ = bmp;
  return bmp;
}

bool SameTransform(const Matrix& p, const Matrix& q) {
  auto near = [](double u, double v) { return std::fabs(u - v) < 1e-9; };
  return near(p.a, q.a) && near(p.b, q.b) && near(p.c, q.c) && near(p.d, q.d) && near(p.tx, q.tx) &&
         near(p.ty, q.ty);
}

BitmapPtr SvgDocument::transformedRaster(const Matrix& key, int* originX, int* originY) const {
  // Drops entries whose bitmaps are gone, so the list does not grow with every transform ever
  // drawn.
  std::erase_if(transformed_, [](const Transformed& t) { return t.raster.expired(); });
  for (const Transformed& t : transformed_) {
    if (!SameTransform(t.key, key)) continue;
    *originX = t.originX;
    *originY = t.originY;
    return t.raster.lock();
  }
  Transformed made{key, {}, 0, 0};
  BitmapPtr bmp = RasterCache::Rasterise(
      key, {0, 0, w_, h_}, [this](cairo_t* cr) { render(cr); }, &made.originX, &made.originY);
  // A failure is not recorded; SvgArt answers the null by switching to its own cache.
  if (!bmp) return nullptr;
  made.raster = bmp;
  transformed_.push_back(made);
  *originX = made.originX;
  *originY = made.originY;
  return bmp;
}

}  // namespace plat
