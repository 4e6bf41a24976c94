#include "platform/gfx/TextureSpan.h"

#include <immintrin.h>

#include "platform/gfx/PixelAvx2.h"

namespace plat::pixel {
namespace {

// Texel indices of eight pixels from their positions, ta holding pixels 0,
// 2, 4, 6 and tb 1, 3, 5, 7 as 64-bit lanes: (hi32(t) * w) >> 32, or
// t >> (64 - k) for w = 2^k; shift is 32 - k.
template <bool Pow2>
__attribute__((target("avx2"), always_inline)) inline __m256i Indices(__m256i ta, __m256i tb, __m256i wv,
                                                                      __m128i shift) {
  if constexpr (Pow2) {
    const __m128i s64 = _mm_add_epi64(shift, _mm_cvtsi32_si128(32));
    return _mm256_blend_epi32(_mm256_srl_epi64(ta, s64), _mm256_srl_epi64(tb, shift), 0xAA);
  } else {
    const __m256i pa = _mm256_mul_epu32(_mm256_srli_epi64(ta, 32), wv);
    const __m256i pb = _mm256_mul_epu32(_mm256_srli_epi64(tb, 32), wv);
    return _mm256_blend_epi32(_mm256_srli_epi64(pa, 32), pb, 0xAA);
  }
}

enum class Reach { One, Two, Far };  // texels a pixel: under 1, under 2, more

// 8 pixels a step; returns how many pixels it did (a multiple of 8, or all
// n >= 8 for a copy, which may write a pixel twice). Eight
// pixels stepping by under one (two) texels read at most 8 (16) neighbouring
// texels: one (two) loads and a lane shuffle; wider steps gather.
enum class Mode { Copy, Blend, Transform };

// The eight texels at positions ta, tb (see RunAvx2).
template <bool Pow2, Reach R>
__attribute__((target("avx2"), always_inline)) inline __m256i Fetch(const uint32_t* row, int wi, __m256i ta,
                                                                    __m256i tb, __m256i wv, __m128i shift) {
  const __m256i idx = Indices<Pow2>(ta, tb, wv, shift);
  if constexpr (R == Reach::Far) {
    return Gather8(row, idx);
  } else {
    const int i0 = _mm256_cvtsi256_si32(idx), i7 = _mm256_extract_epi32(idx, 7);
    constexpr int reach = R == Reach::One ? 8 : 16;
    if (i0 <= i7 && i0 + reach <= wi) {  // no wrap inside the eight
      const __m256i rel = _mm256_sub_epi32(idx, _mm256_set1_epi32(i0));
      __m256i px = _mm256_permutevar8x32_epi32(Load8(row + i0), rel);
      if constexpr (R == Reach::Two)
        px = _mm256_blendv_epi8(px, _mm256_permutevar8x32_epi32(Load8(row + i0 + 8), rel),
                                _mm256_cmpgt_epi32(rel, _mm256_set1_epi32(7)));
      return px;
    }
    return Gather8(row, idx);
  }
}

template <bool Pow2, Reach R, Mode M>
__attribute__((target("avx2"))) int RunAvx2(uint32_t* d, const uint32_t* row, uint32_t w, int n, uint64_t t,
                                            uint64_t dt, const PixelTransform* pt) {
  const __m256i wv = _mm256_set1_epi64x(w);
  const __m128i shift = _mm_cvtsi32_si128(32 - __builtin_ctz(w));
  auto lane = [&](uint64_t k) { return static_cast<long long>(t + k * dt); };  // wraps, as the scalar loop
  __m256i ta = _mm256_setr_epi64x(lane(0), lane(2), lane(4), lane(6));
  __m256i tb = _mm256_setr_epi64x(lane(1), lane(3), lane(5), lane(7));
  const __m256i step = _mm256_set1_epi64x(static_cast<long long>(8 * dt));
  const int wi = static_cast<int>(w);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i px = Fetch<Pow2, R>(row, wi, ta, tb, wv, shift);
    ta = _mm256_add_epi64(ta, step);
    tb = _mm256_add_epi64(tb, step);
    if constexpr (M == Mode::Copy) {
      Store8(d + i, px);
    } else {
      if constexpr (M == Mode::Transform) px = Transform8(*pt, px);
      Over8(d + i, px);
    }
  }
  if constexpr (M == Mode::Copy) {
    // A copy ends with eight pixels overlapping the last full step.
    if (i < n) {
      const uint64_t t8 = t + dt * static_cast<uint64_t>(n - 8);
      auto lane8 = [&](uint64_t k) { return static_cast<long long>(t8 + k * dt); };
      Store8(d + n - 8,
             Fetch<Pow2, R>(row, wi, _mm256_setr_epi64x(lane8(0), lane8(2), lane8(4), lane8(6)),
                            _mm256_setr_epi64x(lane8(1), lane8(3), lane8(5), lane8(7)), wv, shift));
      i = n;
    }
  }
  return i;
}

template <bool Pow2, Mode M>
int RunAvx2Reach(uint32_t* d, const uint32_t* row, uint32_t w, int n, uint64_t t, uint64_t dt,
                 const PixelTransform* pt) {
  const uint64_t one = ~uint64_t{0} / w;  // a step of about one texel
  if (dt < one) return RunAvx2<Pow2, Reach::One, M>(d, row, w, n, t, dt, pt);
  if (dt / 2 < one) return RunAvx2<Pow2, Reach::Two, M>(d, row, w, n, t, dt, pt);
  return RunAvx2<Pow2, Reach::Far, M>(d, row, w, n, t, dt, pt);
}

template <Mode M>
int RunAvx2Width(uint32_t* d, const uint32_t* row, uint32_t w, int n, uint64_t t, uint64_t dt,
                 const PixelTransform* pt) {
  return (w & (w - 1)) == 0 ? RunAvx2Reach<true, M>(d, row, w, n, t, dt, pt)
                            : RunAvx2Reach<false, M>(d, row, w, n, t, dt, pt);
}

}  // namespace

void TextureSpan::Run(uint32_t* d, const uint32_t* row, uint32_t w, int n, uint64_t& t, uint64_t dt,
                      bool blend, const PixelTransform* pt) {
  if (pt && !pt->active) pt = nullptr;
  if (pt) blend = true;
  int i = 0;
  if (n >= 8 && HasAvx2()) {
    if (!blend) {
      RunAvx2Width<Mode::Copy>(d, row, w, n, t, dt, pt);  // all n, n >= 8
      t += dt * static_cast<uint64_t>(n);
      return;
    }
    i = pt ? RunAvx2Width<Mode::Transform>(d, row, w, n, t, dt, pt)
           : RunAvx2Width<Mode::Blend>(d, row, w, n, t, dt, pt);
    t += dt * static_cast<uint64_t>(i);
  }
  if (!blend) {
    for (; i < n; ++i, t += dt) d[i] = row[WrapIndex(t, w)];
    return;
  }
  for (; i < n; ++i, t += dt) {
    uint32_t p = row[WrapIndex(t, w)];
    if (pt) p = pt->apply(p);
    const uint32_t a = p >> 24;
    if (a == 255)
      d[i] = p;
    else if (a)
      d[i] = Over(p, d[i]);
  }
}

}  // namespace plat::pixel
