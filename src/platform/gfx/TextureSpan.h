#pragma once
// The inner loop of textured one-pixel lines: n destination pixels from one
// row of a repeating texture, positions stepping in 0.64 fixed point (see
// pixel::WrapIndex). Uses AVX2 gathers where the processor has them.
// Internal to the platform layer.
#include <cstdint>

#include "platform/gfx/BitmapPixel.h"

namespace plat::pixel {

class TextureSpan {
 public:
  // Copies texels (an opaque texture) or blends them source-over; t is
  // advanced past the n pixels. pt, when active, transforms each texel.
  static void Run(uint32_t* d, const uint32_t* row, uint32_t w, int n, uint64_t& t, uint64_t dt, bool blend,
                  const PixelTransform* pt);
};

}  // namespace plat::pixel
