#pragma once
// Pixel arithmetic shared by the blitter and the canvas rasteriser, on
// premultiplied ARGB32 values. Internal to the platform layer.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Geometry.h"

namespace plat::pixel {

// round(x / 255) for 0 <= x <= 255 * 255.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline uint32_t Premultiply(ARGB c) {
  const uint32_t a = c >> 24;
  if (a == 255) return c;
  if (a == 0) return 0;
  return (a << 24) | (Div255(((c >> 16) & 255) * a) << 16) | (Div255(((c >> 8) & 255) * a) << 8) |
         Div255((c & 255) * a);
}

// Exact round(c * 255 / a) through a multiply by ceil(2^32 / a).
struct UnpremultiplyTable {
  uint64_t magic[256];
  UnpremultiplyTable() {
    magic[0] = 0;
    for (uint64_t a = 1; a < 256; ++a) magic[a] = ((uint64_t{1} << 32) + a - 1) / a;
  }
  uint32_t channel(uint32_t c, uint32_t a) const {
    const uint64_t n = c * 255 + a / 2;
    const uint32_t v = static_cast<uint32_t>((n * magic[a]) >> 32);
    return v > 255 ? 255 : v;
  }
  static const UnpremultiplyTable& Get() {
    static const UnpremultiplyTable table;
    return table;
  }
};

inline ARGB Unpremultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  const UnpremultiplyTable& t = UnpremultiplyTable::Get();
  return (a << 24) | (t.channel((p >> 16) & 255, a) << 16) | (t.channel((p >> 8) & 255, a) << 8) |
         t.channel(p & 255, a);
}

// Source over destination, both premultiplied; exact per-channel rounding.
inline uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t ia = 255 - (s >> 24);
  uint32_t rb = (d & 0x00FF00FFu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return s + (rb | ag);
}

// Additive: each premultiplied channel (alpha included) summed and clamped.
inline uint32_t AddSat(uint32_t s, uint32_t d) {
  const __m128i v =
      _mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(s)), _mm_cvtsi32_si128(static_cast<int>(d)));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}

inline uint8_t ClampRound(double v) {
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 254.5) return 255;
  return static_cast<uint8_t>(std::floor(v + 0.5));
}

// A colour transform as four 256-entry tables on unpremultiplied channels:
// v' = clamp(round(v * mul + off), 0, 255).
struct ColorLut {
  uint8_t r[256], g[256], b[256], a[256];

  void build(const ColorTransform& ct) {
    for (int v = 0; v < 256; ++v) {
      r[v] = ClampRound(v * ct.rMul + ct.rOff);
      g[v] = ClampRound(v * ct.gMul + ct.gOff);
      b[v] = ClampRound(v * ct.bMul + ct.bOff);
      a[v] = ClampRound(v * ct.aMul + ct.aOff);
    }
  }

  // Premultiplied in, premultiplied out.
  uint32_t apply(uint32_t p) const {
    const uint32_t sa = p >> 24;
    const uint32_t na = a[sa];
    if (na == 0) return 0;
    uint32_t ur, ug, ub;
    if (sa == 255) {
      ur = (p >> 16) & 255, ug = (p >> 8) & 255, ub = p & 255;
    } else if (sa == 0) {
      ur = ug = ub = 0;
    } else {
      const UnpremultiplyTable& t = UnpremultiplyTable::Get();
      ur = t.channel((p >> 16) & 255, sa), ug = t.channel((p >> 8) & 255, sa), ub = t.channel(p & 255, sa);
    }
    const uint32_t nr = r[ur], ng = g[ug], nb = b[ub];
    if (na == 255) return 0xFF000000u | (nr << 16) | (ng << 8) | nb;
    return (na << 24) | (Div255(nr * na) << 16) | (Div255(ng * na) << 8) | Div255(nb * na);
  }
};

// Pixel index range [lo, hi) whose centres lie in [e0, e1).
inline void CentreSpan(double e0, double e1, int limit, int& lo, int& hi) {
  if (std::isnan(e0) || std::isnan(e1) || limit <= 0) {
    lo = hi = 0;
    return;
  }
  const double lim = limit;
  const double l = std::clamp(std::ceil(e0 - 0.5), 0.0, lim), h = std::clamp(std::ceil(e1 - 0.5), 0.0, lim);
  lo = static_cast<int>(l);
  hi = std::max(lo, static_cast<int>(h));
}

}  // namespace plat::pixel
