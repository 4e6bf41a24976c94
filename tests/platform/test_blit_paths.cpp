// The vector (AVX2) pixel paths against plain per-pixel arithmetic: colour
// transforms on every alpha and channel value, blends, texture spans at every
// kind of step, and scaled sprite blits on random placements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BitmapPixel.h"
#include "platform/gfx/PixelAvx2.h"
#include "platform/gfx/TextureSpan.h"

using namespace plat;
using pixel::PixelTransform;

namespace {

// Runs the eight-pixel AVX2 kernels, the texture spans and the scaled blits on generated pixels
// and demands the same bits as arithmetic done one pixel at a time. The small wrappers carry the
// avx2 target attribute so the rest can be built without it, and their callers ask HasAvx2 first,
// since the instructions would fault on a processor lacking them. Blend1 is the per-pixel
// reference for all blends, PixelTransform the one for colours in spans and blits after the first
// test has checked it against the tables. Fixed seeds make a failing round repeatable.
__attribute__((target("avx2"))) void Transform8Into(const PixelTransform& pt, const uint32_t* in,
                                                    uint32_t* out) {
  pixel::Store8(out, pixel::Transform8(pt, pixel::Load8(in)));
}
// Blends in place: d is both the background and the result, and both pointers must cover eight
// pixels.
__attribute__((target("avx2"))) void Over8Into(uint32_t* d, const uint32_t* s) {
  pixel::Over8(d, pixel::Load8(s));
}
__attribute__((target("avx2"))) void Add8Into(uint32_t* d, const uint32_t* s) {
  pixel::Add8(d, pixel::Load8(s));
}

// Works on premultiplied pixels. In the normal blend an opaque source replaces the target and one
// with alpha 0 leaves it as it was.
uint32_t Blend1(uint32_t s, uint32_t d, bool add) {
  if (add) return pixel::AddSat(s, d);
  const uint32_t a = s >> 24;
  return a == 255 ? s : a ? pixel::Over(s, d) : d;
}

// None of these is the identity, so prepare marks each one active, as the first test asserts. The
// random blits pick from the same list.
const std::vector<ColorTransform> kTransforms = {
    {1, 1, 1, 1, -40, -120, -10, 0},         // paint: whole offsets
    {1, 1, 1, 1, 200, 3, -255, 0},           // offsets to the clamps
    {1, 1, 1, 1, 1e6, -1e6, 0.0, 0},         // far past them
    {0.5, 0.75, 1.25, 1, 0, 0, 0, 0},        // tint
    {0.3, 0.3, 0.3, 1, 12.5, 0.5, -0.5, 0},  // fog, half offsets round
    {1, 1, 1, 0.5, 0, 0, 0, 0},              // fade
    {1, 1, 1, 1, 0, 0, 0, 40},               // alpha raised: transparent texels appear
    {2, 0, 1, 1.5, -3, 7, 0.25, -20},
};

// The tables are the reference; the prepared transform's own per-pixel path
// (no tables for offset-only transforms) and the vector path must agree.
TEST(BlitPaths, ColourTransformPathsMatchTablesForEveryAlphaAndChannel) {
  // Every (alpha, value) pair in each channel, premultiplied-valid or not.
  std::vector<uint32_t> in;
  // Red runs up through all 256 values and green down. Blue takes each value once too, because 37
  // is odd and so c * 37 modulo 256 never repeats.
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t c = 0; c < 256; ++c) in.push_back(a << 24 | c << 16 | (255 - c) << 8 | (c * 37 & 255));
  std::vector<uint32_t> out(in.size());
  const bool avx2 = pixel::HasAvx2();
  for (const ColorTransform& ct : kTransforms) {
    PixelTransform pt;
    pt.prepare(&ct);
    ASSERT_TRUE(pt.active);
    pixel::ColorLut table;
    table.build(ct);
    // The 65536 inputs divide evenly by eight, so the last group ends exactly at the end of both
    // vectors. Without AVX2 the output stays 0 and is not compared.
    if (avx2)
      for (size_t i = 0; i < in.size(); i += 8) Transform8Into(pt, &in[i], &out[i]);
    int bad = 0;
    // Stops after five mismatches per transform, so one broken path does not flood the log.
    for (size_t i = 0; i < in.size() && bad < 5; ++i) {
      const uint32_t want = table.apply(in[i]);
      if (pt.apply(in[i]) != want || (avx2 && out[i] != want)) {
        ++bad;
        ADD_FAILURE() << std::hex << "pixel " << in[i] << " gave " << pt.apply(in[i]) << " / " << out[i]
                      << ", table " << want << std::dec << " (transform " << &ct - kTransforms.data() << ")";
      }
    }
  }
}

TEST(BlitPaths, VectorBlendsMatchPerPixelBlends) {
  if (!pixel::HasAvx2()) GTEST_SKIP() << "no AVX2";
  std::mt19937 rng(7);
  for (int round = 0; round < 4000; ++round) {
    uint32_t s[8], d[8], ref[8];
    const int kind = round % 4;  // mixed, all opaque, all clear, random alphas
    for (int k = 0; k < 8; ++k) {
      // Kinds 0 and 3 draw their alphas alike: about a third are forced to 0 or 255 and the rest
      // are random. Kinds 1 and 2 give all eight lanes the same extreme alpha, where a vector path
      // could treat the group as a whole.
      const uint32_t a = kind == 1 ? 255 : kind == 2 ? 0 : (rng() % 3 == 0 ? (rng() % 2) * 255 : rng() & 255);
      s[k] = pixel::Premultiply(a << 24 | (rng() & 0xFFFFFF));
      d[k] = pixel::Premultiply(rng());
    }
    for (bool add : {false, true}) {
      uint32_t got[8];
      // The kernel overwrites its target, so each blend starts from a fresh copy of d.
      for (int k = 0; k < 8; ++k) got[k] = d[k], ref[k] = Blend1(s[k], d[k], add);
      add ? Add8Into(got, s) : Over8Into(got, s);
      for (int k = 0; k < 8; ++k) ASSERT_EQ(got[k], ref[k]) << "lane " << k << (add ? " add" : " over");
    }
  }
}

// Texture spans of every reach (under one texel a pixel, under two, more),
// power-of-two and other widths, wrapping, against stepping one pixel at a time.
TEST(BlitPaths, TextureSpanMatchesPixelByPixelStepping) {
  std::mt19937 rng(11);
  // Large enough for the widest texture, 511, and the longest span, 399.
  std::vector<uint32_t> row(600), d(400), ref(400);
  const ColorTransform ct{0.8, 1, 1.2, 1, -20, 5, 0, 0};
  PixelTransform pt;
  pt.prepare(&ct);
  for (int round = 0; round < 3000; ++round) {
    const uint32_t widths[] = {1, 3, 8, 16, 17, 64, 200, 256, 511};
    const uint32_t w = widths[round % 9];
    // Width repeats every 9 rounds and mode changes every 9, so all 27 pairs come up in each 27
    // rounds.
    const int mode = round / 9 % 3;  // copy, blend, blend through the transform
    for (uint32_t i = 0; i < w; ++i) {
      const uint32_t a = mode == 0 ? 255 : rng() % 2 ? 255 : rng() & 255;
      row[i] = pixel::Premultiply(a << 24 | (rng() & 0xFFFFFF));
    }
    // The last two reaches depend on the width: one jumps over much of the texture for each pixel,
    // the other goes round it three whole times.
    const double texelsPerPixel[] = {0.05, 0.3, 0.99, 1.0, 1.5, 1.99, 2.5, 15.6, 0.7 * w, 3.0 * w};
    const double step = texelsPerPixel[rng() % 10];
    const int n = static_cast<int>(rng() % 400);
    const uint64_t t0 = pixel::WrapFraction(std::uniform_real_distribution<double>(-1000, 1000)(rng), w);
    // About one step in five runs backwards, which has to wrap below the first texel.
    const uint64_t dt = pixel::WrapStep(rng() % 5 == 0 ? -step : step, w);
    for (int i = 0; i < n; ++i) d[i] = ref[i] = pixel::Premultiply(rng());
    uint64_t tr = t0;
    // The position is never reduced by hand; unsigned addition wraps around, and WrapIndex turns
    // any value into a column below w.
    for (int i = 0; i < n; ++i, tr += dt) {
      uint32_t p = row[pixel::WrapIndex(tr, w)];
      if (mode == 0) {
        ref[i] = p;
        continue;
      }
      if (mode == 2) p = pt.apply(p);
      ref[i] = Blend1(p, ref[i], false);
    }
    uint64_t t = t0;
    pixel::TextureSpan::Run(d.data(), row.data(), w, n, t, dt, mode != 0, mode == 2 ? &pt : nullptr);
    // Run advances t itself and must leave it exactly n steps on, so that a following span could
    // continue from there; with n = 0 it stays put.
    ASSERT_EQ(t, tr);
    for (int i = 0; i < n; ++i)
      ASSERT_EQ(d[i], ref[i]) << "pixel " << i << " of " << n << ", width " << w << ", step " << step;
  }
}

// Scaled, mirrored, tinted and clipped sprite blits against the nearest rule
// applied pixel by pixel.
TEST(BlitPaths, ScaledBlitMatchesNearestRuleOnRandomPlacements) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u01(0, 1);
  for (int round = 0; round < 300; ++round) {
    const int sw = 1 + static_cast<int>(rng() % 90), sh = 1 + static_cast<int>(rng() % 40);
    Bitmap src(sw, sh, true);
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) {
        const uint32_t pick = rng() % 4, a = pick == 0 ? 0 : pick == 1 ? rng() & 255 : 255;
        src.setPixel32(x, y, a << 24 | (rng() & 0xFFFFFF));
      }
    // Even rounds use targets with alpha and odd rounds opaque ones, and both bitmaps get the same
    // random background.
    Bitmap dst(160, 90, round % 2 == 0), ref(160, 90, round % 2 == 0);
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 160; ++x) {
        const uint32_t c = rng();
        dst.setPixel32(x, y, c), ref.setPixel32(x, y, c);
      }
    const double sx = 0.3 + 3 * u01(rng), sy = 0.3 + 3 * u01(rng);
    // The corner lies between -30 and 140 across and -20 and 80 down, so many sprites hang over an
    // edge of the 160 x 90 target.
    const Rect r{-30 + 170 * u01(rng), -20 + 100 * u01(rng), sw * sx, sh * sy};
    const Rect clip{r.x + 20 * u01(rng) - 10, r.y + 20 * u01(rng) - 10, r.w * 1.2 * u01(rng) + 1,
                    r.h * 1.2 * u01(rng) + 1};
    const bool mirror = rng() % 2, add = rng() % 5 == 0;
    const ColorTransform* ct = rng() % 3 == 0 ? nullptr : &kTransforms[rng() % kTransforms.size()];
    dst.blitScaled(src, r, mirror, ct, add ? Blend::Add : Blend::Normal, clip);

    PixelTransform pt;
    pt.prepare(ct);
    // The drawn area is the overlap of rectangle and clip; if they do not meet, the right limit is
    // not above the left and no centre passes the test below.
    const double l = std::max(r.x, clip.x), rt = std::min(r.right(), clip.right());
    const double t = std::max(r.y, clip.y), b = std::min(r.bottom(), clip.bottom());
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 160; ++x) {
        const double cx = x + 0.5, cy = y + 0.5;
        if (!(cx >= l && cx < rt && cy >= t && cy < b)) continue;
        // Takes the texel under the pixel's centre: with 10 texels over 25 pixels from x 0, pixel
        // 24 gives 24.5 * 0.4 = 9.8, so column 9. The clamp catches rounding at the far edge that
        // would give column 10.
        int c = std::clamp(static_cast<int>(std::floor((cx - r.x) * (sw / r.w))), 0, sw - 1);
        const int k = std::clamp(static_cast<int>(std::floor((cy - r.y) * (sh / r.h))), 0, sh - 1);
        // Mirroring comes after the clamp, so the column stays within 0 to sw - 1.
        if (mirror) c = sw - 1 - c;
        uint32_t s = src.row(k)[c];
        if (pt.active) s = pt.apply(s);
        ref.row(y)[x] =
            add ? (s ? pixel::AddSat(s, ref.row(y)[x]) : ref.row(y)[x]) : Blend1(s, ref.row(y)[x], false);
      }
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 160; ++x)
        ASSERT_EQ(dst.row(y)[x], ref.row(y)[x]) << "round " << round << " at " << x << "," << y;
  }
}

}  // namespace
