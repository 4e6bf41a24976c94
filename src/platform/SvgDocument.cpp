/*
 * Loads embedded SVG files by name and draws them through librsvg. Get fills a cache shared by all
 * callers, render draws at the document's own size, and raster makes a bitmap on demand.
 */
#include "platform/SvgDocument.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <map>

#include "platform/DebugLog.h"
#include "platform/Embedded.h"

namespace plat {

namespace {

std::map<std::string, std::shared_ptr<SvgDocument>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<SvgDocument>, std::less<>> cache;
  return cache;
}

}  // namespace

SvgDocument::~SvgDocument() {
  // The document owns the reference that parsing returned.
  if (handle_) g_object_unref(handle_);
}

// Documents that callers still hold live on; the next Get of a name loads it afresh.
void SvgDocument::ClearCache() { Cache().clear(); }

std::shared_ptr<SvgDocument> SvgDocument::Get(std::string_view name) {
  auto& cache = Cache();
  // The entry may be null: failures are cached too, so a bad name is looked up and logged once
  // until the cache is cleared.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<SvgDocument> doc;
  const auto bytes = Embedded::Find(name);
  if (!bytes) {
    DebugLog::Write("library: no SVG file " + std::string(name));
  } else {
    GError* err = nullptr;
    RsvgHandle* h =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes->data()), bytes->size(), &err);
    if (!h) {
      DebugLog::Write("library: SVG file " + std::string(name) +
                      " does not parse: " + (err && err->message ? err->message : "unknown error"));
      if (err) g_error_free(err);
    } else {
      doc.reset(new SvgDocument());
      doc->name_ = std::string(name);
      doc->handle_ = h;
      gdouble w = 0, hh = 0;
      // Fails when width or height cannot be turned into pixels, as with percentages; the viewBox
      // size then serves instead.
      if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh)) {
        gboolean hasW, hasH, hasVb;
        RsvgLength lw, lh;
        RsvgRectangle vb;
        rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
        if (hasVb) w = vb.width, hh = vb.height;
      }
      // 0 marks an unusable size, for which render draws nothing and raster returns null.
      doc->w_ = std::isfinite(w) && w > 0 ? w : 0;
      doc->h_ = std::isfinite(hh) && hh > 0 ? hh : 0;
    }
  }
  cache.emplace(std::string(name), doc);
  return doc;
}

void SvgDocument::render(cairo_t* cr) const {
  if (!handle_ || w_ <= 0 || h_ <= 0) return;
  RsvgRectangle vp{0, 0, w_, h_};
  GError* err = nullptr;
  if (!rsvg_handle_render_document(handle_, cr, &vp, &err) && err) g_error_free(err);
}

BitmapPtr SvgDocument::raster() const {
  // Held weakly, so the bitmap is shared while some caller keeps it and is drawn again after that.
  if (auto r = raster_.lock()) return r;
  // Rounds up so a fractional edge fits: a width of 10.2 takes 11 pixels.
  const int w = int(std::ceil(w_)), h = int(std::ceil(h_));
  if (w <= 0 || h <= 0) return nullptr;
  auto bmp = std::make_shared<Bitmap>(w, h, true, 0);
  if (cairo_surface_t* s = bmp->cairoSurface()) {
    cairo_t* cr = cairo_create(s);
    render(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
  }
  raster_ = bmp;
  return bmp;
}

}  // namespace plat
