// What no button reaches, behaving as asked for by name: the advert
// countdown and banner clips, the hint pop-ups, and the failure,
// statistics, game-complete and clear-data pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfos.h"
#include "career/SaveData.h"
#include "career/Stats.h"
#include "pages/BasePage_Manger.h"
#include "pages/HintPopups.h"
#include "pages/Kiv_LevelFailedScreen.h"
#include "pages/fsecad_mc.h"
#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/host/Timer.h"
#include "platform/services/AdvertService.h"
#include "race/Game.h"
#include "race/Main.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

// Delivers an event directly to one object, which is both its target and the object it is fired
// on. No pointer position is involved, so a button can be pressed wherever it lies.
void Fire(plat::DisplayObject& obj, plat::EventType type) {
  plat::Event e;
  e.type = type;
  e.target = &obj;
  obj.fire(e, &obj);
}

// Every calendar day in order.
std::vector<LevelItemInfoPart*> Days() {
  // The pointers are borrowed from LevelItemInfos::list and hold only while that list keeps its
  // days. Groups are walked in order, so index 0 is the first day of the first group.
  std::vector<LevelItemInfoPart*> out;
  for (const auto& g : LevelItemInfos::list) {
    for (const auto& d : g->days) out.push_back(d.get());
  }
  return out;
}

// Splits text at newlines. A newline at the end adds no empty line, so "a\nb\n" gives two entries,
// and empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Gives each test a reset race, a freshly initialised page manager, a cleared stage and an empty
// log. The pages, hints and statistics are shared state, so tests reach them by name through the
// page manager instead of walking through menus.
class Unreached : public HeadlessGame {
 protected:
  void SetUp() override {
    log.clear();
    plat::DebugLog::SetCapture([this](std::string_view l) { log.emplace_back(l); });
    racefixture::ResetRaceState();
    BasePage_Manger::InitOnce();
    game->ClearStage();
  }
  void TearDown() override {
    // Moves to no page at all, so the page a test left open is gone before the manager is
    // initialised again and the stage cleared.
    BasePage_Manger::StartTransitionImmediate(std::nullopt, [] {});
    BasePage_Manger::InitOnce();
    game->ClearStage();
    plat::DebugLog::SetCapture({});
  }
  // Counts whole lines that are equal, not fragments, so "showadd" inside a longer line does not
  // count. Each match adds one.
  int Count(std::string_view line) const {
    int n = 0;
    for (const std::string& l : log) n += l == line;
    return n;
  }
  // Ticks until the timer has fired once more.
  void NextSecond(const plat::Timer& timer) {
    // Compares against the count at entry, so the wait ends on the next firing however many came
    // before. The limit of 100 ticks stops a timer that has run out from hanging the test.
    const int before = timer.currentCount();
    for (int i = 0; i < 100 && timer.currentCount() == before; ++i) host->runTicks(1);
  }
  // Needs a current page with a title clip; call it only after a transition has put one there.
  plat::Clip& Page() { return *BasePage_Manger::currentScreen->titleMC; }
  std::vector<std::string> log;
};

// --- the advert clips ---

TEST_F(Unreached, TheCountdownReadsSevenToOneThenContinueAndAsksForTheBannerAtTheStartAndAtSeven) {
  auto parent = std::make_shared<plat::Clip>();
  auto clip = plat::Library::MakeClip("fsecad_mc");
  ASSERT_TRUE(clip);
  parent->add(clip);
  fsecad_mc* countdown = fsecad_mc::Of(*clip);
  ASSERT_NE(countdown, nullptr);
  // The number starts one above the first one shown: eight firings take it from 8 to 0, and the
  // text reads 7 down to 1 and then Continue.
  EXPECT_EQ(countdown->cnummer, 8);
  EXPECT_EQ(Count("showadd"), 1);  // the banner child's first frame
  EXPECT_TRUE(plat::AdvertService::Shared().BannerShown());
  auto tteller = clip->find<plat::TextField>("telbut.tteller");
  auto telbut = clip->find<plat::Clip>("telbut");
  ASSERT_TRUE(tteller && telbut);

  const char* shown[] = {"7", "6", "5", "4", "3", "2", "1", "Continue"};
  for (int tick = 0; tick < 8; ++tick) {
    NextSecond(*countdown->timer);
    EXPECT_EQ(tteller->text(), shown[tick]) << "tick " << tick + 1;
    // The second request comes with the first firing, when the text reads seven. The count stays
    // at 2 through all later ones.
    EXPECT_EQ(Count("showadd"), 2) << tick;
    // The lngame child is visible for the first seven firings and hidden on the eighth, the same
    // moment the button starts to work.
    EXPECT_EQ(clip->find("lngame")->visible, tick < 7) << tick;
    if (tick < 7) {
      // A click before the end does nothing.
      Fire(*telbut, plat::EventType::Click);
      EXPECT_EQ(clip->parent(), parent.get()) << tick;
      EXPECT_TRUE(plat::AdvertService::Shared().BannerShown());
    }
  }
  EXPECT_TRUE(telbut->buttonMode);
  host->runTicks(90);  // the timer has run out
  EXPECT_EQ(tteller->text(), "Continue");
  // The extra ticks leave the number at 0; it does not run on below zero.
  EXPECT_EQ(countdown->cnummer, 0);

  // The same click that was ignored during the count now takes the clip off its parent and
  // destroys the banner, once.
  Fire(*telbut, plat::EventType::Click);
  EXPECT_EQ(clip->parent(), nullptr);
  EXPECT_EQ(parent->count(), 0);
  EXPECT_FALSE(plat::AdvertService::Shared().BannerShown());
  EXPECT_EQ(Count("destroy add"), 1);
}

TEST_F(Unreached, ClosingCallsTheParentsHookOnlyWhenAsked) {
  // Both rounds close the clip in the same way. Only stfunction decides whether the parent's
  // donoww property is called.
  for (bool asked : {false, true}) {
    auto parent = std::make_shared<plat::Clip>();
    int calls = 0;
    parent->props["donoww"] = std::function<void()>([&calls] { ++calls; });
    auto clip = plat::Library::MakeClip("fsecad_mc");
    parent->add(clip);
    fsecad_mc* countdown = fsecad_mc::Of(*clip);
    countdown->stfunction = asked;
    // All eight firings are needed, since a click before the end is ignored.
    for (int i = 0; i < 8; ++i) NextSecond(*countdown->timer);
    Fire(*clip->find("telbut"), plat::EventType::Click);
    EXPECT_EQ(calls, asked ? 1 : 0);
    EXPECT_EQ(parent->count(), 0);
  }
}

TEST_F(Unreached, TheBannerClipAsksForTheBannerWithTheSettingsUnit) {
  // The advert service is shared, so a banner from an earlier test is removed first. Clearing the
  // log afterwards keeps that removal out of the counts.
  plat::AdvertService::Shared().DestroyBanner();
  log.clear();
  auto banner = plat::Library::MakeClip("adsfs_22");
  ASSERT_TRUE(banner);
  // Making the clip is enough: it has no parent and no tick has run.
  EXPECT_TRUE(plat::AdvertService::Shared().BannerShown());
  EXPECT_EQ(Count("adverts: start banner banner-unit-placeholder"), 1);
  EXPECT_EQ(Count("showadd"), 1);
}

// --- hints ---

TEST_F(Unreached, FiveNumberedHintsOfOneToFourLinesNoneShown) {
  // Marks a hint as shown first, so the reset has something to undo.
  HintPopups::ShowNext();
  HintPopups::ResetEverything();
  ASSERT_EQ(HintPopups::list.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const HintPopup& h = HintPopups::list[i];
    // Searching backwards from position 0 can match only at the start, so this tests the prefix:
    // "1. " for index 0, up to "5. " for index 4.
    EXPECT_EQ(h.text.rfind(std::to_string(i + 1) + ". ", 0), 0u) << h.text;
    const size_t lines = Lines(h.text).size();
    EXPECT_TRUE(lines >= 1 && lines <= 4) << h.text;
    EXPECT_FALSE(h.shown);
  }
  EXPECT_TRUE(HintPopups::active);
  EXPECT_TRUE(HintPopups::displayQueue.empty());
}

TEST_F(Unreached, RacesStartedStoppedAndRestartedNeverShowAHint) {
  LevelItemInfoPart& day = racefixture::MakeDay(0, 1);
  // The second round starts the same day again, so anything the first stop left behind would show
  // up here.
  for (int race = 0; race < 2; ++race) {
    ASSERT_TRUE(racefixture::StartDay(day));
    host->runTicks(20);
    EXPECT_TRUE(HintPopups::displayQueue.empty());
    Game::RestartLevel();
    host->runTicks(5);
    Game::StopLevel();
    EXPECT_TRUE(HintPopups::displayQueue.empty());
    EXPECT_EQ(Game::main->byName(HintPopups::kClip), nullptr);
  }
  BasePage_Manger::StartTransitionImmediate("levelcomplete");
  host->runTicks(5);
  EXPECT_TRUE(HintPopups::displayQueue.empty());
  for (const HintPopup& h : HintPopups::list) EXPECT_FALSE(h.shown);
}

TEST_F(Unreached, AQueuedHintShowsUntilOkAndItsTimerIsNeverCountedDown) {
  auto parent = std::make_shared<plat::Clip>();
  // An empty queue gives false and puts nothing on the parent.
  EXPECT_FALSE(HintPopups::UpdateDisplayQueue(*parent));
  HintPopups::ShowNext();
  HintPopups::ShowNext();
  ASSERT_EQ(HintPopups::displayQueue.size(), 2u);
  // A hint is marked as shown when it is queued, before any clip exists, so the next one not shown
  // is already the third.
  EXPECT_TRUE(HintPopups::list[0].shown && HintPopups::list[1].shown);
  EXPECT_EQ(HintPopups::GetNextNotShown(), &HintPopups::list[2]);
  // Ten updates leave the front timer at its full value and add a single clip, for the first hint
  // only. The second waits its turn.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(HintPopups::UpdateDisplayQueue(*parent));
  EXPECT_EQ(HintPopups::displayQueue.front().timer, HintPopups::kShowTicks);
  ASSERT_EQ(parent->count(), 1);
  auto shown = std::dynamic_pointer_cast<plat::Clip>(parent->at(0));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->find<plat::TextField>("inner.hint_text")->text(), HintPopups::list[0].text);
  EXPECT_EQ(shown->currentFrameLabel(), "on");

  Fire(*shown->find("inner.buttonOK"), plat::EventType::Click);
  // The click removes nothing by itself: it sets the timers to zero, and the next update takes off
  // the front hint and its clip. One update drops one entry, so two become one.
  EXPECT_EQ(HintPopups::displayQueue[1].timer, 0);  // every queued timer
  EXPECT_TRUE(HintPopups::UpdateDisplayQueue(*parent));
  EXPECT_EQ(parent->count(), 0);
  ASSERT_EQ(HintPopups::displayQueue.size(), 1u);

  // The second one, given time again, shown, then taken off when the race stops.
  HintPopups::displayQueue.front().timer = HintPopups::kShowTicks;
  HintPopups::UpdateDisplayQueue(*parent);
  EXPECT_EQ(parent->count(), 1);
  // Leaving the race removes the clip and clears the entry's pointer to it, but the entry stays
  // queued. InitForLevel is what makes the queue inactive.
  HintPopups::ExitForLevel(parent.get());
  EXPECT_EQ(parent->count(), 0);
  EXPECT_EQ(HintPopups::displayQueue.front().clip, nullptr);
  HintPopups::InitForLevel();
  EXPECT_FALSE(HintPopups::IsDisplayQueueActive());
}

TEST_F(Unreached, HintFlagsGoThroughTheSharedObject) {
  HintPopups::ShowNext();
  HintPopups::ShowNext();
  HintPopups::ShowNext();
  const plat::StoreValue o = HintPopups::ToSharedObject();
  HintPopups::ResetEverything();
  // Set to false by hand because a reset leaves it true; otherwise the check below could not tell
  // that the flag was read back.
  HintPopups::active = false;
  HintPopups::FromSharedObject(&o);
  EXPECT_TRUE(HintPopups::active);
  // Three hints were marked before saving, so indexes 0 to 2 come back as shown and 3 and 4 do
  // not.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(HintPopups::list[i].shown, i < 3) << i;
  HintPopups::FromSharedObject(nullptr);  // nothing to read: unchanged
  EXPECT_TRUE(HintPopups::list[0].shown);
}

// --- the failure page ---

TEST_F(Unreached, TheFailurePageOfALengthZeroDrawsNothingAndLeavingTakesThePlanOff) {
  GameVars::FinalCheckpointZ = 0;
  BasePage_Manger::StartTransitionImmediate("levelfailed");
  auto* page = dynamic_cast<Kiv_LevelFailedScreen*>(BasePage_Manger::currentScreen.get());
  ASSERT_NE(page, nullptr);
  // This shared pointer keeps the plan alive after the page is left, so its parent can still be
  // checked.
  auto plan = page->roadPlan;
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->parent(), &Page());
  EXPECT_EQ(Page().at(Page().count() - 1), plan);  // over every child
  EXPECT_FALSE(Page().find("adloader")->visible);
  host->runTicks(10);
  EXPECT_EQ(plan->graphics.bounds().w, 0);
  // Taken before the transition for the same reason. The page pointer is a plain one into
  // currentScreen, so it is not used once that screen is replaced.
  auto clip = page->titleMC;
  BasePage_Manger::StartTransitionImmediate("title");
  EXPECT_EQ(plan->parent(), nullptr);
  EXPECT_EQ(clip->byName("roadPlan"), nullptr);
}

TEST_F(Unreached, TheFailurePlanLiesInTheMarkerAndItsTraceGrowsAStepAFrameToTheFinalDistance) {
  ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(0, 1)));
  host->runTicks(30);
  Game::StopLevel();
  // Both distances are set after the race has stopped and before the page opens, so the page works
  // from these values and not from the short race.
  GameVars::FinalCheckpointZ = 2000;
  GameVars::playerFinalZ = 1200;
  BasePage_Manger::StartTransitionImmediate("levelfailed");
  auto* page = dynamic_cast<Kiv_LevelFailedScreen*>(BasePage_Manger::currentScreen.get());
  ASSERT_NE(page, nullptr);
  const plat::Rect rect = page->PlanRect();
  ASSERT_GT(rect.h, 100);
  const plat::Rect drawn = page->roadPlan->graphics.bounds();
  EXPECT_GT(drawn.h, 0);
  EXPECT_NEAR(drawn.bottom(), rect.bottom() + 2.5, 1);  // the plan starts at the bottom middle
  EXPECT_GE(drawn.y, rect.y - 2.5);                     // and ends inside the frame
  std::vector<int32_t> steps;
  for (int frame = 0; frame < 60; ++frame) {
    host->runTicks(1);
    steps.push_back(Game::roadPlanCurrentPos);
  }
  // Each frame moves the trace on by exactly one step, with no pause or jump in the first 60.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i], steps[i - 1] + 1) << i;
  // 2000 segments over the marker's height: the trace stops at 1200.
  const int32_t h = static_cast<int32_t>(rect.h);
  // Rounds up, so that 2000 segments fit in the marker's height. With a height of 300 the step is
  // 2299 / 300 = 7, and the trace then ends at (1200 + 6) / 7 = 172, also rounded up.
  const int32_t step = (2000 + h - 1) / h;
  host->runTicks(400);
  EXPECT_EQ(Game::roadPlanCurrentPos, (1200 + step - 1) / step);
  // Once there, no frame adds to the drawing.
  const size_t size = page->roadPlan->graphics.size();
  host->runTicks(30);
  // An unchanged drawing size shows that a finished trace is not drawn again on every frame.
  EXPECT_EQ(page->roadPlan->graphics.size(), size);
}

TEST_F(Unreached, TheFailurePagesButtonsGoToTheCalendarAndTheSameDay) {
  for (auto [button, page] :
       {std::pair{"btn_MainMenu", "levelselect"}, std::pair{"btn_Replay", "gamescreen"}}) {
    BasePage_Manger::StartTransitionImmediate("levelfailed");
    Fire(*Page().find(button), plat::EventType::Click);
    // The log records the page asked for at the click, so there is no need to wait for the wipe.
    // The move to no page below ends that transition before the next button is tried.
    EXPECT_EQ(BasePage_Manger::changeLog.back(), page) << button;
    BasePage_Manger::StartTransitionImmediate(std::nullopt, [] {});
  }
}

// --- statistics, game complete, clear data ---

TEST_F(Unreached, TheStatisticsPageListsNineteenNamesAndValuesAndReturnsToItsReturnPage) {
  // A value other than zero makes one row recognisable, so names and values can be seen to line up
  // at index 17.
  Stats::Add("Total Spins", 4);
  for (const char* back : {"title", "levelselect"}) {
    // The third argument is the page to return to. Two different ones show that the button follows
    // it rather than a fixed target.
    BasePage_Manger::StartTransitionImmediate("statsscreen", {}, back);
    const auto names = Lines(Page().find<plat::TextField>("statsName")->text());
    const auto values = Lines(Page().find<plat::TextField>("statsNumbers")->text());
    ASSERT_EQ(names.size(), 19u);
    ASSERT_EQ(values.size(), 19u);
    EXPECT_EQ(names, Lines(Stats::GetAllNamesString()));
    EXPECT_EQ(values, Lines(Stats::GetAllValuesString()));
    EXPECT_EQ(names[17], "Total Spins");
    EXPECT_EQ(values[17], "4");
    Fire(*Page().find("btn_continue"), plat::EventType::Click);
    EXPECT_EQ(BasePage_Manger::changeLog.back(), back);
    BasePage_Manger::StartTransitionImmediate(std::nullopt, [] {});
  }
}

TEST_F(Unreached, TheGameCompleteButtonHasThreeLooksAndOpensTheResultPageOnPointerUp) {
  BasePage_Manger::StartTransitionImmediate("gamecomplete");
  auto button = Page().find<plat::Clip>("buttonContinue");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->totalFrames(), 3);
  Fire(*button, plat::EventType::PointerDown);
  // Pressing only changes the look, to the third frame; the page change waits for the release.
  EXPECT_EQ(button->currentFrame(), 3);
  EXPECT_NE(BasePage_Manger::changeLog.back(), "levelcomplete");
  Fire(*button, plat::EventType::PointerUp);
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "levelcomplete");
}

TEST_F(Unreached, ClearDataYesThenAReloadGivesAFirstStartsCareer) {
  const std::string slot = folder + "/" + SaveData::slotName + ".json";
  Game::cash = 5000;
  Stats::Add("Total Spins", 9);
  // The first and the last racer and result are both set, so a clearing that stops short at either
  // end is noticed by the loop below.
  Game_Torvane::racerProfiles[0].championshipResults[0] = 25;
  Game_Torvane::racerProfiles[39].championshipResults[11] = 3;
  ASSERT_EQ(Days().size(), 41u);
  Days()[1]->available = true;
  // Puts the used career in the slot first; otherwise the slot would have nothing to clear.
  SaveData::Save();

  BasePage_Manger::StartTransitionImmediate("areyousure_cleardata");
  Fire(*Page().find("btn_yes"), plat::EventType::Click);
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "title");
  BasePage_Manger::StartTransitionImmediate(std::nullopt, [] {});

  // Whatever is in memory, the slot holds the fresh career.
  Game::cash = 77;
  Game_Torvane::racerProfiles[5].championshipResults[5] = 10;
  // Loading has to replace the values just put in memory, so the checks below describe the slot's
  // content and not what the button left behind.
  SaveData::Load();
  EXPECT_EQ(Game::cash, 0);
  EXPECT_EQ(Stats::GetValueByName("Total Spins"), 0);
  // A fresh career holds -1 for every result, which keeps "no result" apart from a result of zero
  // points.
  for (const auto& profile : Game_Torvane::racerProfiles) {
    for (int32_t points : profile.championshipResults) ASSERT_EQ(points, -1);
  }
  EXPECT_TRUE(Days()[0]->available);
  // This day was opened before the save, so finding it closed shows that availability was cleared
  // too, while the first day stays open.
  EXPECT_FALSE(Days()[1]->available);
  std::filesystem::remove(slot);
}

TEST_F(Unreached, ClearDataNoChangesNothing) {
  Game::cash = 5000;
  Game_Torvane::racerProfiles[0].championshipResults[0] = 25;
  BasePage_Manger::StartTransitionImmediate("areyousure_cleardata");
  // Read after the page has opened, so only a save caused by the button itself would change it.
  const int saves = SaveData::saveCount;
  Fire(*Page().find("btn_no"), plat::EventType::Click);
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "title");
  EXPECT_EQ(Game::cash, 5000);
  EXPECT_EQ(Game_Torvane::racerProfiles[0].championshipResults[0], 25);
  EXPECT_EQ(SaveData::saveCount, saves);
}

}  // namespace
