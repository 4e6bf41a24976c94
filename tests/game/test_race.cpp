// A scripted race through the headless game: race start, ticks of play, the
// finish, the booking and save, the result page, and the states in which
// the race stands still.
#include <gtest/gtest.h>

#include <optional>

#include "career/GameVars.h"
#include "career/LevelItemInfos.h"
#include "career/SaveData.h"
#include "career/Stats.h"
#include "objects/GameObj.h"
#include "pages/Achievements.h"
#include "pages/BasePage_Manger.h"
#include "pages/PauseMenu.h"
#include "platform/audio/SoundDevice.h"
#include "platform/store/LocalStore.h"
#include "race/Camera.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "race/Main.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

// Painted over the whole canvas before a tick or a render, so that pixel (10, 10) still holding it
// afterwards means nothing was drawn there.
constexpr plat::ARGB kMarker = 0xFF123456;

// Starts each test from a reset race state with one prepared day. The tests drive the race by
// ticks of the host and by writing the static race state directly, such as playerFinishedRace.
class Race : public HeadlessGame {
 protected:
  void SetUp() override {
    racefixture::ResetRaceState();
    day = &racefixture::MakeDay(0, 1);
    day->prizeTier = 2;
    day->AddAward_Pass(10);
    day->AddAward_Best(1);
    next = &LevelItemInfos::AddGroup().AddDay(0, 0, 0, LevelItemInfoType::type_RACE);
  }
  void TearDown() override { racefixture::ResetRaceState(); }

  // The race page's set-up: race start, then one update and render.
  void OpenRacePage() {
    // The order matters: the race must have started before its one update and render. That update
    // counts, so the timers and levelPlayTime already stand at 1 when a test begins its own ticks.
    racefixture::StartDay(*day);
    racefixture::LeavePlayerAlone();
    Game::UpdateGameplay();
    Game::Render(*game->screenBD);
  }
  void Tick(int n = 1) { host->runTicks(static_cast<uint64_t>(n)); }
  // Whether a tick changes nothing of the race.
  bool TickIsInert() {
    // Records the counters, runs one tick and compares: play time, state timer, state, object
    // updates and canvas must all be as before. A single change among the five is enough for a
    // false result.
    game->screenBD->fillRect({0, 0, 800, 480}, kMarker);
    const int32_t played = GameVars::levelPlayTime, stateTimer = Game::levelStateTimer,
                  state = Game::levelState;
    int updates = 0;
    // The pool can be full, and AddObj then gives null. The updates test then passes by itself and
    // the other comparisons carry the result.
    GameObj* probe = GameObjects::AddObj(0, 0, 0);
    if (probe) probe->updateFunction = [&] { ++updates; };
    Tick();
    // The probe's function holds a reference to the local counter, so the object is switched off
    // before this function returns and the counter is gone.
    if (probe) probe->active = false;
    return played == GameVars::levelPlayTime && stateTimer == Game::levelStateTimer &&
           state == Game::levelState && updates == 0 && game->screenBD->getPixel32(10, 10) == kMarker;
  }

  LevelItemInfoPart* day = nullptr;
  LevelItemInfoPart* next = nullptr;
};

}  // namespace

TEST_F(Race, PlayThenCompleteBooksAndSavesOnceThenTheResultPageOpensAfter30Ticks) {
  OpenRacePage();
  ASSERT_EQ(Game::gameState, Game::gameState_Play);
  ASSERT_EQ(Game::levelState, Game::levelState_Play);
  EXPECT_FALSE(Game::pause);
  ASSERT_NE(Game::goPlayer, nullptr);
  EXPECT_EQ(Game::goPlayer->name, "player");
  EXPECT_EQ(Game::camera->minX, Camera::noBounds);

  // Ticks of play: the state timer and play time count, the camera follows
  // the car (untouched, it stands still) 13 behind.
  Game::goPlayer->zpos = 123;
  // The race page's update left the counters at 1, so five ticks bring them to 6. The camera's z
  // is the car's 123 less 13, which is 110.
  Tick(5);
  EXPECT_EQ(Game::levelStateTimer, 6);
  EXPECT_EQ(Game::levelTimer, 6);
  EXPECT_EQ(GameVars::levelPlayTime, 6);
  EXPECT_EQ(Game::goPlayer->zpos, 123);
  EXPECT_EQ(Game::camera->z, 110);

  // The finish: booked and saved in the same tick.
  const int32_t savesBefore = SaveData::saveCount;
  GameVars::levelCash = 40;
  GameVars::playerFinishedRace = true;
  Tick();
  ASSERT_EQ(Game::levelState, Game::levelState_Complete);
  EXPECT_TRUE(Game::levelSuccessFlag);
  // The state timer starts over with the new state and the finishing tick already counts, so it
  // reads 1 here, not 7.
  EXPECT_EQ(Game::levelStateTimer, 1);
  EXPECT_EQ(SaveData::saveCount, savesBefore + 1);
  EXPECT_TRUE(day->played);
  EXPECT_EQ(day->lastResult, 2);  // first of one car
  EXPECT_TRUE(next->available);
  EXPECT_TRUE(Levels::GetCurrent()->complete);
  // 1000 + 100 + 40 gives 1140. The reset left cash and score at 0, so the bank, the score and the
  // record for most money show the same 1140.
  EXPECT_EQ(Game::playerRaceCash, 1000 + 50 * 2 + 40);
  EXPECT_EQ(Game::cash, 1140);
  EXPECT_EQ(Game::currentScore, 1140);
  EXPECT_EQ(Game::playerRaceCashString, "$1140");
  EXPECT_EQ(Game::playerRaceHitBonusString, "$40");
  EXPECT_EQ(Stats::GetValueByName("Total Events Completed"), 1);
  EXPECT_EQ(Stats::GetValueByName("Most Money In Bank"), 1140);

  // The save holds the booked money.
  {
    std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(SaveData::slotName);
    ASSERT_TRUE(slot);
    ASSERT_NE(slot->Get("cash"), nullptr);
    EXPECT_EQ(slot->Get("cash")->AsInt(), 1140);
    // The type matters as well as the amount: on loading, a cash value stored as a real number is
    // refused.
    EXPECT_TRUE(slot->Get("cash")->IsInt());
    const plat::StoreValue::Object& keys = *slot->Data().AsObject();
    ASSERT_EQ(keys.size(), 8u);
    EXPECT_EQ(keys[0].name, "gamevars");
    EXPECT_EQ(keys[7].name, "score");
  }

  // Objects still move, play time still counts; nothing is booked again.
  int moves = 0;
  GameObj* mover = GameObjects::AddObj(0, 0, 0);
  mover->updateFunction = [&] { ++moves; };
  // The timer goes from 1 to 30, and at 30 the page is still held back. The save count and cash
  // show that the Complete state does not book again on later ticks.
  Tick(29);
  EXPECT_EQ(Game::levelState, Game::levelState_Complete);
  EXPECT_EQ(Game::levelStateTimer, 30);
  EXPECT_EQ(moves, 29);
  EXPECT_EQ(SaveData::saveCount, savesBefore + 1);
  EXPECT_EQ(Game::cash, 1140);
  EXPECT_NE(BasePage_Manger::changeLog.back(), "levelcomplete");

  // The 30th tick after the finish opens the result page at once.
  Tick();
  EXPECT_EQ(Game::levelState, Game::levelState_Null);
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "levelcomplete");
  EXPECT_EQ(BasePage_Manger::CurrentName(), "levelcomplete");
  EXPECT_EQ(SaveData::saveCount, savesBefore + 1);
  EXPECT_TRUE(TickIsInert());
}

TEST_F(Race, AFailedRaceBooksNothingAndOpensTheFailurePage) {
  OpenRacePage();
  const int32_t savesBefore = SaveData::saveCount;
  GameVars::playerFailedRace = true;
  Tick();
  EXPECT_EQ(Game::levelState, Game::levelState_Complete);
  EXPECT_FALSE(Game::levelSuccessFlag);
  EXPECT_EQ(SaveData::saveCount, savesBefore);
  EXPECT_FALSE(day->played);
  EXPECT_EQ(Game::cash, 0);
  Tick(30);
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "levelfailed");
}

TEST_F(Race, AnAchievementPopUpHoldsTheResultPageBackUntilItHasGone) {
  OpenRacePage();
  GameVars::playerFinishedRace = true;
  Tick();
  Achievement earned;
  earned.name = "Earned";
  Achievements::displayQueue.Add(earned);  // shown, then removed on its 102nd step
  // The timer alone would have opened the page after 30 of these ticks. The pop-up is still queued
  // through all 101, so the state stays Complete.
  Tick(101);
  EXPECT_EQ(Game::levelState, Game::levelState_Complete);
  Tick();
  EXPECT_EQ(Game::levelState, Game::levelState_Complete);  // its last step
  // The pop-up had its last step in the tick before, yet the page needs one more tick to open: 103
  // after the finishing tick in all.
  Tick();
  EXPECT_EQ(Game::levelState, Game::levelState_Null);
}

TEST_F(Race, TheRaceStandsStillOutsideARaceWhilePausedAndInTheNullAndEndScreenStates) {
  // Outside a race.
  Game::gameState = Game::gameState_UI;
  EXPECT_TRUE(TickIsInert());

  OpenRacePage();
  // Shows that the helper can report movement; otherwise the inert results around it would prove
  // nothing.
  ASSERT_FALSE(TickIsInert());  // a running race does move

  // Each brake is set alone and released before the next, so each one by itself must stop the
  // tick.
  PauseMenu::active = true;
  EXPECT_TRUE(TickIsInert());
  PauseMenu::active = false;

  Game::pause = true;
  EXPECT_TRUE(TickIsInert());
  Game::pause = false;

  Game::levelState = Game::levelState_Null;
  EXPECT_TRUE(TickIsInert());
  Game::levelState = Game::levelState_EndScreen;
  EXPECT_TRUE(TickIsInert());

  // The editor state draws nothing either.
  Game::levelState = Game::levelState_Editor;
  game->screenBD->fillRect({0, 0, 800, 480}, kMarker);
  Game::Render(*game->screenBD);
  EXPECT_EQ(game->screenBD->getPixel32(10, 10), kMarker);

  Game::levelState = Game::levelState_Play;
  game->screenBD->fillRect({0, 0, 800, 480}, kMarker);
  Game::Render(*game->screenBD);
  EXPECT_NE(game->screenBD->getPixel32(10, 10), kMarker);  // a running race draws its frame
}

TEST_F(Race, ADayWithoutAPlayerCarStillTicksAndFinishes) {
  OpenRacePage();
  // The pool is full when the day places its cars: no player car.
  while (GameObjects::AddObj(0, 0, 0)) {
  }
  // Placing the cars again with no free slot leaves goPlayer null, so the ticks that follow run
  // the camera and the finish without a car.
  day->InitForLevel();
  ASSERT_EQ(Game::goPlayer, nullptr);
  Tick(3);
  GameVars::playerFinishedRace = true;
  Tick(31);
  EXPECT_EQ(Game::levelState, Game::levelState_Null);
}

TEST_F(Race, ATwoRaceEveningFreesThePoolAndResetsThePerRaceState) {
  OpenRacePage();
  const int32_t playerSlot = Game::goPlayer->listIndex;
  GameObj* leftover = GameObjects::AddObj(0, 0, 0);
  leftover->name = "leftover";
  GameVars::levelCash = 7;
  GameVars::playerFinishedRace = true;
  Tick(31);
  Game::StopLevel();
  EXPECT_EQ(Game::gameState, Game::gameState_UI);

  OpenRacePage();
  // The leftover was never switched off by the test, so the stop or the new start must have
  // cleared it.
  EXPECT_EQ(GameObjects::GetGameObjByName("leftover"), nullptr);
  EXPECT_EQ(GameVars::levelCash, 0);
  EXPECT_FALSE(GameVars::playerFinishedRace);
  EXPECT_EQ(Game::levelState, Game::levelState_Play);
  EXPECT_EQ(Game::levelTimer, 1);                    // the race page's one update
  EXPECT_EQ(Game::goPlayer->listIndex, playerSlot);  // the same set-up fills the same slots
}

TEST_F(Race, ATimedEventEndedByItsRulesSkipsTheEndTestsAndCountsTowardTheResultPage) {
  OpenRacePage();
  // Cleared by hand, so that the last check can only fail if this race sets the mark.
  Levels::GetCurrent()->complete = false;
  const int32_t savesBefore = SaveData::saveCount;
  GameObj* rules = GameObjects::AddObj(0, 0, 0);
  // Play time is 1 after the race page opens, so it reaches 10 within the ten ticks. The test for
  // the Play state keeps the function from starting the Complete state twice, and the success flag
  // is set first because a race without success saves nothing.
  rules->updateFunction = [] {
    if (Game::levelState == Game::levelState_Play && GameVars::levelPlayTime == 10) {
      Game::levelSuccessFlag = true;
      Game::InitLevelState(Game::levelState_Complete);
    }
  };
  Tick(10);
  EXPECT_EQ(Game::levelState, Game::levelState_Complete);
  EXPECT_EQ(Game::levelStateTimer, 1);
  EXPECT_EQ(SaveData::saveCount, savesBefore + 1);
  EXPECT_FALSE(Levels::GetCurrent()->complete);  // only a finish marks the track
}

TEST_F(Race, DeactivationSilencesSoundWhileTheRaceKeepsTicking) {
  OpenRacePage();
  host->injectActivation(false);
  Tick();
  EXPECT_EQ(plat::SoundDevice::Global().volume, 0);
  const int32_t played = GameVars::levelPlayTime;
  Tick(2);
  EXPECT_EQ(GameVars::levelPlayTime, played + 2);
  host->injectActivation(true);
  Tick();
  EXPECT_EQ(plat::SoundDevice::Global().volume, 1);
}

TEST_F(Race, BoostHoldsAccelerateEveryTickAndRaceStartClearsTheTouchFlags) {
  Main::left1 = Main::right1 = Main::speed1 = Main::up1 = Main::down1 = true;
  OpenRacePage();
  EXPECT_FALSE(Main::left1 || Main::right1 || Main::speed1 || Main::up1 || Main::down1);
  ASSERT_NE(Game::goPlayer, nullptr);
  Game::goPlayer->turboChargeLevel = 1;  // a full meter keeps the boost
  Main::speed1 = true;
  Tick();
  EXPECT_TRUE(Main::up1);
  Main::up1 = false;  // the accelerate button released
  Tick();
  EXPECT_TRUE(Main::up1 && Main::speed1);
  Game::goPlayer->turboChargeLevel = 0;  // spent: the boost lets go, the accelerator stays
  Tick();
  EXPECT_FALSE(Main::speed1);
  EXPECT_TRUE(Main::up1);
}

TEST_F(Race, TheCameraFollowsThePlayersCarAndLapPositionsKeepTheSignOfTheDistance) {
  OpenRacePage();
  GameObj& car = *Game::goPlayer;
  car.updateFunction = nullptr;  // the placement alone, offsets as set here
  car.xpos = 10;
  car.ypos = -20;  // in the air
  car.zpos = 100;
  car.playerCamOffsetX = 1;
  car.playerCamOffsetY = 2;
  car.playerCamOffsetZ = 3;
  // x is 10 + 1, y is -0.7 * -20 + 2 = 16 and z is 100 + 3. A car in the air has a negative ypos,
  // so its height raises the camera's y.
  Tick();
  EXPECT_DOUBLE_EQ(Game::camera->x, 11);
  EXPECT_DOUBLE_EQ(Game::camera->y, 16);  // -0.7 * ypos + offset
  EXPECT_DOUBLE_EQ(Game::camera->z, 103);

  const int32_t lap = Game::road->GetLapLength();
  ASSERT_GT(lap, 0);
  // The old position is still inside the first lap and stays as it is, while lap + 5.5 wraps to
  // 5.5. A negative position keeps its sign: -3 stays -3 and does not become lap - 3.
  car.oldzpos = lap - 1;
  car.zpos = lap + 5.5;
  car.SetLapZpos();
  EXPECT_DOUBLE_EQ(car.lapOldZpos, lap - 1);
  EXPECT_DOUBLE_EQ(car.lapZpos, 5.5);
  car.zpos = -3;
  car.SetLapZpos();
  EXPECT_DOUBLE_EQ(car.lapZpos, -3);
}

TEST_F(Race, ACalendarDayStartsByItsDateAndAnUnknownDateStartsNothing) {
  racefixture::ResetRaceState();  // the built calendar
  EXPECT_EQ(LevelItemInfos::GetDayByDate(0, 42), nullptr);
  EXPECT_EQ(LevelItemInfos::GetEventByDate(1, 5), nullptr);
  EXPECT_EQ(racefixture::StartCalendarDay(0, 42), nullptr);
  EXPECT_EQ(Game::gameState, Game::gameState_UI);

  // Days are numbered on across the groups, so the index into list is not the date: day 5 is the
  // first day of the group at index 3.
  LevelItemInfoPart* const fifth = LevelItemInfos::list[3]->days[0].get();
  EXPECT_EQ(LevelItemInfos::GetEventByDate(0, 5), LevelItemInfos::list[3].get());
  EXPECT_EQ(racefixture::StartCalendarDay(0, 5), fifth);
  EXPECT_EQ(GameVars::currentLevelItemInfoPart, fifth);
  EXPECT_EQ(GameVars::currentLevelItemInfo, LevelItemInfos::list[3].get());
  EXPECT_EQ(Levels::currentIndex, 1);
  EXPECT_EQ(GameVars::numLaps, 2);
  EXPECT_EQ(Game::levelState, Game::levelState_Play);
  ASSERT_NE(Game::goPlayer, nullptr);

  // The reset leaves no race behind.
  Game::cash = 5;
  racefixture::ResetRaceState();
  EXPECT_EQ(Game::gameState, Game::gameState_UI);
  EXPECT_EQ(Game::goPlayer, nullptr);
  EXPECT_EQ(GameObjects::CountActive(), 0);
  EXPECT_EQ(GameVars::currentLevelItemInfoPart, nullptr);
  EXPECT_TRUE(LevelItemInfos::GetDayByDate(0, 1)->available);
  EXPECT_EQ(Game::cash, 0);
}
