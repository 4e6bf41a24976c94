#pragma once
// Eight-pixel AVX2 forms of the pixel arithmetic in BitmapPixel.h, giving
// the same values bit for bit. Only for functions compiled with
// __attribute__((target("avx2"))) and called after HasAvx2(). Internal to
// the platform layer.
#include <immintrin.h>

#include <cstdint>

#include "platform/gfx/BitmapPixel.h"

namespace plat::pixel {

inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#define TORVANE_AVX2 __attribute__((target("avx2"), always_inline)) inline

TORVANE_AVX2 __m256i Load8(const uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
TORVANE_AVX2 void Store8(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
TORVANE_AVX2 __m256i Gather8(const uint32_t* row, __m256i idx) {
  return _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), idx, 4);
}

// True when every lane, unsigned, is below k.
TORVANE_AVX2 bool Below8(__m256i v, int k) {
  return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_min_epu32(v, _mm256_set1_epi32(k - 1)), v)) == -1;
}

// row[idx[k]] for the eight lanes, 0 <= idx < w. Indices within 8 (or 16) of
// each other, as a sprite column map or a texture stepping by under one (two)
// texels a pixel gives, become one (two) loads and a lane shuffle; the rest
// are gathered.
TORVANE_AVX2 __m256i Fetch8(const uint32_t* row, __m256i idx, int w) {
  const int i0 = _mm256_cvtsi256_si32(idx), i7 = _mm256_extract_epi32(idx, 7);
  const int base = i0 < i7 ? i0 : i7;
  const __m256i rel = _mm256_sub_epi32(idx, _mm256_set1_epi32(base));
  if (base + 16 <= w && Below8(rel, 16)) {  // both widths alike: no branch to mispredict on the scale
    const __m256i lo = _mm256_permutevar8x32_epi32(Load8(row + base), rel);
    const __m256i hi = _mm256_permutevar8x32_epi32(Load8(row + base + 8), rel);
    return _mm256_blendv_epi8(lo, hi, _mm256_cmpgt_epi32(rel, _mm256_set1_epi32(7)));
  }
  if (base + 8 <= w && Below8(rel, 8)) return _mm256_permutevar8x32_epi32(Load8(row + base), rel);
  return Gather8(row, idx);
}

// row[base + rel[k]] for rel in [0, 16), base + 16 within the row.
TORVANE_AVX2 __m256i FetchPlanned8(const uint32_t* row, int base, __m256i rel) {
  const __m256i lo = _mm256_permutevar8x32_epi32(Load8(row + base), rel);
  const __m256i hi = _mm256_permutevar8x32_epi32(Load8(row + base + 8), rel);
  return _mm256_blendv_epi8(lo, hi, _mm256_cmpgt_epi32(rel, _mm256_set1_epi32(7)));
}

// round(c * f / 255) per 16-bit lane.
TORVANE_AVX2 __m256i MulDiv255x16(__m256i c, __m256i f) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(c, f), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Eight premultiplied pixels over d[0..7], the same rounding as Over.
TORVANE_AVX2 void Over8(uint32_t* d, __m256i s) {
  const __m256i full = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i alpha = _mm256_and_si256(s, full);
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, full)) == -1) {
    Store8(d, s);
    return;
  }
  const __m256i zero = _mm256_setzero_si256();
  if (_mm256_testz_si256(s, s)) return;
  const __m256i dst = Load8(d);
  const __m256i ia = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(s, 24));
  const __m256i ia2 = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
  const __m256i lo = MulDiv255x16(_mm256_unpacklo_epi8(dst, zero), _mm256_unpacklo_epi32(ia2, ia2));
  const __m256i hi = MulDiv255x16(_mm256_unpackhi_epi8(dst, zero), _mm256_unpackhi_epi32(ia2, ia2));
  Store8(d, _mm256_add_epi8(s, _mm256_packus_epi16(lo, hi)));
}

TORVANE_AVX2 void Add8(uint32_t* d, __m256i s) {
  if (_mm256_testz_si256(s, s)) return;
  Store8(d, _mm256_adds_epu8(s, Load8(d)));
}

// round(x / 255) per 32-bit lane, 0 <= x <= 255 * 255 (as Div255).
TORVANE_AVX2 __m256i Div255x8(__m256i x) {
  x = _mm256_add_epi32(x, _mm256_set1_epi32(128));
  return _mm256_srli_epi32(_mm256_add_epi32(x, _mm256_srli_epi32(x, 8)), 8);
}

// Unpremultiplied channel (see Transform8); some masks lanes of alpha 0.
TORVANE_AVX2 __m256i Unpremul8(__m256i c, __m256i half, __m256 inv, __m256i some) {
  const __m256i m8 = _mm256_set1_epi32(255);
  const __m256i n = _mm256_add_epi32(_mm256_mullo_epi32(c, m8), half);
  const __m256 q = _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(n), inv), _mm256_set1_ps(1.0f / 512));
  return _mm256_and_si256(_mm256_min_epi32(_mm256_cvttps_epi32(q), m8), some);
}

TORVANE_AVX2 __m256i AddClamp8(__m256i v, int off) {
  return _mm256_min_epi32(
      _mm256_max_epi32(_mm256_add_epi32(v, _mm256_set1_epi32(off)), _mm256_setzero_si256()),
      _mm256_set1_epi32(255));
}

// A byte table read four bytes at a time (ColorLut keeps padding after a).
TORVANE_AVX2 __m256i Look8(const uint8_t* table, __m256i v) {
  return _mm256_and_si256(_mm256_i32gather_epi32(reinterpret_cast<const int*>(table), v, 1),
                          _mm256_set1_epi32(255));
}

// Eight premultiplied pixels through the transform, premultiplied out; the
// same values as ColorLut::apply. Unpremultiplying, min(255, floor((255 c +
// floor(a / 2)) / a)), runs in float: for a quotient below 256 the float
// error stays under 1e-4 while a non-whole quotient lies at least 1 / 255
// below the next whole number, so adding 1 / 512 before truncating gives the
// exact floor; larger quotients clamp to 255 either way.
TORVANE_AVX2 __m256i Transform8(const PixelTransform& pt, __m256i s) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i m8 = _mm256_set1_epi32(255);
  const __m256i sa = _mm256_srli_epi32(s, 24);
  __m256i r = _mm256_and_si256(_mm256_srli_epi32(s, 16), m8);
  __m256i g = _mm256_and_si256(_mm256_srli_epi32(s, 8), m8);
  __m256i b = _mm256_and_si256(s, m8);
  const __m256i opaque = _mm256_cmpeq_epi32(sa, m8);
  if (pt.offsetOnly) {  // opaque and clear texels only: saturating byte sums
    const __m256i clear = _mm256_cmpeq_epi32(sa, zero);
    if (_mm256_movemask_epi8(_mm256_or_si256(opaque, clear)) == -1)
      return _mm256_and_si256(_mm256_subs_epu8(_mm256_adds_epu8(s, _mm256_broadcastsi128_si256(pt.add)),
                                               _mm256_broadcastsi128_si256(pt.sub)),
                              opaque);
  }
  if (_mm256_movemask_epi8(opaque) != -1) {
    const __m256i some = _mm256_cmpgt_epi32(sa, zero);
    const __m256 fa = _mm256_cvtepi32_ps(_mm256_max_epi32(sa, _mm256_set1_epi32(1)));
    const __m256 inv = _mm256_div_ps(_mm256_set1_ps(1.0f), fa);
    const __m256i half = _mm256_srli_epi32(sa, 1);
    r = Unpremul8(r, half, inv, some), g = Unpremul8(g, half, inv, some), b = Unpremul8(b, half, inv, some);
  }
  __m256i na;
  if (pt.offsetOnly) {  // v + off clamped; alpha untouched
    na = sa;
    r = AddClamp8(r, pt.offR), g = AddClamp8(g, pt.offG), b = AddClamp8(b, pt.offB);
  } else {
    na = Look8(pt.lut.a, sa);
    r = Look8(pt.lut.r, r), g = Look8(pt.lut.g, g), b = Look8(pt.lut.b, b);
  }
  const __m256i out = _mm256_or_si256(
      _mm256_or_si256(_mm256_slli_epi32(na, 24), _mm256_slli_epi32(Div255x8(_mm256_mullo_epi32(r, na)), 16)),
      _mm256_or_si256(_mm256_slli_epi32(Div255x8(_mm256_mullo_epi32(g, na)), 8),
                      Div255x8(_mm256_mullo_epi32(b, na))));
  return out;
}

#undef TORVANE_AVX2

}  // namespace plat::pixel
