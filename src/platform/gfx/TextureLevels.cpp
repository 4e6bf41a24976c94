/*
 * Builds a grid of box-filtered copies of a texture in the constructor, after which lookups only
 * clamp their indices and return references. Each copy is made from a neighbour that is already
 * built, halved once across or once down, so the work stays small but rounding happens at each
 * halving. The base is held by pointer and answers for level (0, 0), and for every lookup when it
 * is empty.
 */
#include "platform/gfx/TextureLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plat {
namespace {

// Mean of two premultiplied pixels, per channel, rounded up at halves.
inline uint32_t Mean2(uint32_t a, uint32_t b) { return (a | b) - (((a ^ b) >> 1) & 0x7F7F7F7Fu); }

Bitmap HalveAcross(const Bitmap& src) {
  Bitmap out(src.width() / 2, src.height(), src.transparent());
  for (int y = 0; y < out.height(); ++y) {
    const uint32_t* s = src.row(y);
    uint32_t* d = out.row(y);
    for (int x = 0; x < out.width(); ++x) d[x] = Mean2(s[2 * x], s[2 * x + 1]);
  }
  return out;
}

Bitmap HalveDown(const Bitmap& src) {
  Bitmap out(src.width(), src.height() / 2, src.transparent());
  for (int y = 0; y < out.height(); ++y) {
    const uint32_t *s0 = src.row(2 * y), *s1 = src.row(2 * y + 1);
    uint32_t* d = out.row(y);
    for (int x = 0; x < out.width(); ++x) d[x] = Mean2(s0[x], s1[x]);
  }
  return out;
}

// Each row's mean over columns [w / 4, 3w / 4), as a one-wide bitmap.
Bitmap MiddleMeans(const Bitmap& src) {
  Bitmap out(1, src.height(), src.transparent());
  // Width 8 takes columns 2 to 5. Width 1 would give none, so max keeps one column and n below is
  // never 0.
  const int x0 = src.width() / 4, x1 = std::max(x0 + 1, src.width() * 3 / 4);
  for (int y = 0; y < src.height(); ++y) {
    const uint32_t* s = src.row(y);
    uint64_t sum[4] = {};
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 4; ++c) sum[c] += (s[x] >> (8 * c)) & 255;
    const uint64_t n = static_cast<uint64_t>(x1 - x0);
    uint32_t p = 0;
    for (int c = 0; c < 4; ++c) p |= static_cast<uint32_t>((sum[c] + n / 2) / n) << (8 * c);
    out.row(y)[0] = p;
  }
  return out;
}

}  // namespace

TextureLevels::TextureLevels(const Bitmap& base, int maxX, int maxY) : base_(&base) {
  if (base.empty()) return;
  auto halves = [](int size, int most) {
    // Counts the base as a level: size 12 with most 3 goes 12, 6, 3 and stops at the odd size with
    // n = 3.
    int n = 1;
    while (n <= most && size % 2 == 0 && size > 1) size /= 2, ++n;
    return n;
  };
  nx_ = halves(base.width(), maxX);
  ny_ = halves(base.height(), maxY);
  levels_.resize(static_cast<size_t>(nx_ * ny_));
  for (int j = 0; j < ny_; ++j)
    for (int i = 0; i < nx_; ++i) {
      if (i == 0 && j == 0) continue;
      Bitmap& at = levels_[static_cast<size_t>(j * nx_ + i)];
      // Row order means the source is already filled, and the resize above keeps references into
      // levels_ valid during the loop.
      at = i > 0 ? HalveAcross(level(i - 1, j)) : HalveDown(level(0, j - 1));
    }
  middle_.reserve(static_cast<size_t>(ny_));
  for (int j = 0; j < ny_; ++j) middle_.push_back(MiddleMeans(level(0, j)));
}

const Bitmap& TextureLevels::level(int i, int j) const {
  i = std::clamp(i, 0, nx_ - 1), j = std::clamp(j, 0, ny_ - 1);
  if ((i == 0 && j == 0) || levels_.empty()) return *base_;
  return levels_[static_cast<size_t>(j * nx_ + i)];
}

const Bitmap& TextureLevels::middle(int j) const {
  if (middle_.empty()) return *base_;
  return middle_[static_cast<size_t>(std::clamp(j, 0, ny_ - 1))];
}

int TextureLevels::LevelFor(double step) {
  if (!(step >= 2)) return 0;
  // A step of 5 gives floor(2.32) = 2, which leaves 5 / 4 = 1.25 texels a pixel.
  return std::min(30, static_cast<int>(std::floor(std::log2(step))));
}

}  // namespace plat
