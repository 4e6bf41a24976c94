#pragma once
// Pixel arithmetic shared by the blitter and the canvas rasteriser, on
// premultiplied ARGB32 values. Internal to the platform layer.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/base/Geometry.h"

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

// Four premultiplied pixels over d[0..3], the same rounding as Over.
inline void Over4(uint32_t* d, __m128i s) {
  const __m128i alpha = _mm_srli_epi32(s, 24);
  const int opaque = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))));
  if (opaque == 0xF) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  if (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(s, zero))) == 0xF) return;
  const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  const __m128i ia = _mm_sub_epi32(_mm_set1_epi32(255), alpha);
  const __m128i ia2 = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
  const __m128i bias = _mm_set1_epi16(128);
  auto mul = [&](__m128i c, __m128i f) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(c, f), bias);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  const __m128i lo = mul(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(ia2, ia2));
  const __m128i hi = mul(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(ia2, ia2));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_add_epi8(s, _mm_packus_epi16(lo, hi)));
}

inline void Add4(uint32_t* d, __m128i s) {
  if (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(s, _mm_setzero_si128()))) == 0xF) return;
  const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_adds_epu8(s, dst));
}

inline __m128i Load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m128i Gather4(const uint32_t* p, const int* i) {
  return _mm_set_epi32(static_cast<int>(p[i[3]]), static_cast<int>(p[i[2]]), static_cast<int>(p[i[1]]),
                       static_cast<int>(p[i[0]]));
}

inline uint8_t ClampRound(double v) {
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 254.5) return 255;
  return static_cast<uint8_t>(v + 0.5);  // truncation is floor here, and needs no libm call
}

// A colour transform as four 256-entry tables on unpremultiplied channels:
// v' = clamp(round(v * mul + off), 0, 255).
struct ColorLut {
  uint8_t r[256], g[256], b[256], a[256];
  uint8_t pad[4] = {};  // lets the vector path read any entry as four bytes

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

// A colour transform prepared for the blitter. Offset-only transforms
// (multipliers 1, whole-number colour offsets, alpha untouched: the car
// paint) run as saturating byte arithmetic on opaque pixels and as sums on
// unpremultiplied channels on the others, without tables; the rest go
// through the tables, built here. Both give the same values.
struct PixelTransform {
  bool active = false;
  bool offsetOnly = false;
  __m128i add = _mm_setzero_si128(), sub = _mm_setzero_si128();
  int offR = 0, offG = 0, offB = 0;  // offset-only: whole offsets clamped to +-255
  ColorLut lut;

  void prepare(const ColorTransform* ct) {
    active = ct && !ct->identity();
    offsetOnly = false;
    if (!active) return;
    auto whole = [](double v) { return std::floor(v) == v; };
    offsetOnly = ct->rMul == 1 && ct->gMul == 1 && ct->bMul == 1 && ct->aMul == 1 && ct->aOff == 0 &&
                 whole(ct->rOff) && whole(ct->gOff) && whole(ct->bOff);
    if (!offsetOnly) {
      lut.build(*ct);
    } else {
      auto part = [](double v, bool positive) {
        const double c = std::clamp(positive ? v : -v, 0.0, 255.0);
        return static_cast<uint32_t>(c);
      };
      auto off = [](double v) { return static_cast<int>(std::clamp(v, -255.0, 255.0)); };
      offR = off(ct->rOff), offG = off(ct->gOff), offB = off(ct->bOff);
      add = _mm_set1_epi32(static_cast<int>((part(ct->rOff, true) << 16) | (part(ct->gOff, true) << 8) |
                                            part(ct->bOff, true)));
      sub = _mm_set1_epi32(static_cast<int>((part(ct->rOff, false) << 16) | (part(ct->gOff, false) << 8) |
                                            part(ct->bOff, false)));
    }
  }

  // One premultiplied pixel, premultiplied out (as ColorLut::apply).
  uint32_t apply(uint32_t p) const {
    if (!offsetOnly) return lut.apply(p);
    const uint32_t sa = p >> 24;
    if (sa == 0) return 0;
    uint32_t ur = (p >> 16) & 255, ug = (p >> 8) & 255, ub = p & 255;
    if (sa != 255) {
      const UnpremultiplyTable& t = UnpremultiplyTable::Get();
      ur = t.channel(ur, sa), ug = t.channel(ug, sa), ub = t.channel(ub, sa);
    }
    auto add = [](uint32_t v, int off) {
      return static_cast<uint32_t>(std::clamp(static_cast<int>(v) + off, 0, 255));
    };
    const uint32_t nr = add(ur, offR), ng = add(ug, offG), nb = add(ub, offB);
    if (sa == 255) return 0xFF000000u | (nr << 16) | (ng << 8) | nb;
    return (sa << 24) | (Div255(nr * sa) << 16) | (Div255(ng * sa) << 8) | Div255(nb * sa);
  }

  __m128i apply4(__m128i s) const {
    if (offsetOnly) {
      const __m128i alpha = _mm_srli_epi32(s, 24);
      const __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
      const __m128i none = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
      if (_mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(full, none))) == 0xF)
        return _mm_and_si128(_mm_subs_epu8(_mm_adds_epu8(s, add), sub), full);
    }
    alignas(16) uint32_t p[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(p), s);
    for (uint32_t& v : p) v = apply(v);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
  }
};

// A position along a repeating texture of width w held as a fraction of the
// width in 0.64 fixed point, so stepping wraps by itself; the texel index is
// (top 32 bits * w) >> 32.
inline uint32_t WrapIndex(uint64_t t, uint32_t w) { return static_cast<uint32_t>(((t >> 32) * w) >> 32); }

// Positive remainder of v by n > 0, in [0, n); cheaper than fmod.
inline double Wrap(double v, double n) {
  if (v >= 0 && v < n) return v;  // already in range: the same result without the division
  double r = v - n * std::floor(v / n);
  if (r < 0) r += n;
  return r >= n || !(r >= 0) ? 0 : r;
}

inline uint64_t ToFraction(double u, int w) {
  const double f = Wrap(u, w);
  const double x = f / w * 18446744073709551616.0;
  return x >= 18446744073709551615.0 ? 0 : static_cast<uint64_t>(x);
}
// Start position for texel coordinate u (any real), nudged up by 2^-32 of
// the width so the truncations above never lose an exact texel edge.
inline uint64_t WrapFraction(double u, int w) { return ToFraction(u, w) + (uint64_t{1} << 32); }
inline uint64_t WrapStep(double du, int w) { return ToFraction(du, w); }

// Pixel index range [lo, hi) whose centres lie in [e0, e1).
inline void CentreSpan(double e0, double e1, int limit, int& lo, int& hi) {
  if (std::isnan(e0) || std::isnan(e1) || limit <= 0) {
    lo = hi = 0;
    return;
  }
  // ceil(e - 0.5) clamped to [0, limit]; inside (0, limit) truncation floors.
  auto edge = [limit](double e) {
    const double x = e - 0.5;
    if (!(x > 0)) return 0;
    if (x >= limit) return limit;
    const int i = static_cast<int>(x);
    return i + (i < x);
  };
  lo = edge(e0);
  hi = std::max(lo, edge(e1));
}

}  // namespace plat::pixel
