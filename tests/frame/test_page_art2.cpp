// The calendar, result, achievements, garage and smaller pages as the page
// code uses them: every child it looks up, on every frame, of the kind it
// expects; timelines whose frames and labels drive the code; and the places
// the code keeps for itself (the cells' reach, the grid window, the arrows,
// the advert banners, the HUD's corners).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"

namespace {

using plat::Clip;
using plat::Library;
using plat::Rect;

enum class Kind { kClip, kText, kButton, kStrip };

struct Child {
  std::string path;
  Kind kind;
};

struct PageCase {
  const char* clip;
  std::vector<Child> children;
};

const std::vector<PageCase>& Pages() {
  static const std::vector<PageCase> pages = {
      {"LevelScreen",
       {{"btn_back", Kind::kButton},
        {"btn_achievements", Kind::kButton},
        {"btn_upgrade", Kind::kButton},
        {"garageBTN", Kind::kButton},
        {"unlockAll", Kind::kButton},
        {"generic", Kind::kStrip},
        {"monthTitle", Kind::kText}}},
      {"Level_Item",
       {{"tick", Kind::kClip},
        {"gold", Kind::kClip},
        {"locked", Kind::kClip},
        {"newItem", Kind::kClip},
        {"dateNumber", Kind::kText}}},
      {"Screen_LevelComplete",
       {{"inner", Kind::kClip},
        {"inner.race", Kind::kClip},
        {"inner.race.racePos1", Kind::kText},
        {"inner.race.racePos2", Kind::kText},
        {"inner.race.raceTime", Kind::kText},
        {"inner.race.prizeMoney", Kind::kText},
        {"inner.race.hitBonus", Kind::kText},
        {"inner.championship.racePos1", Kind::kText},
        {"inner.championship.racePos2", Kind::kText},
        {"inner.championship.raceTime", Kind::kText},
        {"inner.championship.prizeMoney", Kind::kText},
        {"inner.championship.hitBonus", Kind::kText},
        {"inner.overtaking.overtaken", Kind::kText},
        {"inner.overtaking.raceTime", Kind::kText},
        {"inner.overtaking.prizeMoney", Kind::kText},
        {"inner.overtaking.hitBonus", Kind::kText},
        {"inner.gates.gates", Kind::kText},
        {"inner.gates.prizeMoney", Kind::kText},
        {"inner.grudge.raceTime", Kind::kText},
        {"inner.grudge.prizeMoney", Kind::kText},
        {"inner.grudge.hitBonus", Kind::kText},
        {"inner.MyRoadBlocks.MyRoadBlocks_target", Kind::kText},
        {"inner.MyRoadBlocks.MyRoadBlocksHit", Kind::kText},
        {"inner.MyRoadBlocks.prizeMoney", Kind::kText},
        {"inner.btn_continue", Kind::kButton},
        {"inner.btn_tryagain", Kind::kButton},
        {"inner.btnMore", Kind::kButton},
        {"eventPassPopup.congrats", Kind::kClip},
        {"eventPassPopup.congrats.button_continue", Kind::kButton},
        {"eventPassPopup.congrats.btnMore", Kind::kButton},
        {"eventPassPopup.congrats.textResult", Kind::kText},
        {"sponsorAward.congrats", Kind::kClip},
        {"sponsorAward.congrats.button_continue", Kind::kButton},
        {"sponsorAward.congrats.textPrizeMoney", Kind::kText},
        {"generic", Kind::kStrip}}},
      {"AchievementPopupMC", {{"inner", Kind::kClip}, {"inner.achievementName", Kind::kText}}},
      {"Screen_StatsAndAchievements",
       {{"btn_back", Kind::kButton}, {"generic", Kind::kStrip}, {"tab_achievements", Kind::kClip}}},
      {"upgradesScreen",
       {{"btn_continue", Kind::kButton},
        {"btnCheat", Kind::kButton},
        {"generic", Kind::kStrip},
        {"colour_palette", Kind::kClip},
        {"carAnim.car", Kind::kClip},
        {"carAnim.car.color", Kind::kClip}}},
      {"Screen_LevelFailed",
       {{"btn_MainMenu", Kind::kButton},
        {"btn_Replay", Kind::kButton},
        {"btnMore", Kind::kButton},
        {"adloader", Kind::kClip},
        {"mapMarker", Kind::kClip},
        {"generic", Kind::kStrip}}},
      {"Screen_Stats",
       {{"statsName", Kind::kText}, {"statsNumbers", Kind::kText}, {"btn_continue", Kind::kButton}}},
      {"Screen_GameComplete", {{"buttonContinue", Kind::kClip}}},
      {"Screen_ClearSave", {{"btn_yes", Kind::kButton}, {"btn_no", Kind::kButton}}},
      {"HintPopupMC",
       {{"inner", Kind::kClip},
        {"inner.hint_text", Kind::kText},
        {"inner.buttonOK", Kind::kButton},
        {"inner.buttonNoMore", Kind::kButton}}},
      {"fsecad_mc",
       {{"lngame", Kind::kClip},
        {"telbut", Kind::kClip},
        {"telbut.tteller", Kind::kText},
        {"adsm", Kind::kClip}}},
  };
  return pages;
}

// Children made by numbered names: award slots, swatches, upgrade slots, logos.
std::vector<PageCase> NumberedChildren() {
  PageCase awards{"Screen_StatsAndAchievements", {}};
  PageCase garage{"upgradesScreen", {}};
  auto add = [](PageCase& c, std::string path, Kind kind) { c.children.push_back({std::move(path), kind}); };
  for (int n = 1; n <= 12; ++n) {
    const std::string slot = "tab_achievements.award" + std::to_string(n);
    add(awards, slot, Kind::kClip);
    add(awards, slot + ".textTitle", Kind::kText);
    add(awards, slot + ".per", Kind::kText);
    add(awards, slot + ".medal", Kind::kClip);
  }
  for (int n = 1; n <= 15; ++n) {
    const std::string swatch = "colour_palette.color" + std::to_string(n);
    add(garage, swatch, Kind::kButton);
    add(garage, swatch + ".color", Kind::kClip);
    add(garage, swatch + ".selected", Kind::kClip);
  }
  for (int n = 1; n <= 6; ++n) {
    const std::string slot = "upgrade" + std::to_string(n);
    add(garage, slot + ".buttonUpgrade", Kind::kButton);
    add(garage, slot + ".textCost", Kind::kText);
    add(garage, slot + ".textValue", Kind::kText);
    add(garage, slot + ".powerBar", Kind::kClip);
    add(garage, "carAnim.car.logo" + std::to_string(n), Kind::kClip);
  }
  return {awards, garage};
}

std::string CheckChild(const Clip& page, const Child& c) {
  auto obj = page.find(c.path);
  if (!obj) return c.path + " is missing";
  if (c.kind == Kind::kText) {
    return dynamic_cast<const plat::TextField*>(obj.get()) ? "" : c.path + " is not a text field";
  }
  auto clip = std::dynamic_pointer_cast<Clip>(obj);
  if (!clip) return c.path + " is not a clip";
  if (c.kind == Kind::kButton) {
    auto anim = clip->find<Clip>("buttonAnimation");
    if (!anim) return c.path + " has no buttonAnimation";
    for (const char* label : {"over", "out", "clicked"})
      if (anim->frameOfLabel(label) < 1) return c.path + " lacks the label " + label;
  }
  if (c.kind == Kind::kStrip) {
    for (const char* toggle : {"btn_sfxMute", "btn_musicMute"}) {
      auto t = clip->find<Clip>(toggle);
      if (!t || !t->find<Clip>("buttonAnimation") || !t->find("toggleIcon"))
        return c.path + "." + toggle + " is not a mute toggle";
    }
    if (!clip->find<plat::TextField>("money") || !clip->find<Clip>("money_zz"))
      return c.path + " lacks money or money_zz";
  }
  return "";
}

void ExpectChildrenOnEveryFrame(const PageCase& c) {
  auto page = Library::MakeClip(c.clip);
  ASSERT_TRUE(page) << c.clip << " is missing";
  for (int f = 1; f <= page->totalFrames(); ++f) {
    page->gotoAndStop(f);
    for (const Child& child : c.children) {
      const std::string problem = CheckChild(*page, child);
      EXPECT_EQ(problem, "") << c.clip << " frame " << f;
    }
  }
}

TEST(PageArt2, EveryChildTheCodeLooksUpIsThereOnEveryFrame) {
  for (const PageCase& c : Pages()) ExpectChildrenOnEveryFrame(c);
  for (const PageCase& c : NumberedChildren()) ExpectChildrenOnEveryFrame(c);
  for (const std::string& p : Library::Problems())
    if (p.find("pages/") != std::string::npos) ADD_FAILURE() << p;
}

bool Inside(const Rect& r, const Rect& box) {
  return r.x >= box.x - 0.01 && r.y >= box.y - 0.01 && r.right() <= box.right() + 0.01 &&
         r.bottom() <= box.bottom() + 0.01;
}
bool Meets(const Rect& a, const Rect& b) { return !a.intersected(b).empty(); }

TEST(PageArt2, PagesFillTheStageFromTheTopLeft) {
  const Rect stage{0, 0, 800, 480};
  for (const char* name :
       {"LevelScreen", "Screen_LevelComplete", "Screen_StatsAndAchievements", "upgradesScreen",
        "Screen_LevelFailed", "Screen_Stats", "Screen_GameComplete", "Screen_ClearSave", "fsecad_mc"}) {
    auto page = Library::MakeClip(name);
    ASSERT_TRUE(page) << name;
    const Rect b = page->bounds(page.get());
    EXPECT_TRUE(Inside(b, stage) && b.w > 799 && b.h > 479)
        << name << " spans " << b.x << ", " << b.y << ", " << b.w << " x " << b.h;
  }
}

// What the code puts on a page at run time, and what must stay clear of art.
TEST(PageArt2, ControlsKeepClearOfBannersGridAndArrows) {
  struct Keep {
    const char* clip;
    Rect clear;
  } keeps[] = {
      {"LevelScreen", {420, 70, 350, 350}},
      {"LevelScreen", {45, 59, 360, 370}},
      {"LevelScreen", {11, 170, 50, 135}},
      {"Screen_LevelComplete", {438, 106, 300, 300}},
      {"Screen_StatsAndAchievements", {340, 83, 350, 350}},
      {"upgradesScreen", {15, 120, 300, 300}},
  };
  for (const Keep& k : keeps) {
    auto page = Library::MakeClip(k.clip);
    ASSERT_TRUE(page) << k.clip;
    for (const PageCase& c : Pages()) {
      if (std::string_view(c.clip) != k.clip) continue;
      for (const Child& child : c.children) {
        if (child.kind != Kind::kButton && child.kind != Kind::kText && child.kind != Kind::kStrip) continue;
        auto obj = page->find(child.path);
        if (!obj || !obj->visible) continue;
        const Rect b = obj->bounds(page.get());
        EXPECT_FALSE(Meets(b, k.clear))
            << k.clip << "." << child.path << " reaches into " << k.clear.x << ", " << k.clear.y << " ("
            << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
      }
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

TEST(PageArt2, HintPopupOpensOnItsLabelAndStops) {
  auto hint = Library::MakeClip("HintPopupMC");
  ASSERT_TRUE(hint);
  ASSERT_TRUE(hint->gotoAndPlay("on"));
  for (int i = 0; i < 30 && hint->playing(); ++i) hint->advance();
  EXPECT_FALSE(hint->playing());
}

TEST(PageArt2, GameCompleteButtonHasUpOverAndDown) {
  auto page = Library::MakeClip("Screen_GameComplete");
  ASSERT_TRUE(page);
  auto button = page->find<Clip>("buttonContinue");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->totalFrames(), 3);
}

// The code scales each bar by level / 10 from its left edge.
TEST(PageArt2, GaragePowerBarsGrowFromTheirLeftEdge) {
  auto garage = Library::MakeClip("upgradesScreen");
  ASSERT_TRUE(garage);
  for (int n = 1; n <= 6; ++n) {
    auto bar = garage->find("upgrade" + std::to_string(n) + ".powerBar");
    ASSERT_TRUE(bar);
    bar->scaleX = 1;
    const Rect full = bar->bounds(bar.get());
    EXPECT_NEAR(full.x, 0, 0.01) << n;
    EXPECT_GT(full.w, 50) << n;
  }
}

TEST(PageArt2, AdvertBannerClipIsEmpty) {
  auto banner = Library::MakeClip("adsfs_22");
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->bounds(banner.get()).empty());
}

}  // namespace
