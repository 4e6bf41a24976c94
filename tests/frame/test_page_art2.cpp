// The calendar, result, achievements, garage and smaller pages where the page
// code and the platform keep places for themselves: the cells' reach in the
// grid, the grid window, the scroll arrows, the advert banners and the HUD's
// readouts; and the timelines the code plays. Children, frames and labels are
// in the table of test_page_art.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Library.h"

namespace {

using plat::Clip;
using plat::Library;
using plat::Rect;

bool Inside(const Rect& r, const Rect& box) {
  return r.x >= box.x - 0.01 && r.y >= box.y - 0.01 && r.right() <= box.right() + 0.01 &&
         r.bottom() <= box.bottom() + 0.01;
}
bool Meets(const Rect& a, const Rect& b) { return !a.intersected(b).empty(); }

// What the code puts on a page at run time, and what must stay clear of art.
TEST(PageArt2, ControlsKeepClearOfBannersGridAndArrows) {
  const std::vector<std::string> calendar = {"btn_back",  "btn_achievements", "btn_upgrade", "garageBTN",
                                             "unlockAll", "generic",          "monthTitle"};
  const std::vector<std::string> result = {
      "inner.btn_continue", "inner.btn_tryagain", "inner.btnMore", "generic",      "inner.race",
      "inner.championship", "inner.overtaking",   "inner.gates",   "inner.grudge", "inner.MyRoadBlocks"};
  std::vector<std::string> awards = {"btn_back", "generic"};
  for (int n = 1; n <= 12; ++n) awards.push_back("tab_achievements.award" + std::to_string(n));
  std::vector<std::string> garage = {"btn_continue", "btnCheat", "generic", "colour_palette", "carAnim.car"};
  for (int n = 1; n <= 6; ++n) garage.push_back("upgrade" + std::to_string(n));
  struct Keep {
    const char* clip;
    Rect clear;
    const std::vector<std::string>& controls;
  } keeps[] = {
      {"LevelScreen", {420, 70, 350, 350}, calendar},  // the banner
      {"LevelScreen", {45, 59, 360, 370}, calendar},   // the grid window
      {"LevelScreen", {11, 170, 50, 135}, calendar},   // the arrows
      {"Screen_LevelComplete", {438, 106, 300, 300}, result},
      {"Screen_StatsAndAchievements", {340, 83, 350, 350}, awards},
      {"upgradesScreen", {15, 120, 300, 300}, garage},
  };
  for (const Keep& k : keeps) {
    auto page = Library::MakeClip(k.clip);
    ASSERT_TRUE(page) << k.clip;
    for (const std::string& path : k.controls) {
      auto obj = page->find(path);
      ASSERT_TRUE(obj) << k.clip << "." << path;
      const Rect b = obj->bounds(page.get());
      EXPECT_FALSE(Meets(b, k.clear))
          << k.clip << "." << path << " reaches into " << k.clear.x << ", " << k.clear.y << " (" << b.x
          << ", " << b.y << ", " << b.w << " x " << b.h << ")";
    }
  }
}

TEST(PageArt2, CalendarCellStaysInsideItsColumnAtEveryMark) {
  auto cell = Library::MakeClip("Level_Item");
  ASSERT_TRUE(cell);
  // The lock shows by default; the page shows the others as the day asks.
  EXPECT_TRUE(cell->find("locked")->visible);
  for (const char* mark : {"gold", "newItem"}) cell->find(mark)->visible = true;
  auto tick = cell->find<Clip>("tick");
  ASSERT_EQ(tick->totalFrames(), 5);
  for (int f = 1; f <= 5; ++f) {
    tick->gotoAndStop(f);
    const Rect b = cell->bounds(cell.get());
    EXPECT_TRUE(Inside(b, Rect{-28, 0, 101, 78}))
        << "kind frame " << f << ": " << b.x << ", " << b.y << ", " << b.w << " x " << b.h;
  }
}

TEST(PageArt2, ScrollArrowsAreDrawnForFiftyByFifty) {
  for (const char* name : {"arrow_up", "arrow_down"}) {
    auto arrow = Library::MakeClip(name);
    ASSERT_TRUE(arrow) << name;
    const Rect b = arrow->bounds(arrow.get());
    EXPECT_NEAR(b.w, 50, 0.5) << name;
    EXPECT_NEAR(b.h, 50, 0.5) << name;
  }
}

// "on" brings the banner in and stops; "off" takes it out of sight and stops
// within the 11 ticks the code waits before it removes the clip.
TEST(PageArt2, AchievementPopupSlidesInAndOutWithinItsTicks) {
  auto popup = Library::MakeClip("AchievementPopupMC");
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->gotoAndPlay("on"));
  int ticks = 0;
  while (popup->playing() && ticks < 60) {
    popup->advance();
    ++ticks;
  }
  EXPECT_FALSE(popup->playing());
  const Rect shown = popup->bounds(popup.get());
  EXPECT_TRUE(Inside(shown, Rect{0, 0, 800, 480}));
  // Clear of the minimap the race draws at the top right.
  EXPECT_LE(shown.right(), 600);
  // Clear of the HUD's lasting readouts and buttons.
  if (auto hud = Library::MakeClip("hud")) {
    for (const char* name :
         {"time", "time2", "time3", "speedoA", "speedoC", "position", "lapholder", "race", "btn_pause",
          "btn_sfxMute", "btn_musicMute", "b_left", "b_right", "b_go", "b_stop", "b_super", "turbometer"}) {
      auto child = hud->find(name);
      ASSERT_TRUE(child) << name;
      EXPECT_FALSE(Meets(shown, child->bounds(hud.get()))) << "the pop-up covers the HUD's " << name;
    }
  }
  ASSERT_TRUE(popup->gotoAndPlay("off"));
  ticks = 0;
  while (popup->playing() && ticks < 60) {
    popup->advance();
    ++ticks;
  }
  EXPECT_LE(ticks, 11);
  EXPECT_LE(popup->bounds(popup.get()).bottom(), 0);
}

TEST(PageArt2, HintPopupAndSaveNoticeOpenOnTheirLabelAndStop) {
  for (const char* name : {"HintPopupMC", "SaveNotice"}) {
    auto popup = Library::MakeClip(name);
    ASSERT_TRUE(popup) << name;
    ASSERT_TRUE(popup->gotoAndPlay("on")) << name;
    for (int i = 0; i < 30 && popup->playing(); ++i) popup->advance();
    EXPECT_FALSE(popup->playing()) << name;
  }
}

// The save notice's card, OK and texts stay inside the stage at every frame
// of its pop-in, and the texts keep clear of OK.
TEST(PageArt2, SaveNoticeStaysOnTheStageAndItsTextsClearOfOk) {
  auto notice = Library::MakeClip("SaveNotice");
  ASSERT_TRUE(notice);
  for (int f = 1; f <= notice->totalFrames(); ++f) {
    notice->gotoAndStop(f);
    const Rect stage{0, 0, 800, 480};
    const Rect ok = notice->find("inner.btn_ok")->bounds(notice.get());
    for (const char* path : {"inner", "inner.btn_ok"})
      EXPECT_TRUE(Inside(notice->find(path)->bounds(notice.get()), stage)) << path << " frame " << f;
    for (const char* path : {"inner.textMessage", "inner.textFile"})
      EXPECT_FALSE(Meets(notice->find(path)->bounds(notice.get()), ok)) << path << " frame " << f;
  }
}

TEST(PageArt2, AdvertBannerClipIsEmpty) {
  auto banner = Library::MakeClip("adsfs_22");
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->bounds(banner.get()).empty());
}

}  // namespace
