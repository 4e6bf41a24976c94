// The blitter: pixel format, copy versus blend, colour transforms, additive
// blend, scaled and mirrored placement, clips, hit tests.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BitmapPixel.h"
#include "test_bitmap_fixture.h"

using namespace plat;

namespace {

// A w x h transparent bitmap whose pixel (x, y) is given row by row.
Bitmap Make(int w, int h, const std::vector<ARGB>& px, bool transparent = true) {
  Bitmap b(w, h, transparent);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.setPixel32(x, y, px[static_cast<size_t>(y) * w + x]);
  return b;
}

using fixture::Numbered;
using fixture::Texel;

// One pixel drawn onto a 1x1 target through ct with the blend; result read back.
ARGB DrawOne(ARGB src, ARGB dst, bool dstTransparent, const ColorTransform* ct, Blend blend = Blend::Normal) {
  // The source bitmap is always transparent, so that src keeps its alpha; only the target's kind
  // varies. getPixel32 gives the result unpremultiplied, so the expected values below are plain
  // colours.
  Bitmap s(1, 1, true);
  s.setPixel32(0, 0, src);
  Bitmap d(1, 1, dstTransparent, dst);
  d.blitScaled(s, {0, 0, 1, 1}, false, ct, blend, {0, 0, 1, 1});
  return d.getPixel32(0, 0);
}

}  // namespace

TEST(BitmapPixels, ReadsAndWritesUnpremultipliedValues) {
  Bitmap b(2, 2, true);
  b.setPixel32(0, 0, 0x80FF8000);
  // Green 128 is stored as 128 x 128 / 255 = 64.25, so 64, and read back as 64 x 255 / 128 =
  // 127.5, which rounds up to 128 again. Cutting the fraction off instead would give 127.
  EXPECT_EQ(b.data()[0], 0x80804000u);  // premultiplied in memory, rounded
  EXPECT_EQ(b.getPixel32(0, 0), 0x80FF8000u);
  b.setPixel32(1, 0, 0x00FFFFFF);  // fully transparent: colour is gone
  EXPECT_EQ(b.getPixel32(1, 0), 0u);
  EXPECT_EQ(b.getPixel32(-1, 0), 0u);
  EXPECT_EQ(b.getPixel32(0, 2), 0u);
  b.setPixel32(5, 5, 0xFFFFFFFF);  // ignored
  Bitmap o(1, 1, false);
  o.setPixel32(0, 0, 0x00123456);
  EXPECT_EQ(o.getPixel32(0, 0), 0xFF123456u) << "opaque bitmaps ignore alpha";
  EXPECT_EQ(Bitmap(3, 2, false).getPixel32(2, 1), 0xFF000000u);
}

TEST(BitmapPixels, OpaqueRoundTripIsExactAndPngKeepsPixels) {
  Bitmap b = Numbered(5, 3, true);
  // One translucent pixel joins the opaque ones because PNG holds unpremultiplied colour, so it
  // has to survive a division and a new multiplication. Red 16 is stored as 4 and divided back to
  // 15.9, so 16, which gives 4 again.
  b.setPixel32(4, 2, 0x40102030);
  const std::string path = testing::TempDir() + "/plat_bitmap_roundtrip.png";
  ASSERT_TRUE(b.writePNG(path));
  auto back = Bitmap::ReadPNG(path);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->width(), 5);
  ASSERT_EQ(back->height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(back->data()[y * 5 + x], b.data()[y * 5 + x]) << x << "," << y;
  std::filesystem::remove(path);
  EXPECT_FALSE(Bitmap::ReadPNG(path).has_value());
  EXPECT_FALSE(Bitmap::DecodePNG("not a png").has_value());
}

TEST(BitmapFill, ReplacesWithoutBlendingAndClipsToTheBitmap) {
  Bitmap b(4, 3, true, 0xFFFFFFFF);
  // The rectangle spans x -2 to 1 and y 1 to 10, so after the cut columns 0 and 1 of rows 1 and 2
  // are left.
  b.fillRect({-2, 1, 4, 10}, 0x40FF0000);
  EXPECT_EQ(b.getPixel32(0, 1), 0x40FF0000u);  // replaced, alpha included
  EXPECT_EQ(b.getPixel32(1, 2), 0x40FF0000u);
  EXPECT_EQ(b.getPixel32(2, 1), 0xFFFFFFFFu);
  EXPECT_EQ(b.getPixel32(0, 0), 0xFFFFFFFFu);
  b.fillRect({3, 0, 2000000000, 2000000000}, 0xFF00FF00);  // no overflow
  EXPECT_EQ(b.getPixel32(3, 2), 0xFF00FF00u);
}

TEST(BitmapCopy, ReplacesPixelsAlphaIncluded) {
  Bitmap src = Make(2, 1, {0x80FF0000, 0x00000000});
  Bitmap dst(4, 2, true, 0xFF0000FF);
  dst.copyPixels(src, {0, 0, 2, 1}, 1, 1);
  EXPECT_EQ(dst.getPixel32(1, 1), 0x80FF0000u);
  EXPECT_EQ(dst.getPixel32(2, 1), 0u) << "copy replaces, a transparent pixel clears";
  EXPECT_EQ(dst.getPixel32(0, 1), 0xFF0000FFu);

  // The same source blended instead of copied.
  Bitmap blended(4, 2, true, 0xFF0000FF);
  blended.draw(src, Matrix::Translate(1, 1));
  // Half red over opaque blue: red 128, blue 255 x 127 / 255 = 127, and alpha 128 + 127 = 255.
  EXPECT_EQ(blended.getPixel32(1, 1), 0xFF80007Fu);
  EXPECT_EQ(blended.getPixel32(2, 1), 0xFF0000FFu);
}

TEST(BitmapCopy, ClipsAgainstBothBitmapsAndHandlesOverlap) {
  Bitmap src = Numbered(4, 4);
  Bitmap dst(3, 3, true);
  dst.copyPixels(src, {-1, 1, 10, 2}, -1, 0);  // source x -1 lands on target x -1: both cut
  EXPECT_EQ(dst.getPixel32(0, 0), Texel(0, 1));
  EXPECT_EQ(dst.getPixel32(2, 1), Texel(2, 2));
  EXPECT_EQ(dst.getPixel32(0, 2), 0u);

  Bitmap self = Numbered(4, 4);
  // Rows copied from the top would read rows already overwritten, and row 3 would end up showing
  // row 0; it has to get the old row 2.
  self.copyPixels(self, {0, 0, 4, 3}, 0, 1);  // overlapping, downwards
  EXPECT_EQ(self.getPixel32(2, 1), Texel(2, 0));
  EXPECT_EQ(self.getPixel32(2, 3), Texel(2, 2));

  Bitmap opaque(1, 1, false);
  // The stored red is 128, premultiplied, and dropping alpha alone would leave it so. The copy has
  // to divide it back to 255 first.
  opaque.copyPixels(Make(1, 1, {0x80FF0000}), {0, 0, 1, 1}, 0, 0);
  EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFFF0000u) << "an opaque target drops alpha";

  Bitmap screen(800, 480, false), back(800, 480, false, 0xFF123456);
  screen.copyPixels(back, {0, 0, 800, 480}, 0, 0);
  EXPECT_EQ(screen.getPixel32(799, 479), 0xFF123456u);
}

// The transform lists the multipliers for red, green, blue and alpha, then the four offsets in the
// same order. expected is the colour read back, unpremultiplied.
struct CtCase {
  const char* name;
  ARGB src, dst;
  bool dstTransparent;
  ColorTransform ct;
  Blend blend;
  ARGB expected;
};

// Each channel is taken unpremultiplied, multiplied, offset, rounded and held to 0..255, and only
// then blended by the new alpha. In the paint case red is 200 - 55 = 145 and green, 200 - 255,
// stops at 0. In the rounded case blue is 201 x 0.5 = 100.5, so 101. In the unpremultiplied case
// red 255 x 0.5 gives 128, which alpha 128 then weighs down to 64 over black.
TEST(BitmapColorTransform, ClampsPerChannelExactly) {
  const CtCase cases[] = {
      {"identity", 0xFF336699, 0xFF000000, false, {}, Blend::Normal, 0xFF336699},
      {"offsets down, as a car paint",
       0xFFC8C8C8,
       0xFF000000,
       false,
       {1, 1, 1, 1, -55, -255, 0, 0},
       Blend::Normal,
       0xFF9100C8},
      {"clamped high and rounded",
       0xFFC8C8C9,
       0xFF000000,
       false,
       {2, 1, 0.5, 1, 0, 100, 0, 0},
       Blend::Normal,
       0xFFFFFF65},
      {"negative multiplier clamps to 0",
       0xFF646464,
       0xFF000000,
       false,
       {1, -1, 1, 1, 0, 0, 0, 0},
       Blend::Normal,
       0xFF640064},
      {"alpha halved onto nothing",
       0xFF808080,
       0x00000000,
       true,
       {1, 1, 1, 0.5, 0, 0, 0, 0},
       Blend::Normal,
       0x80808080},
      {"transparent stays transparent with alpha offset 0",
       0x00000000,
       0xFF0000FF,
       false,
       {1, 1, 1, 1, 255, 255, 0, 0},
       Blend::Normal,
       0xFF0000FF},
      {"alpha offset shows a transparent pixel",
       0x00000000,
       0xFF0000FF,
       false,
       {1, 1, 1, 1, 255, 0, 0, 255},
       Blend::Normal,
       0xFFFF0000},
      {"unpremultiplied before the transform",
       0x80FF0000,
       0xFF000000,
       false,
       {0.5, 1, 1, 1, 0, 0, 0, 0},
       Blend::Normal,
       0xFF400000},
      {"half alpha over blue", 0x80FF0000, 0xFF0000FF, false, {}, Blend::Normal, 0xFF80007F},
      {"add clamps each channel", 0xFF604020, 0xFFC0C0C0, false, {}, Blend::Add, 0xFFFFFFE0},
      {"add weighs by source alpha", 0x80FF0000, 0xFF101010, false, {}, Blend::Add, 0xFF901010},
      {"add with a transform",
       0xFF202020,
       0xFF101010,
       false,
       {1, 1, 1, 1, 16, 0, -32, 0},
       Blend::Add,
       0xFF403010},
      {"add onto nothing sums alpha", 0x80FF0000, 0x00000000, true, {}, Blend::Add, 0x80FF0000},
  };
  // The additive cases sum instead of covering: red is 16 + 255 x 128 / 255 = 144 for the
  // half-transparent source, and blue is 32 - 32 + 16 = 16 where the transform runs before the
  // sum.
  for (const CtCase& c : cases) {
    EXPECT_EQ(DrawOne(c.src, c.dst, c.dstTransparent, &c.ct, c.blend), c.expected) << c.name;
  }
}

TEST(BitmapScaled, PlacesEachDestinationPixelOnItsTexel) {
  const Bitmap src = Numbered(4, 2);
  Bitmap dst(20, 12, true);
  // At twice the size each texel covers 2 x 2 pixels: the centre of pixel 13 is 3.5 into the
  // rectangle, which is 1.75 texels, so texel 1.
  dst.blitScaled(src, {10, 5, 8, 4}, false, nullptr, Blend::Normal, {0, 0, 20, 12});
  for (int y = 5; y < 9; ++y)
    for (int x = 10; x < 18; ++x)
      EXPECT_EQ(dst.getPixel32(x, y), Texel((x - 10) / 2, (y - 5) / 2)) << x << "," << y;
  EXPECT_EQ(dst.getPixel32(9, 5), 0u);
  EXPECT_EQ(dst.getPixel32(18, 5), 0u);
  EXPECT_EQ(dst.getPixel32(10, 9), 0u);

  Bitmap mir(20, 12, true);
  mir.blitScaled(src, {10, 5, 8, 4}, true, nullptr, Blend::Normal, {0, 0, 20, 12});
  for (int x = 10; x < 18; ++x) EXPECT_EQ(mir.getPixel32(x, 6), Texel(3 - (x - 10) / 2, 0)) << x;
}

TEST(BitmapScaled, RealEdgesCoverThePixelsWhoseCentresTheyHold) {
  const Bitmap src = Numbered(4, 1);
  // A pixel is drawn when its centre lies in [x, x + 4), the left edge in and the right one out.
  // At 10.5 pixel 10 is in, its centre right on the edge, and pixel 14 is out; at 10.6 pixel 10 is
  // lost and pixel 14 is won.
  struct Case {
    double x;
    int first, last;
  } cases[] = {{10.3, 10, 13}, {10.5, 10, 13}, {10.6, 11, 14}, {-1.2, 0, 2}};
  for (const Case& c : cases) {
    Bitmap dst(20, 1, true);
    dst.blitScaled(src, {c.x, 0, 4, 1}, false, nullptr, Blend::Normal, {-100, -100, 1000, 1000});
    for (int x = 0; x < 20; ++x) {
      const bool in = x >= c.first && x <= c.last;
      EXPECT_EQ(dst.getPixel32(x, 0) != 0, in) << "rect at " << c.x << ", pixel " << x;
    }
    EXPECT_EQ(dst.getPixel32(c.last, 0), Texel(3, 0)) << c.x;
  }
}

TEST(BitmapScaled, SpritePrimitiveRectangleFromTheRoad) {
  // A 40 x 20 frame at depth 90 (S = 100/91): R from (378.02, 278.02), 44.96 x 22.98.
  const Bitmap src = Numbered(40, 20);
  Bitmap dst(800, 480, false);
  // The frame scaled by S is 43.96 x 21.98, and the rectangle is one pixel larger each way. Its
  // right edge is at 422.98 and its bottom at 301, so column 422 and row 300 are the last with
  // their centres inside.
  const Rect r{378.02, 278.02, 44.96, 22.98};
  dst.blitScaled(src, r, false, nullptr, Blend::Normal, r);
  EXPECT_EQ(dst.getPixel32(377, 290), 0xFF000000u);
  EXPECT_EQ(dst.getPixel32(378, 278), Texel(0, 0));
  EXPECT_EQ(dst.getPixel32(422, 300), Texel(39, 19));
  EXPECT_EQ(dst.getPixel32(423, 290), 0xFF000000u);
  EXPECT_EQ(dst.getPixel32(400, 301), 0xFF000000u);
  // Mirrored: the left column lands on the right edge.
  Bitmap m(800, 480, false);
  m.blitScaled(src, r, true, nullptr, Blend::Normal, r);
  EXPECT_EQ(m.getPixel32(422, 278), Texel(0, 0));
  EXPECT_EQ(m.getPixel32(378, 278), Texel(39, 0));
}

TEST(BitmapScaled, ClipWithRealEdgesCutsTheSprite) {
  const Bitmap src = Numbered(10, 10);
  struct Case {
    Rect clip;
    int x0, x1, y0, y1;  // covered pixels, inclusive
  } cases[] = {
      {{12.5, 0, 3, 100}, 12, 14, 0, 9},       // centres in [12.5, 15.5)
      {{0, 0, 100, 5.5}, 10, 19, 0, 4},        // crest line at 5.5: rows 0..4
      {{11.49, 2.51, 1.02, 1}, 11, 12, 3, 3},  // centres 11.5 and 12.5; row 3.5 only
      {{0, 0, 100, 0.5}, 10, 19, 0, -1},       // the first centre is not above 0.5
      {{30, 0, 10, 10}, 0, -1, 0, -1},         // outside the sprite
  };
  for (const Case& c : cases) {
    Bitmap dst(40, 10, true);
    dst.blitScaled(src, {10, 0, 10, 10}, false, nullptr, Blend::Normal, c.clip);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool in = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
        ASSERT_EQ(dst.getPixel32(x, y) != 0, in)
            << "clip " << c.clip.x << "," << c.clip.y << " px " << x << "," << y;
      }
  }
}

TEST(BitmapScaled, EmptyAndDegenerateInputsDrawNothing) {
  Bitmap dst(8, 8, true);
  const Bitmap empty, src = Numbered(2, 2);
  dst.blitScaled(empty, {0, 0, 8, 8}, false, nullptr, Blend::Normal, {0, 0, 8, 8});
  dst.blitScaled(src, {0, 0, 0, 8}, false, nullptr, Blend::Normal, {0, 0, 8, 8});
  // A negative width is not a mirror for blitScaled; there mirroring comes from the flag.
  dst.blitScaled(src, {0, 0, -4, 8}, false, nullptr, Blend::Normal, {0, 0, 8, 8});
  dst.blitScaled(src, {NAN, 0, 4, 4}, false, nullptr, Blend::Normal, {0, 0, 8, 8});
  dst.blitScaled(src, {1e30, -1e30, 1e31, 1e31}, false, nullptr, Blend::Normal, {0, 0, 0, 0});
  // A zero scale has no inverse, so there is no texel to look up under a pixel.
  dst.draw(src, Matrix::Scale(0, 1));
  dst.draw(empty, Matrix{});
  for (int i = 0; i < 64; ++i) EXPECT_EQ(dst.data()[i], 0u);
  Bitmap none(0, 5);
  EXPECT_TRUE(none.empty());
  none.blitScaled(src, {0, 0, 4, 4}, false, nullptr, Blend::Normal, {0, 0, 8, 8});
  none.draw(src, Matrix::Rotate(1));
  none.fillRect({0, 0, 1, 1}, 0xFFFFFFFF);
  none.copyPixels(src, {0, 0, 2, 2}, 0, 0);
  EXPECT_FALSE(none.hitTest(0, 0, 0));
  // A huge sprite is still cut to the target.
  dst.blitScaled(src, {-1e6, -1e6, 2e6, 2e6}, false, nullptr, Blend::Normal, {-1e9, -1e9, 2e9, 2e9});
  EXPECT_NE(dst.getPixel32(7, 7), 0u);
}

TEST(BitmapDraw, AxisAlignedMatrixMatchesTheSpritePath) {
  const Bitmap src = Numbered(5, 3);
  const ColorTransform ct{1, 0.5, 1, 1, 0, 0, 10, 0};
  Bitmap a(30, 20, true), b(30, 20, true);
  // Scale -2.3, 1.7 (mirrored) with its right edge at x 20.1.
  a.draw(src, Matrix{-2.3, 0, 0, 1.7, 20.1, 3.2}, &ct, Blend::Normal, nullptr);
  // The same placement worked out by hand: 5 x 2.3 = 11.5 wide, 3 x 1.7 = 5.1 high, left edge 20.1
  // - 11.5 = 8.6, and the negative x scale becomes the mirror flag.
  b.blitScaled(src, {20.1 - 11.5, 3.2, 11.5, 5.1}, true, &ct, Blend::Normal, {0, 0, 30, 20});
  for (int i = 0; i < 30 * 20; ++i) ASSERT_EQ(a.data()[i], b.data()[i]) << i;
  // Two blank bitmaps would also match, so one pixel inside the sprite has to be set.
  EXPECT_NE(a.getPixel32(15, 5), 0u);
}

TEST(BitmapDraw, RotationSamplesUnderEachPixelCentre) {
  const Bitmap src = Numbered(2, 1);
  Bitmap dst(20, 20, true);
  // A quarter turn clockwise about the origin, then moved to (10, 10):
  // texel (u, v) lands at (10 - v, 10 + u).
  dst.draw(src, Matrix::Rotate(M_PI / 2).then(Matrix::Translate(10, 10)));
  EXPECT_EQ(dst.getPixel32(9, 10), Texel(0, 0));
  EXPECT_EQ(dst.getPixel32(9, 11), Texel(1, 0));
  EXPECT_EQ(dst.getPixel32(10, 10), 0u);
  EXPECT_EQ(dst.getPixel32(9, 12), 0u);
  Bitmap clipped(20, 20, true);
  const Rect clip{0, 11, 20, 9};
  clipped.draw(src, Matrix::Rotate(M_PI / 2).then(Matrix::Translate(10, 10)), nullptr, Blend::Add, &clip);
  EXPECT_EQ(clipped.getPixel32(9, 10), 0u);
  EXPECT_EQ(clipped.getPixel32(9, 11), Texel(1, 0));
}

TEST(BitmapHitTest, NeedsTheAlphaThreshold) {
  Bitmap b = Make(3, 1, {0xFF000000, 0xFE000000, 0x00000000});
  EXPECT_TRUE(b.hitTest(0, 0));
  EXPECT_FALSE(b.hitTest(1, 0)) << "alpha 254 is not a hit at the default 255";
  EXPECT_TRUE(b.hitTest(1, 0, 200));
  EXPECT_FALSE(b.hitTest(2, 0, 1));
  // At threshold 0 even a transparent pixel would count, so these two show that a point outside
  // the bitmap is refused by its place, not by its alpha.
  EXPECT_FALSE(b.hitTest(-1, 0, 0));
  EXPECT_FALSE(b.hitTest(3, 0, 0));

  Bitmap other = Make(2, 1, {0x00000000, 0xFF000000});
  // The points are the top left corners: with b at 10 and other at 9 they share column 10 only,
  // b's pixel 0 over other's pixel 1. A hit needs one shared pixel where both reach their
  // thresholds.
  EXPECT_TRUE(b.hitTest({10, 10}, 255, other, {9, 10}, 255));    // b(0) over other(1)
  EXPECT_FALSE(b.hitTest({10, 10}, 255, other, {10, 10}, 255));  // b(0) over other(0), b(1) weak
  EXPECT_TRUE(b.hitTest({10, 10}, 254, other, {10, 10}, 255));   // b(1) 254 over other(1)
  EXPECT_FALSE(b.hitTest({10, 10}, 1, other, {20, 10}, 1));      // apart
}

// A matrix taking each colour from its own channel (a night track's light)
// maps every value of an opaque pixel, and a translucent pixel, by its sums.
TEST(BitmapColorMatrix, AChannelByChannelMatrixMapsEveryValueByItsSums) {
  // Each row holds five terms, four factors and an offset, so channel k has its own factor at 5k +
  // k and its offset at 5k + 4. The alpha row keeps its default, and alpha is expected unchanged.
  ColorMatrix cm;
  cm.m[0] = 0.5f, cm.m[4] = 10;
  cm.m[6] = 0.25f, cm.m[9] = -20;
  cm.m[12] = 1.2f, cm.m[14] = 3;
  // Channel k (0 red, 1 green, 2 blue): its own term and its offset.
  auto sum = [&](int k, uint32_t c) {
    return uint32_t{pixel::ClampRound(cm.m[6 * k] * float(c) + cm.m[5 * k + 4])};
  };
  for (bool transparent : {false, true}) {
    Bitmap b(257, 1, transparent, 0);
    for (uint32_t v = 0; v < 256; ++v) b.data()[v] = 0xFF000000u | (v << 16) | ((255 - v) << 8) | v;
    b.data()[256] = 0x80FF0040u;  // premultiplied: red 255, blue 127 unpremultiplied
    b.applyColorMatrix(cm);
    for (uint32_t v = 0; v < 256; ++v)
      ASSERT_EQ(b.data()[v], 0xFF000000u | sum(0, v) << 16 | sum(1, 255 - v) << 8 | sum(2, v)) << v;
    // The expected value takes the path unpremultiply, matrix, premultiply; for red the matrix
    // gives 0.5 x 255 + 10 = 137.5 before rounding. An opaque bitmap stores alpha 255, so there
    // the last step changes nothing.
    const ARGB c = pixel::Unpremultiply(0x80FF0040u);
    const uint32_t alpha = transparent ? 0x80u : 0xFFu;
    EXPECT_EQ(b.data()[256], pixel::Premultiply(alpha << 24 | sum(0, (c >> 16) & 255) << 16 |
                                                sum(1, (c >> 8) & 255) << 8 | sum(2, c & 255)));
  }
}

TEST(BitmapColorMatrix, GreyWeightsTheChannels) {
  Bitmap b = Make(2, 1, {0xFF102030, 0x80FF0000});
  b.applyColorMatrix(ColorMatrix::Grey());
  EXPECT_EQ(b.getPixel32(0, 0), 0xFF1C1C1Cu);  // 0.3086*16 + 0.6094*32 + 0.082*48 = 28.37
  EXPECT_EQ(b.data()[1], 0x80282828u);         // 0.3086*255 = 78.7 -> 79, alpha kept, premultiplied 40
}
