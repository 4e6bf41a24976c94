/*
 * Stores colours premultiplied and converts them at the edge of each pixel call, so callers see
 * plain ARGB. Colours on an opaque bitmap get full alpha before the conversion.
 */
#include "platform/Bitmap.h"

#include <algorithm>

namespace plat {
namespace {

uint32_t Premultiply(ARGB c) {
  uint32_t a = c >> 24;
  if (a == 255) return c;
  if (a == 0) return 0;
  uint32_t r = ((c >> 16) & 255) * a / 255, g = ((c >> 8) & 255) * a / 255, b = (c & 255) * a / 255;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Adding a / 2 rounds to nearest: grey 100 at alpha 128 is stored as 50 and comes back as (12750 +
// 64) / 128 = 100. Alpha 0 gives 0, so the colour of a fully transparent pixel is not kept.
ARGB Unpremultiply(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 255 || a == 0) return a == 0 ? 0 : p;
  uint32_t r = std::min<uint32_t>(255, (((p >> 16) & 255) * 255 + a / 2) / a);
  uint32_t g = std::min<uint32_t>(255, (((p >> 8) & 255) * 255 + a / 2) / a);
  uint32_t b = std::min<uint32_t>(255, ((p & 255) * 255 + a / 2) / a);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

// Negative sizes become 0, which leaves an empty bitmap.
Bitmap::Bitmap(int w, int h, bool transparent, ARGB fill)
    : w_(std::max(0, w)), h_(std::max(0, h)), transparent_(transparent) {
  if (!transparent_) fill |= 0xFF000000u;
  px_.assign(static_cast<size_t>(w_) * h_, Premultiply(fill));
}

ARGB Bitmap::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return Unpremultiply(px_[static_cast<size_t>(y) * w_ + x]);
}

void Bitmap::setPixel32(int x, int y, ARGB c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  // This must precede Premultiply: 0x00FF0000 becomes opaque red here, but would otherwise be
  // stored as 0.
  if (!transparent_) c |= 0xFF000000u;
  px_[static_cast<size_t>(y) * w_ + x] = Premultiply(c);
}

void Bitmap::fillRect(const IRect& r, ARGB c) {
  if (!transparent_) c |= 0xFF000000u;
  const uint32_t p = Premultiply(c);
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int x1 = std::min(w_, r.x + r.w), y1 = std::min(h_, r.y + r.h);
  for (int y = y0; y < y1; ++y) std::fill(px_.begin() + y * w_ + x0, px_.begin() + y * w_ + x1, p);
}

}  // namespace plat
