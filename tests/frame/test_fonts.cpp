// The four bitmap fonts: their glyph table and sizes, drawing with a shadow,
// advances and measuring.
#include <gtest/gtest.h>

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "platform/gfx/Bitmap.h"

using namespace torvane;

using plat::Bitmap;

namespace {

class Fonts : public ::testing::Test {
 protected:
  // The fonts are built once for the whole suite, so the tests share them and the static drawing
  // state. A test should not rely on values another one left behind.
  static void SetUpTestSuite() { GraphicObjects::InitOnce({}); }
  // Dereferences without a check, so it is meant for the font indexes 0 to 3, which InitOnce has
  // filled.
  static DisplayObj& F(int i) { return *GraphicObjects::GetDisplayObjByIndex(i); }
};

TEST_F(Fonts, EachFontHasOneGlyphPerCodeUpTo126) {
  // The character code is the index into the table, and the same code is the frame number in each
  // font. That is why code below can pass 'A' directly as a frame.
  const auto table = DisplayObj::CreateAsciiStringTable();
  ASSERT_EQ(table.size(), 127u);
  for (int c = 0; c < 32; ++c) EXPECT_EQ(table[c], "");
  EXPECT_EQ(table[32], " ");
  // The double quote at 34 and the backtick at 96 are both replaced by an apostrophe.
  EXPECT_EQ(table[34], "'");
  EXPECT_EQ(table[96], "'");
  EXPECT_EQ(table[65], "A");
  EXPECT_EQ(table[92], "\\");
  EXPECT_EQ(table[126], "~");
  for (int f = 0; f < 4; ++f) {
    ASSERT_EQ(F(f).GetNumFrames(), 127);
    // Font frames are not taken from a library clip, so there is no source clip. Code that needs
    // origMC has to allow for null.
    EXPECT_EQ(F(f).origMC, nullptr);
    for (int c = 0; c < 127; ++c) {
      EXPECT_EQ(F(f).GetXOffset(c), 0);
      ASSERT_TRUE(F(f).GetBitmapData(c)) << f << " " << c;  // even an empty box has a picture
    }
  }
  // An empty box is the gutter alone; the sizes grow 12, 12, 18, 20.
  EXPECT_EQ(F(0).GetWidth(0), 4);
  EXPECT_EQ(F(0).GetHeight(65), F(1).GetHeight(65));
  EXPECT_LT(F(1).GetHeight(65), F(2).GetHeight(65));
  EXPECT_LT(F(2).GetHeight(65), F(3).GetHeight(65));
}

TEST_F(Fonts, GlyphsHaveTheFontsColourAndQuotesDrawAnApostrophe) {
  // Counts pixels that are fully opaque and have exactly this colour. Softened edge pixels have
  // less alpha and are left out, so the tests ask for more than none rather than for a number.
  auto ink = [](const Bitmap& b, plat::ARGB rgb) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x)
        if (b.getPixel32(x, y) == (0xFF000000u | rgb)) ++n;
    return n;
  };
  EXPECT_GT(ink(*F(0).GetBitmapData('W'), 0xFFFFFF), 0);
  EXPECT_GT(ink(*F(1).GetBitmapData('W'), 0x000000), 0);
  EXPECT_EQ(ink(*F(0).GetBitmapData(0), 0xFFFFFF), 0);
  for (int f = 0; f < 4; ++f) {
    const Bitmap& q = *F(f).GetBitmapData(34);
    const Bitmap& a = *F(f).GetBitmapData(39);
    const Bitmap& g = *F(f).GetBitmapData(96);
    ASSERT_EQ(q.width(), a.width());
    ASSERT_EQ(g.width(), a.width());
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        ASSERT_EQ(q.getPixel32(x, y), a.getPixel32(x, y));
        ASSERT_EQ(g.getPixel32(x, y), a.getPixel32(x, y));
      }
  }
}

TEST_F(Fonts, EachCharacterAdvancesByItsGlyphWidthLessThreeWithItsShadowOneOff) {
  const int f = GraphicObjects::gfx_font1;
  const int wA = F(f).GetWidth('A'), wB = F(f).GetWidth('B');
  Bitmap bd(200, 40, true, 0);
  GraphicObjects::RenderStringAt(bd, f, 10, 5, "AB");
  // stringCharX is left where a next character would go. Each character moves it by its width less
  // 3, the last one included.
  EXPECT_EQ(GraphicObjects::stringCharX, 10 + wA - 3 + wB - 3);
  EXPECT_EQ(GraphicObjects::stringCharBitmapData, F(f).GetBitmapData('B'));
  // Draw "B" alone where the second glyph goes and compare the pictures.
  Bitmap one(200, 40, true, 0);
  // Neighbouring boxes overlap by three columns. Glyphs are copied, so the box of B replaces the
  // end of A there, and the two pictures can be compared pixel for pixel.
  GraphicObjects::RenderStringAt(one, f, 10 + wA - 3, 5, "B");
  const int bx = 10 + wA - 3;
  for (int y = 5; y < 5 + F(f).GetHeight('B'); ++y)
    for (int x = bx; x < bx + wB; ++x) ASSERT_EQ(bd.getPixel32(x, y), one.getPixel32(x, y)) << x << "," << y;
  // The shadow's box reaches one column and one row past the glyph's: on a
  // red page exactly that strip is copied over (with the box's clear gutter).
  Bitmap page(200, 40, true, 0xFFFF0000);
  GraphicObjects::RenderStringAt(page, f, bx, 5, "B");
  const int hB = F(f).GetHeight('B');
  // The shadow's box is moved by (1, 1), so it covers columns bx + 1 to bx + wB and rows 6 to 5 +
  // hB. Row 5 in the last column and column bx in the last row lie outside both boxes and stay
  // red.
  EXPECT_EQ(page.getPixel32(bx + wB, 6), 0u);
  EXPECT_EQ(page.getPixel32(bx + wB, 5), 0xFFFF0000u);
  EXPECT_EQ(page.getPixel32(bx + wB + 1, 6), 0xFFFF0000u);
  EXPECT_EQ(page.getPixel32(bx, 5 + hB), 0xFFFF0000u);
  EXPECT_EQ(page.getPixel32(bx + 1, 5 + hB), 0u);

  // The last argument is added to the advance, so 2 turns the step from width - 3 into width - 1.
  GraphicObjects::RenderStringAt(bd, f, 10, 5, "AB", {}, 2);
  EXPECT_EQ(GraphicObjects::stringCharX, 10 + wA - 1 + wB - 1);
  int calls = 0;
  // With a callback the built-in advance is not applied, and the callback has to move stringCharX
  // itself. Two characters give 10 + 100 + 100 = 210, with no glyph width in it.
  GraphicObjects::RenderStringAt(bd, f, 10, 5, "AB", [&] {
    ++calls;
    GraphicObjects::stringCharX += 100;
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(GraphicObjects::stringCharX, 210);
}

TEST_F(Fonts, AControlCharacterClearsUnderItsEmptyBoxAndAdvances) {
  const int f = GraphicObjects::gfx_font1;
  Bitmap bd(50, 40, true, 0xFFFF0000);
  GraphicObjects::RenderStringAt(bd, f, 10, 10, std::string(1, '\x07'));
  EXPECT_EQ(GraphicObjects::stringCharX, 10 + F(f).GetWidth(7) - 3);
  EXPECT_EQ(bd.getPixel32(10, 10), 0u);  // copied transparent pixels
  EXPECT_EQ(bd.getPixel32(9, 10), 0xFFFF0000u);
  EXPECT_EQ(bd.getPixel32(10 + F(f).GetWidth(7), 11), 0u);    // the shadow's strip
  // The two bytes are 195 and 169, beyond the last code 126. They are skipped without an advance,
  // so stringCharX stays at the start.
  GraphicObjects::RenderStringAt(bd, f, 10, 10, "\xC3\xA9");  // past the table: nothing
  EXPECT_EQ(GraphicObjects::stringCharX, 10);
}

TEST_F(Fonts, MeasuringCoversTheGlyphBoxesWithoutShadowOrSpacing) {
  const int f = GraphicObjects::gfx_font2;
  // An empty string still measures 1 x 1 and not 0 x 0.
  const plat::Rect none = GraphicObjects::GetStringDimensions(f, "");
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.y, 0);
  EXPECT_EQ(none.w, 1);
  EXPECT_EQ(none.h, 1);
  const plat::Rect r = GraphicObjects::GetStringDimensions(f, "Hi!");
  // The last glyph counts with its full width, since nothing follows to overlap it. GetStringWidth
  // below takes the advance off every character, the last included: with spacing 1 that is width -
  // 2 each.
  EXPECT_EQ(r.w, F(f).GetWidth('H') - 3 + F(f).GetWidth('i') - 3 + F(f).GetWidth('!'));
  EXPECT_EQ(r.h, F(f).GetHeight('H'));
  Bitmap bd(1, 1, true, 0);
  EXPECT_EQ(GraphicObjects::GetStringWidth(bd, f, 0, 0, "Hi", {}, 1),
            F(f).GetWidth('H') - 2 + F(f).GetWidth('i') - 2);
  // As with drawing, a callback takes over the advance. This one does nothing, so the width stays
  // 0.
  EXPECT_EQ(GraphicObjects::GetStringWidth(bd, f, 0, 0, "Hi", [] {}), 0);
}

TEST_F(Fonts, TheTextBitmapIsMadeOnceAndPlacedByItsAlignment) {
  GraphicObjects::RenderStringBD(GraphicObjects::gfx_font1, "88");
  ASSERT_TRUE(GraphicObjects::renderStringBD);
  const plat::Bitmap* made = GraphicObjects::renderStringBD.get();
  EXPECT_EQ(made->width(), 300);
  EXPECT_EQ(made->height(), 60);
  EXPECT_FALSE(made->transparent());
  GraphicObjects::RenderStringBD(GraphicObjects::gfx_font1, "7");
  // The second text reuses the same bitmap, so drawing a new text replaces the earlier one for
  // anyone still holding the pointer.
  EXPECT_EQ(GraphicObjects::renderStringBD.get(), made);
  // This rectangle belongs to the latest text, 7, and gives the size used for the alignment.
  const plat::Rect r = GraphicObjects::renderStringRect;
  Bitmap bd(100, 100, false, 0xFF0000FF);
  // Aligned right and bottom, the text box ends at (50, 50) without including it: it starts at 50
  // - w and 50 - h, and the pixel at (50, 50) keeps the blue of the page.
  GraphicObjects::RenderStringBDAt(bd, 50, 50, 0, 0, 0, 2, 2);  // plain copy, right/bottom aligned
  EXPECT_EQ(bd.getPixel32(int(50 - r.w), int(50 - r.h)) >> 24, 255u);
  // The text bitmap is opaque, so its background covers the page as well. The corner is no longer
  // blue even where no glyph has ink.
  EXPECT_NE(bd.getPixel32(int(50 - r.w), int(50 - r.h)), 0xFF0000FFu);
  EXPECT_EQ(bd.getPixel32(50, 50), 0xFF0000FFu);
}

}  // namespace
