// The achievements page and the garage on the game's own art: what each
// award slot, swatch and upgrade slot shows, and what each control changes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/CarData.h"
#include "career/CarInfo.h"
#include "career/GameVars.h"
#include "career/LevelItemInfos.h"
#include "career/SaveData.h"
#include "career/Stats.h"
#include "pages/Achievements.h"
#include "pages/BasePage_Manger.h"
#include "pages/Kiv_Achievements.h"
#include "pages/Kiv_Shop.h"
#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "platform/display/TextField.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/InputEvent.h"
#include "platform/services/CrossPromotion.h"
#include "race/Game.h"
#include "race/Main.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

// The largest int32_t value, which is also where the garage stops adding cash.
constexpr int32_t kMax = 2147483647;
// The time stats count ticks, so seconds are multiplied by this before they are added: 3599 s goes
// in as 107970.
constexpr int32_t kSecond = 30;  // ticks

// Fires the click straight at the object, with no pointer position and no host tick. Tap, in the
// base fixture, goes through the host's input instead.
void Click(plat::DisplayObject& obj) {
  plat::Event e;
  e.type = plat::EventType::Click;
  e.target = &obj;
  obj.fire(e, &obj);
}

std::string Award(int n, const char* child = nullptr) {
  std::string path = "tab_achievements.award" + std::to_string(n);
  return child ? path + "." + child : path;
}
// Takes the zero-based index used by upgradeLevels, while the names on the stage count from one:
// Slot(0, "textCost") is "upgrade1.textCost".
std::string Slot(int i, const char* child) { return "upgrade" + std::to_string(i + 1) + "." + child; }
// Takes the one-based number on the stage, one above the car's colorIndex: swatch 15 sets
// colorIndex 14.
std::string Swatch(int n, const char* child = nullptr) {
  std::string path = "colour_palette.color" + std::to_string(n);
  return child ? path + "." + child : path;
}

// Each test starts and ends with no page open and a fresh race state. The game itself lives on for
// the whole suite, so whatever else a test changes in static state it must put back itself.
class GaragePages : public LoggedRace {
 protected:
  void SetUp() override {
    LoggedRace::SetUp();
    ClearPages();
  }
  // The page goes first, while the log capture and the race state it ran with are still in place;
  // the base class then drops both.
  void TearDown() override {
    ClearPages();
    LoggedRace::TearDown();
  }
  // Changes page at once, with no ticks to wait for. The reference belongs to currentScreen, so it
  // is good only until the next page change.
  template <class Page>
  Page& Open(const char* name, const char* returnName = "") {
    BasePage_Manger::StartTransitionImmediate(name, {}, returnName);
    auto* page = dynamic_cast<Page*>(BasePage_Manger::currentScreen.get());
    EXPECT_NE(page, nullptr) << name;
    return *page;
  }
  // Follows a dotted path down from the page's titleMC. A missing object fails the test here and
  // comes back null, which the helpers below check before use.
  static plat::ObjPtr Find(const std::string& path) {
    const auto& page = BasePage_Manger::currentScreen;
    plat::ObjPtr o = page && page->titleMC ? page->titleMC->find(path) : nullptr;
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  static std::string Text(const std::string& path) {
    auto t = std::dynamic_pointer_cast<plat::TextField>(Find(path));
    return t ? t->text() : "<none>";
  }
  // Reads the object's own flag only; a hidden parent does not count.
  static bool Shown(const std::string& path) {
    plat::ObjPtr o = Find(path);
    return o && o->visible;
  }
  // Any filter at all counts as grey; its values are not looked at.
  static bool Grey(const std::string& path) {
    plat::ObjPtr o = Find(path);
    return o && o->filter.has_value();
  }
  static void Press(const std::string& path) {
    if (plat::ObjPtr o = Find(path)) Click(*o);
  }
  static CarInfo& Car() { return *CarData::GetPlayerInfo(); }
};

// --- the achievements page ---

TEST_F(GaragePages, AwardSlotsShowNamesMedalsAndProgressInTheirUnits) {
  // medal1 is true while the award is still to be earned: the slot's "medal" child shows until
  // then and hides once the award is won.
  struct Case {
    const char* what;
    int32_t playSeconds;
    const char* slot1;
    bool medal1;
  };
  const Case cases[] = {
      {"one second short of an hour", 3599, "59/60", true},
      {"an hour, earned by the test pass", 3600, "60/60", false},
      {"two hours: progress is not capped", 7200, "120/60", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stats::Add adds to what is there, so without the reset each case would count on from the one
    // before.
    racefixture::ResetRaceState();
    Stats::Add("Total Time Played", c.playSeconds * kSecond);
    // One second short of six minutes, to show the rounding: 359 / 60 gives 5. The draft time
    // below is one second past its goal of 240.
    Stats::Add("Total Boost Time", 359 * kSecond);
    Stats::Add("Total Draft Time", 241 * kSecond);
    Stats::Add("Total MyRoadBlocks Hit", 12);
    // Has to run before the page opens, so that the slots are filled from awards already judged.
    Achievements::TestAll();
    Open<Kiv_Achievements>("achievements", "title");
    EXPECT_EQ(Text(Award(1, "textTitle")), "Played 60 minutes");
    EXPECT_EQ(Text(Award(1, "per")), c.slot1);
    EXPECT_EQ(Shown(Award(1, "medal")), c.medal1);
    EXPECT_EQ(Text(Award(4, "per")), "5/6");      // boost in minutes, rounded down
    EXPECT_EQ(Text(Award(5, "per")), "241/240");  // draft in seconds, earned
    EXPECT_FALSE(Shown(Award(5, "medal")));
    EXPECT_EQ(Text(Award(6, "per")), "12/800");  // the hitter days' cones
    EXPECT_EQ(Text(Award(12, "textTitle")), "Have $10,000");
    EXPECT_EQ(Text(Award(12, "per")), "0/10000");
    for (int n = 1; n <= 12; ++n) {
      SCOPED_TRACE(n);
      EXPECT_TRUE(Shown(Award(n)));
      // Slot 1 depends on the case and slot 5 is earned in all of them; both are checked above.
      // The other ten stay unearned, so their medals show.
      if (n != 1 && n != 5) {
        EXPECT_TRUE(Shown(Award(n, "medal")));
      }
      auto slot = std::dynamic_pointer_cast<plat::Clip>(Find(Award(n)));
      ASSERT_NE(slot, nullptr);
      // With mouseChildren off, a click on the text or the medal counts as a click on the slot
      // itself.
      EXPECT_FALSE(slot->mouseChildren);
      EXPECT_TRUE(slot->useHandCursor);
    }
  }
}

TEST_F(GaragePages, AShorterListLeavesTheRestOfTheSlotsHidden) {
  // The list is static and shared by the suite. It is put back right after the page opens, so the
  // checks below also show that the slots were set at opening.
  const std::vector<Achievement> saved = Achievements::list;
  Achievements::list.resize(5);
  Open<Kiv_Achievements>("achievements", "title");
  Achievements::list = saved;
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(Shown(Award(n)), n <= 5) << n;
}

TEST_F(GaragePages, BackReturnsToThePageThatOpenedTheAchievements) {
  LevelItemInfos::GetDayByDate(0, 1)->played = true;  // the calendar starts no day by itself
  for (const char* from : {"title", "levelselect"}) {
    SCOPED_TRACE(from);
    Open<Kiv_Achievements>("achievements", from);
    EXPECT_TRUE(plat::CrossPromotion::BannerShown());
    Press("btn_back");
    // The press only asks for the change, which is logged at once; Settle then runs the ticks that
    // bring the page in.
    EXPECT_EQ(BasePage_Manger::changeLog.back(), from);
    Settle();
    EXPECT_EQ(BasePage_Manger::CurrentName(), from);
    BasePage_Manger::StartTransitionImmediate(std::nullopt, [] {});
  }
}

TEST_F(GaragePages, ClickingTheAwardsOnlyPlaysTheClick) {
  Open<Kiv_Achievements>("achievements", "title");
  // Counted after Open, so that only a change caused by the presses can alter it.
  const size_t changes = BasePage_Manger::changeLog.size();
  Press("tab_achievements");
  Press(Award(3));
  EXPECT_EQ(BasePage_Manger::changeLog.size(), changes);
  EXPECT_EQ(BasePage_Manger::CurrentName(), "achievements");
}

// --- the garage ---

TEST_F(GaragePages, EachUpgradeSlotShowsItsLevelPriceAndWhetherTheCashReaches) {
  struct Case {
    const char* what;
    int32_t level, cash;
    bool owned, button, grey;
    const char* cost;
    const char* value;
    double bar;
  };
  // The prices fit 100 * (n * n + 3 * n + 1) for level n: level 3 gives 100 * 19 = 1900. A button
  // is grey only when it shows and the cash is below the price, so 99 is grey and 100 is not.
  // Where the button is hidden the price text is hidden too, but still filled in.
  const Case cases[] = {
      {"level 0, 99 cash", 0, 99, true, true, true, "$100", "0%", 0.0},
      {"level 0, exactly the price", 0, 100, true, true, false, "$100", "0%", 0.0},
      {"level 3", 3, 100000, true, true, false, "$1900", "30%", 0.3},
      {"level 9, no cash", 9, 0, true, true, true, "$10900", "90%", 0.9},
      {"level 9, one short", 9, 10899, true, true, true, "$10900", "90%", 0.9},
      {"level 10: no button, no price", 10, kMax, true, false, false, "$13100", "100%", 1.0},
      {"a car not owned", 2, kMax, false, false, false, "$1100", "20%", 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    racefixture::ResetRaceState();
    Car().upgradeLevels.fill(c.level);
    Car().owned = c.owned;
    Game::cash = c.cash;
    Open<Kiv_Shop>("shop");
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Shown(Slot(i, "buttonUpgrade")), c.button);
      EXPECT_EQ(Grey(Slot(i, "buttonUpgrade")), c.grey);
      EXPECT_EQ(Shown(Slot(i, "textCost")), c.button);
      EXPECT_EQ(Text(Slot(i, "textCost")), c.cost);
      EXPECT_EQ(Text(Slot(i, "textValue")), c.value);
      EXPECT_DOUBLE_EQ(Find(Slot(i, "powerBar"))->scaleX, c.bar);
    }
    EXPECT_TRUE(Shown("generic.money"));
    EXPECT_EQ(Text("generic.money"), std::to_string(c.cash));
  }
}

TEST_F(GaragePages, AnUpgradePaysItsPriceAndAShortPurseOrTheTopLevelBuysNothing) {
  Game::cash = 150;
  Open<Kiv_Shop>("shop");
  Press(Slot(0, "buttonUpgrade"));
  EXPECT_EQ(Game::cash, 50);
  EXPECT_EQ(Car().upgradeLevels[0], 1);
  EXPECT_EQ(Text(Slot(0, "textCost")), "$500");
  EXPECT_EQ(Text(Slot(0, "textValue")), "10%");
  EXPECT_DOUBLE_EQ(Find(Slot(0, "powerBar"))->scaleX, 0.1);
  EXPECT_EQ(Text("generic.money"), "50");
  // One purchase has to refresh all six slots: the other five still cost 100, which 150 covered
  // and 50 does not.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Grey(Slot(i, "buttonUpgrade"))) << i;  // 50 buys nothing
  Press(Slot(0, "buttonUpgrade"));
  Press(Slot(1, "buttonUpgrade"));
  EXPECT_EQ(Game::cash, 50);
  EXPECT_EQ(Car().upgradeLevels[0], 1);
  EXPECT_EQ(Car().upgradeLevels[1], 0);

  // Each slot buys its own upgrade.
  Game::cash = 100000;
  // The page is still the one drawn at 50 cash, so the press must go by the cash of the moment and
  // not by the grey set earlier.
  Press(Slot(4, "buttonUpgrade"));
  EXPECT_EQ(Car().upgradeLevels, (std::array<int32_t, 6>{1, 0, 0, 0, 1, 0}));
  EXPECT_EQ(Game::cash, 99900);

  // The top level takes nothing, even when pressed from code.
  Car().upgradeLevels[2] = 10;
  // Called directly because the button is hidden at level 10. The cash would cover the 13100, so
  // only the level can stop the purchase.
  Open<Kiv_Shop>("shop").UpgradePressed(2);
  EXPECT_EQ(Car().upgradeLevels[2], 10);
  EXPECT_EQ(Game::cash, 99900);

  // A car not owned buys nothing.
  Car().owned = false;
  // Level 0 costs 100 and the cash is 99900, so only the missing ownership can stop this one.
  Open<Kiv_Shop>("shop").UpgradePressed(1);
  EXPECT_EQ(Car().upgradeLevels[1], 0);
  EXPECT_EQ(Game::cash, 99900);
}

TEST_F(GaragePages, TheCashButtonAddsStopsAtTheLimitAndLiftsTheGrey) {
  const struct {
    // The second case lands exactly on the limit; the third has room for 5 of the 99999 and must
    // stop there.
    int32_t before, after;
  } cases[] = {{0, 99999}, {kMax - 99999, kMax}, {kMax - 5, kMax}, {kMax, kMax}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    racefixture::ResetRaceState();
    // Emptied for each case, or the line logged by an earlier press would satisfy the check.
    log.clear();
    Game::cash = c.before;
    Open<Kiv_Shop>("shop");
    Press("btnCheat");
    EXPECT_EQ(Game::cash, c.after);
    EXPECT_EQ(Text("generic.money"), std::to_string(c.after));
    EXPECT_TRUE(Logged("More moolah for me!"));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Grey(Slot(i, "buttonUpgrade"))) << i;
  }
  // Many presses never wrap.
  Game::cash = kMax - 3 * 99999 + 1;
  // Two presses reach kMax - 99998, the third would pass the limit by one, and the last two start
  // at the limit.
  Kiv_Shop& page = Open<Kiv_Shop>("shop");
  for (int i = 0; i < 5; ++i) page.buttonCheatPressed();
  EXPECT_EQ(Game::cash, kMax);
}

TEST_F(GaragePages, ASwatchPaintsTheCarAndMovesTheMark) {
  Open<Kiv_Shop>("shop");
  const int32_t start = Car().colorIndex;
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(Shown(Swatch(n, "selected")), n == start + 1) << n;
  for (int n : {1, 8, 15}) {  // each swatch wears its own colour
    const auto rgb = GameVars::GetColorRGBArrayByIndex(n - 1);
    // The offsets assume white art: a channel of 200 has offset -55, and 255 - 55 gives 200 again.
    const plat::ColorTransform& ct = Find(Swatch(n, "color"))->colorTransform;
    EXPECT_EQ(ct.rMul, 1);
    EXPECT_EQ(ct.rOff, rgb[0] - 255) << n;
    EXPECT_EQ(ct.gOff, rgb[1] - 255) << n;
    EXPECT_EQ(ct.bOff, rgb[2] - 255) << n;
  }
  Press(Swatch(15));
  EXPECT_EQ(Car().colorIndex, 14);
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(Shown(Swatch(n, "selected")), n == 15) << n;
  const auto rgb = GameVars::GetColorRGBArrayByIndex(14);
  // The car on the open page must take the new paint at once, without the page being opened again.
  const plat::ColorTransform& ct = Find("carAnim.car.color")->colorTransform;
  EXPECT_EQ(ct.rOff, rgb[0] - 255);
  EXPECT_EQ(ct.gOff, rgb[1] - 255);
  EXPECT_EQ(ct.bOff, rgb[2] - 255);
  EXPECT_EQ(Game::cash, 0);  // paint is free

  Car().colorIndex = 15;  // the colour without a swatch
  Open<Kiv_Shop>("shop");
  for (int n = 1; n <= 15; ++n) EXPECT_FALSE(Shown(Swatch(n, "selected"))) << n;
}

TEST_F(GaragePages, OnlyTheCarSponsorsLogoShows) {
  // Sponsor 0 matches no logo, so all six must be hidden then.
  for (int32_t s = 0; s <= 6; ++s) {
    SCOPED_TRACE(s);
    Car().currentSponsor = s;
    Open<Kiv_Shop>("shop");
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Shown("carAnim.car.logo" + std::to_string(n)), n == s) << n;
  }
}

TEST_F(GaragePages, ContinueSavesAndOpensTheCalendarLeavingOtherwiseKeepsNothing) {
  SaveData::Save();  // a new career in the slot
  Game::cash = 1000;
  Open<Kiv_Shop>("shop");
  Press(Slot(0, "buttonUpgrade"));
  Press(Swatch(4));
  BasePage_Manger::StartTransitionImmediate(std::nullopt, [] {});  // left without continue
  // Wipes the state in memory, so that what is read after Load can only come from the save slot.
  racefixture::ResetRaceState();
  SaveData::Load();
  EXPECT_EQ(Car().upgradeLevels[0], 0);
  EXPECT_EQ(Game::cash, 0);

  Game::cash = 1000;
  Open<Kiv_Shop>("shop");
  Press(Slot(0, "buttonUpgrade"));
  Press(Swatch(4));
  const int32_t saves = SaveData::saveCount;
  Press("btn_continue");
  // Exactly one save, made by the press itself before any tick has run the page change.
  EXPECT_EQ(SaveData::saveCount, saves + 1);
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "levelselect");
  racefixture::ResetRaceState();
  SaveData::Load();
  EXPECT_EQ(Car().upgradeLevels[0], 1);
  EXPECT_EQ(Car().colorIndex, 3);
  EXPECT_EQ(Game::cash, 900);
}

TEST_F(GaragePages, ContinueWithACarNotOwnedStaysAndSavesNothing) {
  Car().owned = false;
  Open<Kiv_Shop>("shop");
  const int32_t saves = SaveData::saveCount;
  const size_t changes = BasePage_Manger::changeLog.size();
  Press("btn_continue");
  EXPECT_EQ(SaveData::saveCount, saves);
  EXPECT_EQ(BasePage_Manger::changeLog.size(), changes);
}

TEST_F(GaragePages, TheGarageCompletesItsPageChangeOnceAndLeavesNoBanner) {
  BasePage_Manger::StartTransition("shop");
  // Settle gives up after 100 ticks, so the next line also catches a change that never ends.
  Settle();
  ASSERT_EQ(BasePage_Manger::CurrentName(), "shop");
  EXPECT_TRUE(plat::CrossPromotion::BannerShown());
  EXPECT_EQ(BasePage_Manger::currentScreen->titleMC->currentFrame(), 1);
  // The callback must be gone once the change is complete, or it could run a second time.
  EXPECT_FALSE(BasePage_Manger::currentScreen->onTransitionCompleteFunction);
  BasePage_Manger::StartTransitionImmediate(std::nullopt, [] {});
  EXPECT_FALSE(plat::CrossPromotion::BannerShown());
  EXPECT_EQ(BasePage_Manger::genericMC, nullptr);
}

TEST_F(GaragePages, TapsReachTheUpgradeButtonsAndSwatchesOverTheEmptyBars) {
  // At level 0 every power bar is scaled to nothing; it must not take the taps.
  Game::cash = 1000;
  BasePage_Manger::StartTransitionImmediate("shop");
  // Unlike Press, a tap gives only a position, so whatever lies on top at the button's centre
  // would receive it.
  Tap(*Find(Slot(0, "buttonUpgrade")));
  EXPECT_EQ(Car().upgradeLevels[0], 1);
  EXPECT_EQ(Game::cash, 900);
  Tap(*Find(Slot(5, "buttonUpgrade")));
  EXPECT_EQ(Car().upgradeLevels[5], 1);
  Tap(*Find(Swatch(15)));
  EXPECT_EQ(Car().colorIndex, 14);
  LevelItemInfos::GetDayByDate(0, 1)->played = true;  // the calendar starts no day by itself
  Tap(*Find("btn_continue"));
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "levelselect");
}

}  // namespace
