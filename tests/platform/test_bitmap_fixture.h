#pragma once
// Numbered bitmaps: a distinct opaque colour per texel, so placements can
// be read back.
#include <cstdint>

#include "platform/gfx/Bitmap.h"

namespace fixture {

inline plat::ARGB Texel(int x, int y) {
  return 0xFF000000u | (uint32_t(x + 1) << 16) | (uint32_t(y + 1) << 8) | 0x40;
}

inline plat::Bitmap Numbered(int w, int h, bool transparent = true) {
  plat::Bitmap b(w, h, transparent);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.setPixel32(x, y, Texel(x, y));
  return b;
}

}  // namespace fixture
