// Build-time rasteriser: renders one SVG drawing at scale 1, exactly as the
// runtime would, and writes it in the compressed raster form of
// src/platform/gfx/SvgRasterFormat.h.
//
//   svgraster in.svg out.px
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/SvgSize.h"
#include "platform/gfx/SvgRasterFormat.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: svgraster in.svg out.px\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "svgraster: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string svg = ss.str();

  plat::svgraster::Header h;
  h.svgHash = plat::svgraster::Hash(svg);
  std::vector<uint32_t> px;
  GError* err = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (!handle) {
    // Written anyway: the runtime finds no size and renders (and reports) the drawing itself.
    std::fprintf(stderr, "svgraster: %s does not parse: %s\n", argv[1], err ? err->message : "?");
  } else {
    plat::NaturalSize(handle, &h.docW, &h.docH);
    h.width = uint32_t(std::ceil(h.docW));
    h.height = uint32_t(std::ceil(h.docH));
    if (h.width > plat::svgraster::kMaxSide || h.height > plat::svgraster::kMaxSide) h.width = h.height = 0;
    px.assign(size_t(h.width) * h.height, 0);
    if (!px.empty()) {
      cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.data()),
                                                               CAIRO_FORMAT_ARGB32, int(h.width),
                                                               int(h.height), int(h.width) * 4);
      cairo_t* cr = cairo_create(s);
      plat::RenderNatural(handle, cr, h.docW, h.docH);
      cairo_destroy(cr);
      cairo_surface_flush(s);
      cairo_surface_destroy(s);
    }
    g_object_unref(handle);
  }
  if (!handle) h.svgHash = 0;  // never matches: the runtime parses the file itself
  const std::string packed = plat::svgraster::Encode(h, px.data());
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ec);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(packed.data(), std::streamsize(packed.size()));
  if (!out) {
    std::fprintf(stderr, "svgraster: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
