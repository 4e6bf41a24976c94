// The vector canvas: one-pixel textured lines, tiled fills, order, the cairo
// paths, colour transforms and clips.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "test_bitmap_fixture.h"

using namespace plat;

namespace {

using fixture::Numbered;
using fixture::Texel;

// Wraps a texel index into 0..n-1 for negative v too. C++'s % keeps the sign of the left side, so
// -7 % 4 is -3; adding 4 and taking % again gives 1. n must be positive.
int Mod(long long v, int n) { return static_cast<int>(((v % n) + n) % n); }

constexpr ARGB kBack = 0xFF000000;

}  // namespace

TEST(GraphicsLine, TexturedHorizontalLineCoversExactlyItsRow) {
  const Bitmap tex = Numbered(4, 3);
  struct Case {
    double x0, x1;
    int first, last;  // covered columns, inclusive
  } cases[] = {
      {2, 9, 2, 8},      // start included, end excluded
      {9, 2, 2, 8},      // drawn backwards
      {2.4, 5.6, 2, 5},  // centres 2.5 .. 5.5
      {-10, 3, 0, 2},    // starts off screen
      {17, 40, 17, 19},  // ends off screen
      {5, 5, 0, -1},     // zero length
  };
  // A column counts as covered when its centre lies from the smaller end up to but not including
  // the larger one. The zero-length case gives first 0 and last -1, a range that no column meets.
  for (const Case& c : cases) {
    Graphics g;
    g.lineStyle(1, 0x000000);
    // Texture row 1 on screen row 5; column 0 at x = x0.
    g.lineBitmapStyle(&tex, Matrix::Translate(c.x0, 5 - 1));
    g.moveTo(c.x0, 5);
    g.lineTo(c.x1, 5);
    Bitmap dst(20, 10, false, kBack);
    dst.draw(g);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool in = y == 5 && x >= c.first && x <= c.last;
        // Texels are counted from x0 even when the line runs leftwards. From 9 to 2, column 2
        // gives floor(2.5 - 9) = -7, which wraps to texel 1 of 4.
        const ARGB want = in ? Texel(Mod(static_cast<long long>(std::floor(x + 0.5 - c.x0)), 4), 1) : kBack;
        ASSERT_EQ(dst.getPixel32(x, y), want) << "line " << c.x0 << ".." << c.x1 << " at " << x << "," << y;
      }
  }
}

TEST(GraphicsLine, TextureIsSampledThroughTheMatrixAndRepeated) {
  // The road's three kinds of line against a direct evaluation of the rule:
  // pixel (x, y) shows texel floor(inverse(matrix) * (x + 0.5, y + 0.5)), wrapped.
  std::mt19937 rng(7);
  // The fixed seed makes a run repeat its rounds, so the round number in a failure message is
  // enough to find the case again.
  std::uniform_real_distribution<double> edge(-300, 900), depth(20, 4000);
  const Bitmap textures[] = {Numbered(64, 256), Numbered(37, 19), Numbered(256, 256, false),
                             Numbered(5, 300)};
  // Four textures and three kinds of line share no common factor, so 60 rounds meet each of the 12
  // pairs five times.
  for (int round = 0; round < 60; ++round) {
    const Bitmap& tex = textures[round % 4];
    // r is l plus a non-negative width, so the road's horizontal scale is not negative. l itself
    // may lie off either side of the screen.
    const double l = edge(rng), r = l + std::abs(edge(rng)), z = depth(rng);
    // row reaches 599, past the height of each texture here, so the vertical wrap is exercised as
    // well. The matrices move by y - row, which makes screen row y sample at row + 0.5.
    const int y = static_cast<int>(rng() % 480), row = static_cast<int>(rng() % 600);
    Matrix m;
    double x0 = 0, x1 = 800;
    switch (round % 3) {
      case 0:  // left verge
        m = Matrix::Scale(256 / z, 1).then(Matrix::Translate(l, y - row));
        x1 = l;
        break;
      case 1:  // right verge
        m = Matrix::Scale(256 / z, 1).then(Matrix::Translate(r, y - row));
        x0 = r;
        break;
      case 2:  // road: the texture's width spans the road
        m = Matrix::Scale((r - l) / tex.width(), 1).then(Matrix::Translate(l, y - row));
        x0 = l, x1 = r;
        break;
    }
    Graphics g;
    g.lineStyle(1, 0);
    g.lineBitmapStyle(&tex, m);
    g.moveTo(x0, y);
    g.lineTo(x1, y);
    Bitmap dst(800, 480, false, kBack);
    dst.draw(g);
    const Matrix im = m.inverted();
    int wrong = 0;
    for (int x = 0; x < 800; ++x) {
      const double cx = x + 0.5;
      // min and max are needed because a verge can run backwards: l may be below 0 and r above
      // 800.
      const bool in = cx >= std::min(x0, x1) && cx < std::max(x0, x1);
      ARGB want = kBack;
      if (in) {
        // The centre is used, not the corner, because the sampling rule is defined there. A corner
        // would pick the neighbouring texel wherever a texel edge falls between the two.
        const double u = im.a * cx + im.c * (y + 0.5) + im.tx, v = im.b * cx + im.d * (y + 0.5) + im.ty;
        want = tex.getPixel32(Mod(static_cast<long long>(std::floor(u)), tex.width()),
                              Mod(static_cast<long long>(std::floor(v)), tex.height()));
      }
      // Mismatches are counted so that a bad round gives one failure and not up to 800.
      wrong += dst.getPixel32(x, y) != want;
    }
    EXPECT_EQ(wrong, 0) << "round " << round;
    EXPECT_EQ(dst.getPixel32(400, (y + 1) % 480), kBack) << "only row " << y;
  }
}

TEST(GraphicsLine, WallColumnTakesOneTextureColumnStretchedFromTheTop) {
  // Column c from 240 - y down to y, texture column = verge row, scale 256/z vertically.
  const Bitmap tex = Numbered(50, 40);
  // The line starts at 240 - 300 = -60, above the screen, so the texture has already advanced 60
  // screen rows, or 30 texel rows, when row 0 is painted.
  const int c = 123, y = 300, vergeRow = 206;
  const double z = 128;  // each texel row two screen rows tall
  Graphics g;
  g.lineStyle(1, 0);
  // Shifting by c - vergeRow makes column c sample at u = 206.5, texel 206, which wraps to 6 in a
  // texture 50 wide.
  g.lineBitmapStyle(&tex, Matrix::Scale(1, 256 / z).then(Matrix::Translate(c - vergeRow, 240 - y)));
  g.moveTo(c, 240 - y);
  g.lineTo(c, y);
  Bitmap dst(800, 480, false, kBack);
  dst.draw(g);
  for (int yy = 0; yy < 480; ++yy) {
    // Row 0 shows texel row 60 / 2 = 30, row 19 shows 39, and row 20 wraps to 0. Row 300 is the
    // line's end and stays background.
    const ARGB want = yy < y ? Texel(vergeRow % 50, Mod((yy + 60) / 2, 40)) : kBack;
    ASSERT_EQ(dst.getPixel32(c, yy), want) << yy;
  }
  EXPECT_EQ(dst.getPixel32(c - 1, 100), kBack);
  EXPECT_EQ(dst.getPixel32(c + 1, 100), kBack);
}

// A face of columns paints exactly what its one-pixel vertical lines would,
// one by one: opaque and see-through textures, scales that are no power of
// two, columns and rows off the target, a clip, a colour transform, a
// canvas matrix, and ends given either way round.
TEST(GraphicsLine, BitmapColumnsPaintWhatTheirLinesWould) {
  Bitmap opaque = Numbered(50, 40);
  opaque.markOpaqueIfSo();
  Bitmap seeThrough = Numbered(50, 40);
  // Every third row gets a half-alpha colour, so the columns that use this texture meet both kinds
  // of row along their length.
  for (int y = 0; y < 40; y += 3) seeThrough.fillRect({0, y, 50, 1}, 0x80FF0000);
  ColorTransform tint;
  tint.rOff = -40;
  tint.gMul = 0.5;
  const struct {
    const Bitmap* tex;
    double sx, sy, tx, ty;  // the first column's matrix
    double x0, x1, y0, y1;
    const ColorTransform* ct;
    Matrix canvas;
    bool clip;
  } cases[] = {
      {&opaque, 1, 2, -83, -60, 123, 140, -60, 300, nullptr, {}, false},
      {&opaque, 4, 0.37, 17, 5, 10, 90, 5, 200, nullptr, {}, false},
      {&opaque, 3, 1.7, -5.5, 2, -8, 30, 2, 100, nullptr, {}, false},       // starts off the left
      {&opaque, 1, 1.3, 700, 400, 780, 820, 400, 520, nullptr, {}, false},  // off the right and bottom
      {&opaque, 1, 1, 0, 0, 40, 60, 300, 100, nullptr, {}, false},          // ends either way
      {&opaque, 2, 0.5, 3, 10, 100, 180, 10, 300, nullptr, {}, true},
      {&seeThrough, 1, 2.5, 9, -20, 200, 260, -20, 260, nullptr, {}, false},
      {&opaque, 1, 2, 30, 0, 300, 340, 0, 200, &tint, {}, false},
      {&opaque, 1, 2, 30, 0, 300, 340, 0, 200, nullptr, Matrix::Translate(12.5, -7), false},
      {&opaque, 1, 1, 0, 0, 50, 50, 0, 100, nullptr, {}, false},  // no column
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    // The horizontal scale only decides which texture column is picked. Since the matrix moves
    // along with each column, the whole face shows that one column: in the first case (123.5 + 83)
    // / 1 = 206.5, texel 206, wrapped to 6.
    const auto& c = cases[k];
    const Matrix m = Matrix::Scale(c.sx, c.sy).then(Matrix::Translate(c.tx, c.ty));
    Graphics face, lines;
    face.bitmapColumns(c.tex, m, c.x0, c.x1, c.y0, c.y1);
    lines.lineStyle(1, 0);
    // Columns start at x0 and step by whole pixels while still below x1, so 123 to 140 gives 17
    // lines and 50 to 50 gives none.
    for (int i = 0; c.x0 + i < c.x1; ++i) {
      // The shift is applied after m, in screen pixels. Put before m it would be multiplied by sx,
      // and neighbouring lines would sample different texture columns.
      lines.lineBitmapStyle(c.tex, m.then(Matrix::Translate(i, 0)));
      lines.moveTo(c.x0 + i, c.y0);
      lines.lineTo(c.x0 + i, c.y1);
    }
    // This cuts the clipped case on all four sides: its columns 100..180 shrink to 110..150 and
    // its rows 10..300 to 50..150.
    const Rect clip{110, 50, 40, 100};
    Bitmap want(800, 480, false, 0xFF203040), got(800, 480, false, 0xFF203040);
    // Both canvases go through the same matrix, tint and clip. The shift by 12.5 puts column edges
    // on pixel centres, where the two ways of drawing must settle ties alike.
    want.draw(lines, c.canvas, c.ct, c.clip ? &clip : nullptr);
    got.draw(face, c.canvas, c.ct, c.clip ? &clip : nullptr);
    int differ = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 800; ++x) differ += want.getPixel32(x, y) != got.getPixel32(x, y);
    EXPECT_EQ(differ, 0) << "case " << k;
  }
}

TEST(GraphicsLine, LaterLinesPaintOverEarlierOnesAndSolidLinesBlend) {
  const Bitmap a = Numbered(3, 1), b = Numbered(2, 2);
  Graphics g;
  g.lineStyle(1, 0);
  g.lineBitmapStyle(&a, Matrix::Translate(0, 2));
  g.moveTo(0, 2);
  g.lineTo(10, 2);
  g.lineBitmapStyle(&b, Matrix::Translate(4, 1));
  g.moveTo(4, 2);
  g.lineTo(6, 2);
  // A new line style also ends the bitmap style, so this line is plain red. Width 0 still paints a
  // full one-pixel column: 8 is coloured and 7 is not.
  g.lineStyle(0, 0xFF0000, 0.5);  // hairline, half red
  g.moveTo(8, 0);
  g.lineTo(8, 4);
  Bitmap dst(10, 4, false, 0xFF0000FF);
  dst.draw(g);
  EXPECT_EQ(dst.getPixel32(3, 2), Texel(0, 0));
  EXPECT_EQ(dst.getPixel32(4, 2), Texel(0, 1));
  EXPECT_EQ(dst.getPixel32(5, 2), Texel(1, 1));
  // The second line ends at 6, which is excluded, so the first line's texel 6 mod 3 = 0 shows
  // again.
  EXPECT_EQ(dst.getPixel32(6, 2), Texel(0, 0));
  EXPECT_EQ(dst.getPixel32(8, 1), 0xFF80007Fu);  // half red over blue
  // Red is 0x80 plus about half of the texel's 0x03, giving 0x81; its 0x40 of blue halves to 0x20.
  EXPECT_EQ(dst.getPixel32(8, 2), 0xFF810020u);  // ... and over texel (2, 0) of the textured row
  EXPECT_EQ(dst.getPixel32(7, 1), 0xFF0000FFu);
}

TEST(GraphicsLine, TransparentTexelsLeaveTheTargetAndNoLineStyleDrawsNothing) {
  Bitmap tex(2, 1, true);
  tex.setPixel32(0, 0, 0xFFFFFFFF);
  Graphics g;
  g.lineBitmapStyle(&tex, Matrix{});  // no line style yet: no line
  g.moveTo(0, 0);
  g.lineTo(6, 0);
  g.lineStyle(1, 0);
  // The texture is one row high, so screen row 1 wraps back to texture row 0.
  g.lineBitmapStyle(&tex, Matrix{});
  g.moveTo(0, 1);
  g.lineTo(6, 1);
  // The pen stays at (6, 1), but the segment that follows has no style and must leave nothing
  // behind.
  g.noLine();
  g.lineTo(6, 2);
  Bitmap dst(6, 3, false, kBack);
  dst.draw(g);
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(dst.getPixel32(x, 0), kBack);
    EXPECT_EQ(dst.getPixel32(x, 1), x % 2 ? kBack : 0xFFFFFFFFu) << x;
    EXPECT_EQ(dst.getPixel32(x, 2), kBack);
  }
}

TEST(GraphicsFill, RepeatingBitmapRectangleIsATiledCopy) {
  const Bitmap tex = Numbered(3, 2);
  struct Case {
    Matrix m;
    Rect r;
  } cases[] = {
      {Matrix::Translate(7, -3), {0, 0, 20, 9}},
      {Matrix::Translate(-2.5, 0.25), {1, 2, 15, 4.5}},  // rows with centres below 6.5
      {Matrix::Scale(2, 1).then(Matrix::Translate(1, 0)), {0, 0, 20, 3}},
  };
  // In the second case column 1 samples at exactly 1.5 + 2.5 = 4, a texel edge, and takes texel 4
  // mod 3 = 1. In the third each texel is two pixels wide, and column 0 gives floor(-0.25) = -1,
  // texel 2.
  for (const Case& c : cases) {
    Graphics g;
    g.beginBitmapFill(&tex, c.m);
    g.drawRect(c.r.x, c.r.y, c.r.w, c.r.h);
    g.endFill();
    Bitmap dst(20, 12, false, kBack);
    dst.draw(g);
    const Matrix im = c.m.inverted();
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool in = c.r.contains(x + 0.5, y + 0.5);
        // The cross terms of the inverse are left out because these matrices only scale and move.
        // A rotated case would need them.
        const double u = im.a * (x + 0.5) + im.tx, v = im.d * (y + 0.5) + im.ty;
        const ARGB want = in ? Texel(Mod(static_cast<long long>(std::floor(u)), 3),
                                     Mod(static_cast<long long>(std::floor(v)), 2))
                             : kBack;
        ASSERT_EQ(dst.getPixel32(x, y), want) << c.r.x << ": " << x << "," << y;
      }
  }
}

TEST(GraphicsFill, SkyOverTheWholeScreenWhenTheRoadIsLow) {
  const Bitmap sky = Numbered(100, 60, false);
  Graphics g;
  g.beginBitmapFill(&sky, Matrix::Translate(-37, 15));
  // The height runs far past the target, so the fill has to be cut at the last row while the
  // tiling keeps its phase.
  g.drawRect(0, 0, 800, 99999);
  g.endFill();
  Bitmap dst(800, 480, false, kBack);
  dst.draw(g);
  // The row offset is negative here: floor(0.5 - 15) = -15, which wraps to 45 in a sky 60 high.
  EXPECT_EQ(dst.getPixel32(0, 0), Texel(37, 45));
  EXPECT_EQ(dst.getPixel32(799, 479), Texel(Mod(799 + 37, 100), Mod(479 - 15, 60)));
}

TEST(GraphicsFill, SolidShapesGoThroughCairo) {
  Graphics g;
  // Without smoothing a pixel is either painted in full or left alone, so exact colours can be
  // compared.
  g.setAntialias(false);
  g.beginFill(0xFF0000);
  g.drawCircle(20, 20, 3);
  g.endFill();
  g.lineStyle(10, 0xFFFFFF);
  g.moveTo(5, 35);
  g.lineTo(35, 38);  // a thick diagonal stroke
  Bitmap dst(40, 40, false, kBack);
  dst.draw(g);
  EXPECT_EQ(dst.getPixel32(20, 20), 0xFFFF0000u);
  EXPECT_EQ(dst.getPixel32(18, 19), 0xFFFF0000u);
  EXPECT_EQ(dst.getPixel32(20, 25), kBack);
  // The stroke's middle is near y 36.5 at this column and it reaches about 5 to each side. Row 28
  // below is therefore in the gap between circle and stroke.
  EXPECT_EQ(dst.getPixel32(20, 36), 0xFFFFFFFFu);
  EXPECT_EQ(dst.getPixel32(20, 28), kBack);
  EXPECT_EQ(dst.getPixel32(0, 0), kBack);
}

TEST(GraphicsFill, FillIsDrawnUnderItsOutline) {
  Graphics g;
  g.setAntialias(false);
  g.lineStyle(1, 0x00FF00);
  g.beginFill(0xFF0000);
  g.drawRect(2, 2, 6, 6);
  g.endFill();
  Bitmap dst(10, 10, false, kBack);
  dst.draw(g);
  // The outline straddles the edges of the square, so its middle keeps the fill colour.
  EXPECT_EQ(dst.getPixel32(5, 5), 0xFFFF0000u);
  EXPECT_EQ(dst.getPixel32(5, 1), 0xFF00FF00u);  // top edge (1 px at y 2 covers row 1.5..2.5)
  EXPECT_EQ(dst.getPixel32(0, 0), kBack);
}

TEST(GraphicsDraw, MatrixColorTransformAndClipApply) {
  const Bitmap tex = Numbered(4, 1);
  Graphics g;
  g.lineStyle(1, 0xFFFFFF);
  g.moveTo(0, 0);
  g.lineTo(10, 0);
  // The style change applies to later segments only; the line recorded above stays white.
  g.lineBitmapStyle(&tex, Matrix{});
  g.moveTo(0, 1);
  g.lineTo(10, 1);
  Bitmap dst(20, 10, false, kBack);
  const ColorTransform half{1, 1, 1, 0.5, 0, 0, 0, 0};
  const Rect clip{3.5, 0, 10, 10};
  // The canvas moves but the clip does not: the line covers 2..12 on the target while the clip
  // stays at 3.5..13.5.
  dst.draw(g, Matrix::Translate(2, 3), &half, &clip);
  EXPECT_EQ(dst.getPixel32(2, 3), kBack) << "clipped";
  EXPECT_EQ(dst.getPixel32(13, 3), kBack) << "past the line's end";
  EXPECT_EQ(dst.getPixel32(3, 3), 0xFF808080u) << "centre 3.5 lies on the clip edge: inside";
  EXPECT_EQ(dst.getPixel32(4, 3), 0xFF808080u) << "white at half alpha over black";
  EXPECT_EQ(dst.getPixel32(11, 3), 0xFF808080u);
  EXPECT_EQ(dst.getPixel32(12, 3), kBack);
  // The texture moves with the canvas: the centre 4.5 less the shift of 2 is 2.5, texel 2. Halving
  // and rounding turns 3, 1 and 0x40 into 2, 1 and 0x20.
  EXPECT_EQ(dst.getPixel32(4, 4), 0xFF020120u) << "texel 2 (0x03, 0x01, 0x40) at half alpha";
  EXPECT_EQ(dst.getPixel32(4, 2), kBack);
}

TEST(GraphicsRecord, ClearKeepsCapacityAndBoundsIncludeStrokes) {
  Graphics g;
  g.reserve(100);
  const size_t cap = g.capacity();
  for (int i = 0; i < 30; ++i) {
    g.lineStyle(1, 0);
    g.moveTo(0, i);
    g.lineTo(5, i);
  }
  g.clear();
  EXPECT_TRUE(g.empty());
  EXPECT_EQ(g.capacity(), cap);
  EXPECT_TRUE(g.bounds().empty());
  g.lineStyle(4, 0);
  g.moveTo(10, 10);
  g.lineTo(30, 10);
  // Without this the circle would be stroked too, and its bounds would grow by half the line width
  // to -7.
  g.noLine();
  g.beginFill(0);
  g.drawCircle(0, 0, 5);
  const Rect b = g.bounds();
  EXPECT_DOUBLE_EQ(b.x, -5);
  EXPECT_DOUBLE_EQ(b.y, -5);
  // The stroke adds half its width of 4 on each side: 30 + 2 on the right and 10 + 2 at the
  // bottom. The circle sets the other two edges, and counts although its fill was not ended.
  EXPECT_DOUBLE_EQ(b.right(), 32);
  EXPECT_DOUBLE_EQ(b.bottom(), 12);
}

TEST(GraphicsRecord, SharedBitmapsAreKeptAlive) {
  Graphics g;
  std::weak_ptr<const Bitmap> weak;
  {
    auto tex = std::make_shared<const Bitmap>(Numbered(2, 1));
    weak = tex;
    g.lineStyle(1, 0);
    g.lineBitmapStyle(tex, Matrix{});
    // The same bitmap is recorded twice, so clear has to let go of it however many references the
    // two calls took.
    g.lineBitmapStyle(tex, Matrix{});
  }
  // The local pointer is gone by now, so only the canvas can be keeping the bitmap alive.
  EXPECT_FALSE(weak.expired());
  g.moveTo(0, 0);
  g.lineTo(2, 0);
  Bitmap dst(2, 1, false);
  dst.draw(g);
  EXPECT_EQ(dst.getPixel32(1, 0), Texel(1, 0));
  g.clear();
  EXPECT_TRUE(weak.expired());
}
