// The display-object cache: the registry and its index rules, frame building
// with the bounds rule and the border flag, labels, black removal, and the
// flat draw operations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "frame/DisplayObj.h"
#include "frame/DisplayObjFrame.h"
#include "frame/GraphicObjects.h"
#include "frame/LevelDobjCache.h"
#include "platform/display/Clip.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "platform/test_library_fixture.h"

using namespace torvane;

using fixture::Px;
using plat::Bitmap;

namespace {

// Checks how clips become cached bitmap frames, how the registry finds them and what their draws
// leave in a target bitmap. The small library below has shapes whose bounds and pixels can be
// worked out by hand. The fixture loads it and restarts the registry; most tests then go from a
// name to an index, a DisplayObj and its frames, and read single pixels. The registry is static,
// so the exact indexes hold only when counted from that restart. The last test fills in a frame by
// hand and needs neither library nor registry.
const char* kClips = R"(
  <clip name="box"><frame><rect x="-10.5" y="-20" w="21" h="40" fill="#ff0000"/></frame></clip>
  <clip name="labelled">
    <frame label="start"><rect w="2" h="2" fill="#ffffff"/></frame>
    <frame><rect w="0" h="3" fill="#ffffff"/></frame>
    <frame label="mid"><rect x="1" y="1" w="3" h="2" fill="#ffffff"/></frame>
    <frame label="mid"><rect w="1" h="1" fill="#ffffff"/></frame>
  </clip>
  <clip name="blackish"><frame>
    <rect w="1" h="1" fill="#000000"/><rect x="1" w="1" h="1" fill="#000000" fillalpha="0.5"/>
    <rect x="2" w="1" h="1" fill="#010000"/></frame></clip>
  <clip name="span"><frame><rect x="-10" y="0" w="30" h="1" fill="#00ff00"/></frame></clip>
  <clip name="dotAt10"><frame><rect x="10" y="0" w="1" h="1" fill="#ffffff"/></frame></clip>
  <clip name="clear"><frame><rect w="4" h="4" fill="#ffffff" fillalpha="0"/></frame></clip>
)";

class Cache : public fixture::LibraryTest {
 protected:
  // The library is in place before the registry starts. InitOnce leaves four font entries behind,
  // so the first clip a test asks for gets index 4.
  void SetUp() override {
    fixture::LibraryTest::SetUp();
    UseLibrary(kClips);
    GraphicObjects::InitOnce({});
  }
};

TEST_F(Cache, TheFontsTakeIndexesZeroToThreeAndTheFirstClipFour) {
  EXPECT_EQ(GraphicObjects::gfx_font1, 0);
  EXPECT_EQ(GraphicObjects::gfx_fontblack, 1);
  EXPECT_EQ(GraphicObjects::gfx_font2, 2);
  EXPECT_EQ(GraphicObjects::gfx_font2black, 3);
  ASSERT_EQ(GraphicObjects::nameList.size(), 4u);
  // All four fonts share one name, so a lookup by name can reach only the first; the others need
  // their gfx_ index.
  for (const std::string& n : GraphicObjects::nameList) EXPECT_EQ(n, "Font20");
  EXPECT_EQ(GraphicObjects::GetIndexByName("box"), 4);
  // The lookup itself added "box" as entry 4; the next lookup finds it and adds nothing.
  EXPECT_EQ(GraphicObjects::nextID, 5);
  EXPECT_EQ(GraphicObjects::GetIndexByName("box"), 4);
  EXPECT_EQ(GraphicObjects::GetIndexByName("Font20"), 0);
  bool called = false;
  // The second start drops "box" again: nextID was 5 and is back at 4 by the time the callback
  // runs.
  GraphicObjects::InitOnce([&] {
    called = true;
    EXPECT_EQ(GraphicObjects::nextID, 4);  // within the same call, after the fonts
  });
  EXPECT_TRUE(called);
}

TEST_F(Cache, AddAlwaysAppendsAndLookupsKeepTheFirstEntry) {
  const int first = GraphicObjects::Add("box", 0);
  const int second = GraphicObjects::Add("box", 0);
  EXPECT_EQ(second, first + 1);
  EXPECT_NE(GraphicObjects::GetDisplayObjByIndex(first), GraphicObjects::GetDisplayObjByIndex(second));
  EXPECT_EQ(GraphicObjects::GetIndexByName("box"), first);
  EXPECT_EQ(GraphicObjects::GetDisplayObjByName("box"), GraphicObjects::GetDisplayObjByIndex(first));
  // The third argument is the name the entry is filed under; the picture still comes from the clip
  // "box".
  EXPECT_EQ(GraphicObjects::Add("box", 0, "other"), second + 1);
  EXPECT_EQ(GraphicObjects::nameList.back(), "other");
  // The two lists run in parallel, and nextID is the index the next entry gets, so all three must
  // grow together.
  EXPECT_EQ(GraphicObjects::graphicobjs.size(), GraphicObjects::nameList.size());
  EXPECT_EQ(int(GraphicObjects::graphicobjs.size()), GraphicObjects::nextID);
}

TEST_F(Cache, AMissingNameGivesAnEmptyEntryAgainAtEveryRequest) {
  // Even a failed lookup uses up an index: this one takes 4, which is why the next two give 5 and
  // 6.
  EXPECT_EQ(GraphicObjects::GetDisplayObjByName("nothing"), nullptr);
  EXPECT_EQ(GraphicObjects::nameList.back(), "");
  EXPECT_EQ(GraphicObjects::graphicobjs.back(), nullptr);
  const int a = GraphicObjects::GetIndexByName("nothing");
  const int b = GraphicObjects::GetIndexByName("nothing");
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 6);  // the empty entry is under "", so it is never found
  EXPECT_EQ(GraphicObjects::GetDisplayObjByIndex(a), nullptr);
  // Entries 0 to 6 exist by now, so 7 is the first index past the end.
  for (int bad : {-1, 7, 1000}) EXPECT_EQ(GraphicObjects::GetDisplayObjByIndex(bad), nullptr);
  // Through a bad index a pixel reads as clear and a label as frame 0.
  EXPECT_EQ(GraphicObjects::GetPixelAt(1000, 0, 0, 0), 0u);
  EXPECT_EQ(GraphicObjects::GetFrameIndexLabel(1000, "x"), 0);
  EXPECT_EQ(LevelDobjCache::Add("nothing", 0, 1), nullptr);
}

TEST_F(Cache, FrameBoundsAreFlooredAndCeiledAndTheBorderFlagAddsAPixel) {
  struct Case {
    int flags;
    double xo, yo;
    int w, h;
  };
  // The box runs from -10.5 to 10.5. The offset is floored to -11, but the width is the ceiling of
  // 21, not of the distance from -11. Flag 1 adds a pixel on every side: -12, and 21 + 2 = 23.
  // Flag 2 leaves the bounds alone.
  for (const Case& c : {Case{0, -11, -20, 21, 40}, Case{1, -12, -21, 23, 42}, Case{2, -11, -20, 21, 40}}) {
    const DisplayObj* d = GraphicObjects::GetDisplayObjByIndex(GraphicObjects::Add("box", c.flags));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->GetNumFrames(), 1);
    EXPECT_EQ(d->GetXOffset(0), c.xo) << c.flags;
    EXPECT_EQ(d->GetYOffset(0), c.yo) << c.flags;
    EXPECT_EQ(d->GetWidth(0), c.w) << c.flags;
    EXPECT_EQ(d->GetHeight(0), c.h) << c.flags;
    // The registration point sits at pixel (-xoffset, -yoffset).
    const Bitmap* b = d->GetBitmapData(0);
    // With flags 0 this is column 11 - 10 = 1, the first one the box covers fully; column 0 is
    // only half covered.
    EXPECT_EQ(Px(*b, int(-c.xo) - 10, int(-c.yo) - 20), 0xFFFF0000u);
    EXPECT_EQ(Px(*b, int(-c.xo) + 9, int(-c.yo) + 19), 0xFFFF0000u);
    if (c.flags == 1) {
      EXPECT_EQ(Px(*b, 0, 0), 0u);  // the border stays clear
      EXPECT_EQ(Px(*b, 22, 41), 0u);
    }
    EXPECT_EQ(d->frames[0].sourceRect.w, c.w);
  }
}

TEST_F(Cache, LabelsAndEmptyFrames) {
  DisplayObj* d = GraphicObjects::GetDisplayObjByName("labelled");
  ASSERT_TRUE(d);
  ASSERT_EQ(d->GetNumFrames(), 4);
  // Both "mid" frames keep their label, so three labels stand for two different names.
  ASSERT_EQ(d->labels.size(), 3u);
  EXPECT_EQ(d->GetFrameIndexLabel("start"), 0);
  EXPECT_EQ(d->GetFrameIndexLabel("mid"), 2);  // the first of two
  // An unknown label gives the same 0 as "start"; DoesFrameIndexLabelExist tells the two apart.
  EXPECT_EQ(d->GetFrameIndexLabel("missing"), 0);
  EXPECT_TRUE(d->DoesFrameIndexLabelExist("mid"));
  EXPECT_FALSE(d->DoesFrameIndexLabelExist("missing"));
  EXPECT_EQ(d->GetLabelAtThisFrame(3), "mid");
  EXPECT_EQ(d->GetLabelAtThisFrame(1), "");
  EXPECT_EQ(GraphicObjects::GetFrameIndexLabel(GraphicObjects::GetIndexByName("labelled"), "mid"), 2);
  // Frame 1 has zero width: empty, with its offsets set.
  EXPECT_EQ(d->GetBitmapData(1), nullptr);
  EXPECT_EQ(d->GetWidth(1), 0);
  // With no bitmap the width reads 0, yet the source rectangle is still 1 wide.
  EXPECT_EQ(d->frames[1].sourceRect.w, 1);
  EXPECT_EQ(d->GetXOffset(2), 1);
  EXPECT_EQ(d->GetYOffset(2), 1);
  // The target has one even colour, so a single pixel written by an empty frame or a bad index
  // would show.
  Bitmap bd(8, 8, true, 0xFF123456);
  d->RenderAt(1, bd, 2, 2);
  d->RenderAtRotScaled(1, bd, 2, 2, 2, 1);
  d->RenderAtXFlip(1, bd, 2, 2);
  d->RenderAt(99, bd, 2, 2);
  d->RenderAt(-1, bd, 2, 2);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(Px(bd, x, y), 0xFF123456u);
  EXPECT_EQ(d->GetBitmapData(-1), nullptr);
  EXPECT_FALSE(d->HitTestRotScaled(1, bd, 0, 0));
}

// A name added on demand keeps its frames' offsets and sizes and makes a
// frame's picture when it is taken up, and gives them all back; a frame
// that draws nothing, or none, takes up no picture.
TEST_F(Cache, AnEntryOnDemandMakesAPictureWhenItIsTakenUpAndGivesThemBack) {
  // The mode counts when the name is first added; the plain lookup below returns this same entry,
  // still without pictures.
  DisplayObj* d = GraphicObjects::GetDisplayObjByName("labelled", DisplayObj::Pictures::OnDemand);
  ASSERT_TRUE(d);
  ASSERT_EQ(d->GetNumFrames(), 4);
  EXPECT_EQ(GraphicObjects::GetDisplayObjByName("labelled"), d);  // found, not added again
  for (int32_t f = 0; f < 4; ++f) EXPECT_EQ(d->GetBitmapData(f), nullptr) << f;
  EXPECT_EQ(d->frames[2].sourceRect.w, 3);
  EXPECT_EQ(d->GetXOffset(2), 1);
  // -1 and 4 lie outside the four frames, and frame 1 has zero width.
  for (int32_t f : {-1, 1, 4}) EXPECT_EQ(d->TakeUpPicture(f), nullptr) << f;
  const Bitmap* p = d->TakeUpPicture(2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width(), 3);
  EXPECT_EQ(Px(*p, 0, 0), 0xFFFFFFFFu);
  // Taking up a frame again returns the bitmap already made, so the pointer stays the same until
  // the pictures are given back.
  EXPECT_EQ(d->TakeUpPicture(2), p);
  EXPECT_NE(d->TakeUpPicture(0), nullptr);
  d->GiveBackPictures();
  for (int32_t f = 0; f < 4; ++f) EXPECT_EQ(d->GetBitmapData(f), nullptr) << f;
  // GetWidth goes by the bitmap, so it reads 0 while none is held; sourceRect is where the size
  // can be read at any time.
  EXPECT_EQ(d->GetWidth(2), 0);
  EXPECT_EQ(d->frames[2].sourceRect.w, 3);  // the size stays
}

TEST_F(Cache, OnlySteerColourClipsLoseTheirPureBlack) {
  const DisplayObj* plain = GraphicObjects::GetDisplayObjByIndex(GraphicObjects::Add("blackish", 0));
  // The name an entry is filed under decides, not the clip it is built from: both entries use
  // "blackish".
  const DisplayObj* steer =
      GraphicObjects::GetDisplayObjByIndex(GraphicObjects::Add("blackish", 0, "car_steer_color_1"));
  ASSERT_TRUE(plain && steer);
  EXPECT_EQ(Px(*plain->GetBitmapData(0), 0, 0), 0xFF000000u);
  EXPECT_EQ(Px(*steer->GetBitmapData(0), 0, 0), 0u);
  EXPECT_EQ(Px(*steer->GetBitmapData(0), 1, 0), 0u);  // half-transparent black too
  // One step of red is enough for a pixel to be kept.
  EXPECT_EQ(Px(*steer->GetBitmapData(0), 2, 0), 0xFF010000u);
}

TEST_F(Cache, RenderAtCopiesTheWholeBitmapAndTheMirroredDrawSpansTheOtherSide) {
  DisplayObj* clear = GraphicObjects::GetDisplayObjByName("clear");
  ASSERT_TRUE(clear && clear->GetBitmapData(0));
  Bitmap bd(10, 10, false, 0xFFFF00FF);
  clear->RenderAt(0, bd, 2, 3);
  EXPECT_EQ(Px(bd, 2, 3), 0xFF000000u);  // opaque target: alpha 0 copied as black
  Bitmap tbd(10, 10, true, 0xFFFF00FF);
  clear->RenderAt(0, tbd, 2, 3);
  // The 4 x 4 bitmap at (2, 3) covers columns 2 to 5 and rows 3 to 6, so (5, 6) is its last pixel
  // and (6, 6) lies just outside.
  EXPECT_EQ(Px(tbd, 5, 6), 0u);
  EXPECT_EQ(Px(tbd, 6, 6), 0xFFFF00FFu);

  DisplayObj* span = GraphicObjects::GetDisplayObjByName("span");  // u from -10 to +20
  Bitmap m(60, 1, true, 0);
  // Mirrored about x 30, -10..20 becomes 30 - 20 = 10 up to 30 + 10 = 40, so columns 10 to 39 are
  // lit.
  span->RenderAtXFlip(0, m, 30, 0);
  EXPECT_EQ(Px(m, 9, 0), 0u);
  EXPECT_EQ(Px(m, 10, 0), 0xFF00FF00u);
  EXPECT_EQ(Px(m, 39, 0), 0xFF00FF00u);
  EXPECT_EQ(Px(m, 40, 0), 0u);
}

TEST_F(Cache, TheTurnedAndScaledDrawsPlaceClipPointsByTheirRules) {
  DisplayObj* dot = GraphicObjects::GetDisplayObjByName("dotAt10");  // one pixel at u 10..11
  ASSERT_TRUE(dot);
  struct Case {
    const char* what;
    int ex, ey;  // where the pixel's centre lands (x 20, y 20)
  };
  // Gives the last lit pixel in row order, or (-1, -1) for none. It goes by alpha, so it suits
  // only targets that start out transparent.
  auto lit = [](const Bitmap& b) {
    std::pair<int, int> at{-1, -1};
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x)
        if (b.getPixel32(x, y) >> 24) at = {x, y}, ++n;
    return n > 0 ? at : std::pair<int, int>{-1, -1};
  };
  const double pi = std::numbers::pi;
  {  // s 2, a pi/2: (10, 0) goes to (x, y + 20)
    Bitmap b(60, 60, true, 0);
    // The pixel's centre (10.5, 0.5) doubles to (21, 1), turns to (-1, 21) and lands at (19, 41).
    // It covers about 2 x 2 pixels, hence the ranges.
    dot->RenderAtRotScaled(0, b, 20, 20, 2, pi / 2);
    const auto [x, y] = lit(b);
    EXPECT_TRUE(x >= 18 && x <= 20) << x;
    EXPECT_TRUE(y >= 40 && y <= 41) << y;
  }
  {  // mirrored first, then turned: (10, 0) -> (-10, 0) -> (0, -10)
    Bitmap b(60, 60, true, 0);
    // The order matters: turned first and then mirrored, the pixel would land below y 20 instead
    // of above it.
    dot->RenderAtRotScaled_Xflip(0, b, 20, 20, 1, pi / 2);
    const auto [x, y] = lit(b);
    EXPECT_EQ(x, 19);
    EXPECT_EQ(y, 9);
  }
  {  // scaled about (x - ox, y - oy): (10, 0) at s 2 with ox 5 -> x + 20 + 5
    Bitmap b(60, 60, true, 0);
    // The fixed point is x 20 - 5 = 15. Unscaled, the pixel would be at 30, which is 15 away;
    // doubled that is 30, so it lands at 45.
    dot->RenderAtRotScaledWithOffset(0, b, 20, 20, 2, 0, nullptr, false, 5, 0);
    const auto [x, y] = lit(b);
    EXPECT_TRUE(x == 45 || x == 46) << x;
    EXPECT_TRUE(y == 20 || y == 21) << y;
  }
  {  // additive ignores the colour transform and adds
    Bitmap b(60, 60, false, 0xFF202020);
    plat::ColorTransform black;
    black.rMul = black.gMul = black.bMul = 0;
    // White added to 0x20 is held at 0xFF in each channel; had the black transform counted, the
    // pixel would have stayed 0x20.
    dot->RenderAtRotScaledAdditive(0, b, 20, 20, 1, 0, &black);
    EXPECT_EQ(Px(b, 30, 20), 0xFFFFFFFFu);
    // The same transform does count in the normal draw, which goes one row lower to stay off the
    // first result.
    dot->RenderAtRotScaled(0, b, 20, 21, 1, 0, &black);
    EXPECT_EQ(Px(b, 30, 21), 0xFF000000u);
  }
  {  // the source-rect draw moves the caller's rectangle to (x, y)
    Bitmap b(60, 60, true, 0);
    plat::Rect r{0, 0, 5, 5};
    dot->frames[0].RenderAtRotScaled_SourceRect(b, 20, 20, 1, 0, nullptr, false, r, 0, 0);
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(lit(b).first, -1);  // (30, 20) lies outside the 5 x 5 rectangle
    // The offset 8 moves the pixel from 30 to 22, inside columns 20 to 24. The rectangle is set to
    // (x, y), not shifted by it, so it can be passed in again.
    dot->frames[0].RenderAtRotScaled_SourceRect(b, 20, 20, 1, 0, nullptr, false, r, 8, 0);
    EXPECT_EQ(lit(b).first, 22);
  }
}

TEST_F(Cache, HitTestsNeedOpaquePixelsOnBothSides) {
  DisplayObj* dot = GraphicObjects::GetDisplayObjByName("dotAt10");
  Bitmap other(40, 40, true, 0);
  // Drawn at (5, 5), the dot falls on 5 + 10 = 15, the one opaque pixel here. That pixel is black,
  // so alpha decides and not colour.
  other.setPixel32(15, 5, 0xFF000000);
  EXPECT_TRUE(dot->HitTestRotScaled(0, other, 5, 5));
  EXPECT_FALSE(dot->HitTestRotScaled(0, other, 6, 5));
  // Half-transparent is not enough for a hit, even at the right place.
  other.setPixel32(15, 5, 0x80000000);
  EXPECT_FALSE(dot->HitTestRotScaled(0, other, 5, 5));
}

TEST_F(Cache, TheVectorAndCanvasDrawsUseTheSourceClipAndTheFrameBitmap) {
  DisplayObj* box = GraphicObjects::GetDisplayObjByName("box");
  Bitmap b(60, 60, true, 0);
  box->RenderAtRotScaled_Vector(0, b, 30, 30, 1, 0, nullptr, false, true);
  // The shape spans 19.5 to 40.5. Column 19 has its centre right on the left edge and is filled;
  // column 40 has its centre on the right edge and is not.
  EXPECT_EQ(Px(b, 39, 30), 0xFFFF0000u);  // u -10.5..10.5 mirrored about x 30
  EXPECT_EQ(Px(b, 19, 30), 0xFFFF0000u);
  EXPECT_EQ(Px(b, 40, 30), 0u);
  plat::Graphics g;
  // Here the 21 pixel wide bitmap is placed by its offset, from 30 - 11 = 19 to 40. The target
  // gets its pixels only when g is drawn into it.
  box->RenderAtRotScaled_Graphics(0, g, 30, 30, 1);
  Bitmap c(60, 60, true, 0);
  c.draw(g);
  EXPECT_EQ(Px(c, 20, 11), 0xFFFF0000u);
  EXPECT_EQ(Px(c, 30, 30), 0xFFFF0000u);
  EXPECT_EQ(Px(c, 18, 30), 0u);
  EXPECT_EQ(Px(c, 40, 30), 0u);
}

TEST_F(Cache, RecreateReplacesAnEntryInPlaceAndTheLevelListStartsEmptyEachRace) {
  DisplayObj* before = GraphicObjects::GetDisplayObjByName("box");
  // The first name is the clip to build from, the second the entry to replace: "box" now holds the
  // 30 wide picture of "span".
  const int idx = GraphicObjects::Recreate("span", "box", 0);
  EXPECT_EQ(idx, GraphicObjects::GetIndexByName("box"));
  EXPECT_NE(GraphicObjects::GetDisplayObjByIndex(idx), before);
  EXPECT_EQ(before->GetWidth(0), 21);  // still valid for whoever held it
  EXPECT_EQ(GraphicObjects::GetDisplayObjByIndex(idx)->GetWidth(0), 30);
  int calls = 0;
  const int made = GraphicObjects::Create("span", "made", 1, [&](plat::Clip&) { ++calls; });
  EXPECT_EQ(calls, 1);
  // Flag 1 adds the border: 30 + 2 = 32.
  EXPECT_EQ(GraphicObjects::GetDisplayObjByIndex(made)->GetWidth(0), 32);

  LevelDobjCache::InitOnce();
  int frames = 0;
  DisplayObj* l = LevelDobjCache::Add("labelled", 0, 2, [&](plat::Clip&) { ++frames; });
  ASSERT_TRUE(l);
  // The callback runs once for each frame, the zero-width one included.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(l->GetWidth(2), 6);  // built at scale 2
  EXPECT_EQ(LevelDobjCache::list.size(), 1u);
  LevelDobjCache::InitForLevel();
  EXPECT_TRUE(LevelDobjCache::list.empty());
}

}  // namespace

TEST(DisplayObjFramePlaces, APlaceThatIsNoFiniteNumberDrawsAndHitsNothing) {
  DisplayObjFrame f;
  // Placed at (10, 10) with offset -2, the 4 x 4 white square covers 8 to 11 both ways, so pixel
  // (9, 9) shows whether it was drawn.
  f.bitmapData = std::make_shared<plat::Bitmap>(4, 4, false, 0xFFFFFFFF);
  f.xoffset = -2;
  f.yoffset = -2;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Besides NaN and the infinities, finite places beyond 32 bits must draw nothing, because
  // converting such a double to int is undefined in C++. 2147483647 itself fits, but the right
  // edge does not: 2147483647 - 2 + 4 = 2147483649.
  const struct {
    double x, y;
    bool drawn;
  } cases[] = {
      {10, 10, true},     {nan, 10, false},    {10, INFINITY, false},     {-INFINITY, 10, false},
      {1e300, 10, false}, {10, -1e300, false}, {2147483647.0, 10, false}, {10, -2147483650.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    // The target is opaque all over, so the hit test below depends on the place alone.
    plat::Bitmap bd(32, 32, false, 0xFF000000);
    f.RenderAt(bd, c.x, c.y);
    EXPECT_EQ(bd.getPixel32(9, 9) == 0xFFFFFFFF, c.drawn);
    EXPECT_EQ(f.HitTestRotScaled(bd, c.x, c.y, 1, 0, nullptr, false), c.drawn);
  }
}
