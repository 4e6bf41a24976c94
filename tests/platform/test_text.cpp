// Text fields: the embedded font, auto-size boxes with their gutter,
// alignment, formats on character ranges, line breaks and word wrap.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Font.h"
#include "platform/display/Renderer.h"
#include "platform/display/TextField.h"
#include "platform/gfx/Bitmap.h"

using namespace plat;

namespace {

// Leftmost and rightmost columns with any ink in rows [y0, y1).
std::pair<int, int> InkColumns(const Bitmap& b, int y0 = 0, int y1 = -1) {
  // A negative y1 stands for the bitmap's height, so the default arguments scan every row.
  if (y1 < 0) y1 = b.height();
  // With no ink these start values come back as they are, so hi below lo means an empty picture.
  // The alignment test asserts on that before it uses the columns.
  int lo = b.width(), hi = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.getPixel32(x, y) >> 24) lo = std::min(lo, x), hi = std::max(hi, x);
  return {lo, hi};
}

TEST(Text, TheEmbeddedFontLoadsAndUnknownFontsFallBackToIt) {
  const Font* f = Font::ByName("Font20");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Font::ByName("NoSuchFont"), nullptr);
  EXPECT_EQ(Font::ByNameOrDefault("NoSuchFont"), f);
  const Font::Metrics m = f->metrics(20);
  EXPECT_GT(m.ascent, 10);
  EXPECT_GT(m.lineHeight, 20);
  EXPECT_NEAR(f->advance("WW", 20), 2 * f->advance("W", 20), 0.01);
  EXPECT_NEAR(f->advance("W", 40), 2 * f->advance("W", 20), 0.01);  // unhinted: scales exactly
}

TEST(Text, AutoSizeFitsTheBoxToTheTextPlusTheGutter) {
  struct Case {
    AutoSize mode;
    double expectX;  // for a box 100 wide at x 10
  };
  // One field measures the text's width up front; the 4 added is the gutter, both sides together.
  // From a box spanning 10 to 110, Left keeps the edge at 10, Center keeps the middle at 60 and
  // Right keeps the edge at 110.
  TextField probe;
  probe.setAutoSize(AutoSize::Left);
  probe.setText("Lap 3/5");
  const double w = probe.textWidth() + 4;
  for (const Case& c : {Case{AutoSize::Left, 10}, Case{AutoSize::Center, 10 + (100 - w) / 2},
                        Case{AutoSize::Right, 10 + 100 - w}}) {
    // The size is set before the auto-size mode, so the shrink starts from the 100 wide box and x
    // has to move by the width lost.
    TextField t;
    t.x = 10;
    t.setSize(100, 50);
    t.setText("Lap 3/5");
    t.setAutoSize(c.mode);
    EXPECT_NEAR(t.boxWidth(), w, 1e-9);
    EXPECT_NEAR(t.x, c.expectX, 1e-9);
    EXPECT_NEAR(t.boxHeight(), t.textHeight() + 4, 1e-9);
    // In the field's own space the box starts at 0, whatever x the auto-size moved it to.
    const Rect b = t.bounds(&t);
    EXPECT_EQ(b.x, 0);
    EXPECT_NEAR(b.w, w, 1e-9);
  }
  TextField empty;
  empty.setAutoSize(AutoSize::Left);
  EXPECT_EQ(empty.boxWidth(), 4);
  EXPECT_GT(empty.boxHeight(), 4);  // one empty line
}

TEST(Text, LinesBreakAtLineBreaksAndWrapAtSpaces) {
  TextField t;
  t.setAutoSize(AutoSize::Left);
  // The pair \r\n counts as one break, so there are three breaks and four lines.
  t.setText("one\ntwo\r\nthree\r");
  EXPECT_EQ(t.numLines(), 4);  // a trailing break opens an empty line
  TextField w;
  w.setSize(60, 200);
  w.setWordWrap(true);
  w.setText("alpha beta gamma delta");
  EXPECT_GE(w.numLines(), 3);
  // The 60 wide box less the gutter of 4 leaves 56 for a line.
  EXPECT_LE(w.textWidth(), 56);
  TextField longWord;
  longWord.setSize(30, 200);
  longWord.setWordWrap(true);
  // There is no space to wrap at, so the word itself must be split.
  longWord.setText("WWWWWWWW");
  EXPECT_GT(longWord.numLines(), 1);
}

TEST(Text, AlignmentPlacesTheLineInTheBox) {
  for (TextAlign a : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    TextField t;
    TextFormat f;
    f.size = 20;
    f.align = a;
    t.setDefaultFormat(f);
    t.setSize(200, 30);
    t.setTextColor(0xFFFFFF);
    t.setText("I");
    // The bitmap starts fully transparent because InkColumns tells ink by alpha alone.
    Bitmap bd(200, 30, true, 0);
    Renderer::Draw(bd, t);
    const auto [lo, hi] = InkColumns(bd);
    ASSERT_GE(hi, lo);
    const double mid = (lo + hi) / 2.0;
    if (a == TextAlign::Left) {
      EXPECT_LT(lo, 10);
    } else if (a == TextAlign::Center) {
      EXPECT_NEAR(mid, 100, 4);
    } else {
      EXPECT_GT(hi, 190);
    }
  }
}

TEST(Text, AFormatAppliesToItsCharacterRangeOnly) {
  TextField t;
  TextFormat big;
  big.size = 30;
  t.setDefaultFormat(big);
  t.setAutoSize(AutoSize::Left);
  t.setTextColor(0xFFFFFF);
  t.setText("HH");
  TextFormat red;
  red.color = 0xFF0000;
  // The end index is left out: 1 to 2 covers only the second H. The format sets just a colour, so
  // that character keeps the size 30 it had from the default format.
  t.setFormat(red, 1, 2);
  EXPECT_EQ(t.formatAt(0).color, 0xFFFFFFu);
  EXPECT_EQ(t.formatAt(1).color, 0xFF0000u);
  EXPECT_EQ(t.formatAt(1).size, 30);
  // On opaque black, only pixels the glyph covers fully equal pure white or pure red; blended edge
  // pixels match neither and are passed over.
  Bitmap bd(int(t.boxWidth()), int(t.boxHeight()), false, 0xFF000000);
  Renderer::Draw(bd, t);
  // Both stems of an H cross the middle row, so one row is enough to meet each letter.
  const int y = int(t.boxHeight() / 2);
  bool white = false, red2 = false;
  for (int x = 0; x < bd.width(); ++x) {
    const ARGB p = bd.getPixel32(x, y);
    if (p == 0xFFFFFFFFu) {
      white = true;
      EXPECT_LT(x, bd.width() / 2);
    }
    if (p == 0xFFFF0000u) {
      red2 = true;
      EXPECT_GT(x, bd.width() / 2);
    }
  }
  EXPECT_TRUE(white && red2);
  t.setFormat(red, 5, 9);  // clamped to nothing
  t.setFormat(red);        // whole text
  EXPECT_EQ(t.formatAt(0).color, 0xFF0000u);
}

TEST(Text, NewTextTakesTheDefaultFormatAndAColourChangeRecolours) {
  TextField t;
  t.setText("ab");
  TextFormat f;
  f.size = 18;
  // This changes the characters present, not the default format, so the text set next is back at
  // size 12.
  t.setFormat(f);
  t.setText("cd");  // the default format again
  EXPECT_EQ(t.formatAt(0).size, 12);
  t.setTextColor(0x00FF00);
  EXPECT_EQ(t.formatAt(1).color, 0x00FF00u);
  t.appendText("e");
  EXPECT_EQ(t.text(), "cde");
  EXPECT_EQ(t.length(), 3);
  // These two characters take 2 and 3 bytes in UTF-8, so a length of 2 shows that bytes are not
  // what is counted.
  t.setText("é€");
  EXPECT_EQ(t.length(), 2);
}

TEST(Text, MovingByWholePixelsDrawsTheSamePicture) {
  TextField t;
  t.setAutoSize(AutoSize::Left);
  t.setTextColor(0xFFFFFF);
  t.setText("123");
  Bitmap a(60, 30, true, 0), b(60, 30, true, 0);
  Renderer::Draw(a, t, Matrix::Translate(3, 2));
  Renderer::Draw(b, t, Matrix::Translate(13, 7));
  // The offsets differ by exactly 10 and 5 pixels, and the 40 by 20 window fits inside both
  // bitmaps at either offset.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(a.getPixel32(x + 3, y + 2), b.getPixel32(x + 13, y + 7));
}

}  // namespace
