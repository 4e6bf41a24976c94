/*
 * Fills n destination pixels by sampling one texture row at a 64-bit position that advances by dt,
 * either copying texels or compositing them over what is there. Long runs go through an
 * eight-pixel AVX2 loop first; the scalar loops then finish from the index and position it
 * reached.
 */
#include "platform/TextureSpan.h"

#include <immintrin.h>

namespace plat::pixel {
namespace {

// 8 pixels a step; returns how many pixels it did (a multiple of 8).
__attribute__((target("avx2"))) int RunAvx2(uint32_t* d, const uint32_t* row, uint32_t w, int n, uint64_t t,
                                            uint64_t dt, bool blend, const PixelTransform* pt) {
  const __m256i wv = _mm256_set1_epi64x(w);
  const __m256i order = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  auto lane = [&](uint64_t k) { return static_cast<long long>(t + k * dt); };  // wraps, as the scalar loop
  __m256i ta = _mm256_setr_epi64x(lane(0), lane(1), lane(2), lane(3));
  __m256i tb = _mm256_setr_epi64x(lane(4), lane(5), lane(6), lane(7));
  const __m256i step = _mm256_set1_epi64x(static_cast<long long>(8 * dt));
  const __m256i full = _mm256_set1_epi32(-16777216);  // 0xFF000000
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // The top 32 bits of t are a fraction of the row, so the high half of their product with w is
    // an index below w: halfway with w = 100, 0x80000000 * 100 >> 32 = 50.
    const __m256i ia = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(ta, 32), wv), 32);
    const __m256i ib = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(tb, 32), wv), 32);
    // Interleaving leaves the indices as 0,4,1,5,2,6,3,7; the permutation restores pixel order.
    const __m256i idx = _mm256_permutevar8x32_epi32(_mm256_or_si256(ia, _mm256_slli_epi64(ib, 32)), order);
    __m256i px = _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), idx, 4);
    ta = _mm256_add_epi64(ta, step);
    tb = _mm256_add_epi64(tb, step);
    if (!blend) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), px);
      continue;
    }
    __m128i lo = _mm256_castsi256_si128(px), hi = _mm256_extracti128_si256(px, 1);
    if (pt) {
      lo = pt->apply4(lo), hi = pt->apply4(hi);
    } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(px, full), full)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), px);
      continue;
    }
    Over4(d + i, lo);
    Over4(d + i + 4, hi);
  }
  return i;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

}  // namespace

void TextureSpan::Run(uint32_t* d, const uint32_t* row, uint32_t w, int n, uint64_t& t, uint64_t dt,
                      bool blend, const PixelTransform* pt) {
  if (pt && !pt->active) pt = nullptr;
  // The copy paths apply no transform, so an active one has to take the blend path.
  if (pt) blend = true;
  int i = 0;
  if (n >= 16 && HasAvx2()) {
    i = RunAvx2(d, row, w, n, t, dt, blend, pt);
    // RunAvx2 got t by value, so it is advanced here for the tail: n = 21 gives i = 16 and leaves
    // five pixels.
    t += dt * static_cast<uint64_t>(i);
  }
  if (!blend) {
    for (; i < n; ++i, t += dt) d[i] = row[WrapIndex(t, w)];
    return;
  }
  for (; i < n; ++i, t += dt) {
    uint32_t p = row[WrapIndex(t, w)];
    if (pt) p = pt->lut.apply(p);
    const uint32_t a = p >> 24;
    if (a == 255)
      d[i] = p;
    else if (a)
      d[i] = Over(p, d[i]);
  }
}

}  // namespace plat::pixel
