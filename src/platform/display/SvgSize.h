#pragma once
// How an SVG drawing is measured and painted at its natural size; shared by
// the runtime and the build-time rasteriser so both give the same pixels.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>

namespace plat {

// Width and height in pixels, or the view box; 0 when neither is usable.
inline void NaturalSize(RsvgHandle* h, double* w, double* hh) {
  gdouble pw = 0, ph = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &pw, &ph)) {
    gboolean hasW, hasH, hasVb;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
    if (hasVb) pw = vb.width, ph = vb.height;
  }
  *w = std::isfinite(pw) && pw > 0 ? pw : 0;
  *hh = std::isfinite(ph) && ph > 0 ? ph : 0;
}

inline void RenderNatural(RsvgHandle* h, cairo_t* cr, double w, double hh) {
  RsvgRectangle vp{0, 0, w, hh};
  GError* err = nullptr;
  if (!rsvg_handle_render_document(h, cr, &vp, &err) && err) g_error_free(err);
}

}  // namespace plat
