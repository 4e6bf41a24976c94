// The decoders of embedded build outputs: WAV sounds (decoded within full
// scale), and the rasters of SVG drawings both read directly and through the
// drawing that uses them (the input's hash is set to the drawing's, so the
// raster is taken).
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzEntries.h"
#include "platform/audio/WavReader.h"
#include "platform/base/Embedded.h"
#include "platform/display/SvgDocument.h"
#include "platform/gfx/SvgRasterFormat.h"

namespace torvane::fuzz {

void Wav(std::string_view input) {
  std::string error;
  const auto frames = plat::WavReader::Decode(input, error);
  if (!frames) return;
  for (const float v : *frames) {
    if (!(v >= -1.0f && v <= 1.0f)) std::abort();  // decoded sound stays within full scale
  }
}

void Raster(std::string_view input) {
  namespace raster = plat::svgraster;
  raster::Header h;
  if (raster::ReadHeader(input, &h)) {
    std::vector<uint32_t> px(size_t(h.width) * h.height);
    (void)raster::Decode(input, h, px.data());
  }
  if (input.size() < raster::kHeaderBytes) return;
  static const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='3' height='2'><rect width='3' height='2'/></svg>";
  std::string packed(input);
  const uint64_t hash = raster::Hash(svg);
  std::memcpy(packed.data() + 28, &hash, sizeof hash);
  plat::Embedded::Override("assets/fuzz/drawing.svg", svg);
  plat::Embedded::Override(raster::RasterName("assets/fuzz/drawing.svg"), packed);
  plat::SvgDocument::ClearCache();
  if (auto doc = plat::SvgDocument::Get("assets/fuzz/drawing.svg")) (void)doc->raster();
  plat::SvgDocument::ClearCache();
}

}  // namespace torvane::fuzz
