// The day's rules in a running race: the countdowns and the spin-off that
// end the timed kinds, once a race, then the end of the day: grade, prize,
// statistics and one save.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "career/LevelItemInfos.h"
#include "career/RacerProfile.h"
#include "career/SaveData.h"
#include "career/Stats.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "support/RaceFixture.h"

using namespace torvane;

namespace {

// The headless run is set up once and shared by the suite. The race state is reset both before and
// after each test, so nothing carries over into the next test or out of the suite.
class DayRules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run = std::make_unique<racefixture::HeadlessRun>("torvane-rules"); }
  static void TearDownTestSuite() { run.reset(); }

  void SetUp() override { racefixture::ResetRaceState(); }
  void TearDown() override { racefixture::ResetRaceState(); }

  // A day of the kind with its pass and gold goals, its race started.
  LevelItemInfoPart& Start(const std::string& kind, int32_t pass, int32_t gold, int32_t tier = 0) {
    LevelItemInfoPart& d = racefixture::MakeDay(0, 10);
    d.eventType = kind;
    d.AddAward_Pass(pass);
    d.AddAward_Best(gold);
    d.prizeTier = tier;
    LevelItemInfos::AddGroup().AddDay(0, 0, 0, LevelItemInfoType::type_RACE);
    // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(racefixture::StartDay(d));
    // Taken after the race has started, so Saves and Paid measure only what the play and the end
    // of the day add.
    saves = SaveData::saveCount;
    cash = Game::cash;
    return d;
  }
  // Ticks of play, stopping early once the day has ended.
  static int Tick(int n = 1) {
    int i = 0;
    // The state is tested before each update, so the count returned falls short of n if the day
    // ended before the last tick asked for.
    for (; i < n && Game::levelState == Game::levelState_Play; ++i) Game::UpdateGameplay();
    return i;
  }
  static bool Ended() { return Game::levelState == Game::levelState_Complete; }
  int32_t Saves() const { return SaveData::saveCount - saves; }
  int32_t Paid() const { return Game::cash - cash; }

  static inline std::unique_ptr<racefixture::HeadlessRun> run;
  int32_t saves = 0, cash = 0;
};

}  // namespace

TEST_F(DayRules, GrudgeEndsAtTheSpinOffOrOneTickAfterItsCountdown) {
  const struct {
    int spinOffTick;  // 0: none
    int endTick;
    int32_t grade;
  } cases[] = {
      {900, 900, 2},    // 900 ticks run: within the gold time
      {1200, 1200, 1},  // within the pass time
      {0, 1801, 0},     // the countdown of 1800 runs out
      {1801, 1801, 1},  // time-out and spin-off in one tick: graded with the spin-off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spinOffTick);
    // SetUp runs once for the whole test, so each case has to clear the state left by the one
    // before.
    racefixture::ResetRaceState();
    LevelItemInfoPart& d = Start(LevelItemInfoType::type_GRUDGE, 60, 30);
    d.levelTimer = 60 * 30;
    // Stops one tick short of the end. For a spin-off in tick 900 that is 899 ticks, then the flag
    // is set and the next tick has to end the day. Without a spin-off, 1800 ticks bring the
    // countdown to 0 and tick 1801 ends it.
    const int before = (c.spinOffTick ? c.spinOffTick : c.endTick) - 1;
    ASSERT_EQ(Tick(before), before);
    EXPECT_FALSE(Ended());
    if (c.spinOffTick) GameVars::cars_spunoff = 1;
    Tick();
    EXPECT_TRUE(Ended());
    // The flag is set whenever the day comes to its end, grade 0 included; the grade itself is in
    // lastResult.
    EXPECT_TRUE(Game::levelSuccessFlag);
    EXPECT_EQ(d.lastResult, c.grade);
    EXPECT_TRUE(d.played);
    EXPECT_EQ(Saves(), 1);
    // The countdown stops where it was.
    const int32_t left = d.levelTimer;
    // One more update after the end must neither move the countdown nor save again.
    Game::UpdateGameplay();
    EXPECT_EQ(d.levelTimer, left);
    EXPECT_EQ(Saves(), 1);
  }
}

TEST_F(DayRules, OvertakeCountdownsWaitForTheRollingStartThenEndOnce) {
  const struct {
    int32_t level, overtake;  // ticks
    int overtakeEvery;        // ticks; 0 for none
    int endTick;              // counted from the end of the rolling start
  } cases[] = {
      {1800, 390, 360, 1801},  // an overtake every 12 s: the 60 s run out
      {1800, 390, 0, 391},     // 13 s without one
      {390, 390, 0, 391},      // both at 0 in one tick
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endTick);
    racefixture::ResetRaceState();
    LevelItemInfoPart& d = Start(LevelItemInfoType::type_OVERTAKE, 20, 35);
    d.levelTimer = c.level;
    d.overtakeTimer = d.overtakeTimerMax = c.overtake;
    // While the rolling start lasts, both countdowns have to stand still, so 100 ticks leave them
    // at their starting values.
    GameVars::doingRollingStart = true;
    GameVars::rollingStartTimer = 1000;
    ASSERT_EQ(Tick(100), 100);
    EXPECT_EQ(d.levelTimer, c.level);
    EXPECT_EQ(d.overtakeTimer, c.overtake);
    GameVars::doingRollingStart = false;
    for (int t = 1; t < c.endTick; ++t) {
      // Stands in for an overtake by refilling the countdown. A refill every 360 ticks always
      // comes before its 390 run out, so in that case the day can only end through the level
      // countdown.
      if (c.overtakeEvery && t % c.overtakeEvery == 0) d.overtakeTimer = d.overtakeTimerMax;
      ASSERT_EQ(Tick(), 1) << "ended in tick " << t;
    }
    Tick();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(Paid(), 100);  // grade 0 on tier 0, paid once
  }
}

TEST_F(DayRules, HitterAndGatesCountFromTheFirstTickAndRacesHaveNoLimit) {
  for (const char* kind : {LevelItemInfoType::type_MyRoadBlockS, LevelItemInfoType::type_GATES}) {
    SCOPED_TRACE(kind);
    racefixture::ResetRaceState();
    LevelItemInfoPart& d = Start(kind, 5, 10);
    d.levelTimer = 60;
    // Sixty ticks take the countdown from 60 to 0 and the day is still running; the tick after
    // that ends it.
    ASSERT_EQ(Tick(60), 60);
    EXPECT_EQ(d.levelTimer, 0);
    Tick();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Saves(), 1);
  }
  for (const char* kind : {LevelItemInfoType::type_RACE, LevelItemInfoType::type_CHAMPIONSHIP_RACE}) {
    SCOPED_TRACE(kind);
    racefixture::ResetRaceState();
    LevelItemInfoPart& d = Start(kind, 10, 1);
    // Both countdowns at 0 and a car spun off would end the timed kinds. A race has to ignore all
    // three and run on for the full 200 ticks without a save.
    d.levelTimer = 0;
    d.overtakeTimer = 0;
    GameVars::cars_spunoff = 1;
    EXPECT_EQ(Tick(200), 200);
    EXPECT_EQ(d.levelTimer, 0);
    EXPECT_EQ(Saves(), 0);
  }
}

TEST_F(DayRules, AFinishAndATimedEndInOneTickEndTheDayOnce) {
  LevelItemInfoPart& d = Start(LevelItemInfoType::type_GATES, 5, 10);
  d.levelTimer = 10;
  ASSERT_EQ(Tick(10), 10);
  // The countdown is at 0 by now, so the next tick meets both reasons to end the day. Prize, save
  // and statistic must still come once.
  GameVars::playerFinishedRace = true;
  Tick();
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Saves(), 1);
  EXPECT_EQ(Paid(), 100);
  EXPECT_EQ(Stats::GetValueByName("Total Events Completed"), 1);
}

// The base is 100, 500 or 1000 for grades 0, 1 and 2, and each tier adds 30 at grade 1 and 50 at
// grade 2. The sponsor multiplies the whole sum, hit cash included, by its number plus one. In the
// first case that is (1000 + 250 + 40) x 7 = 9030.
TEST_F(DayRules, ThePrizeIsTheGradesBaseAndTierAmountPlusHitCashTimesTheSponsor) {
  const struct {
    int32_t hits;  // hitter day, pass 5, gold 10
    int32_t tier, sponsor, hitCash, paid;
  } cases[] = {
      {10, 5, 6, 40, (1000 + 5 * 50 + 40) * 7},
      {0, 0, 0, 30, 100 + 30},
      {0, 0, 6, 0, 100 * 7},
      {5, 3, 0, 0, 500 + 3 * 30},
      {7, 3, 2, 10, (500 + 3 * 30 + 10) * 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paid);
    racefixture::ResetRaceState();
    LevelItemInfoPart& d = Start(LevelItemInfoType::type_MyRoadBlockS, 5, 10, c.tier);
    CarData::GetPlayerInfo()->currentSponsor = c.sponsor;
    GameVars::MyRoadBlockshit = c.hits;
    GameVars::levelCash = c.hitCash;
    // With nothing left on the countdown, the single tick below ends the day.
    d.levelTimer = 0;
    Tick();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Paid(), c.paid);
    // The first character is the dollar sign. The hit bonus is shown as collected, before the
    // sponsor's factor.
    EXPECT_EQ(Game::playerRaceCashString.substr(1), std::to_string(c.paid));
    EXPECT_EQ(Game::playerRaceHitBonusString.substr(1), std::to_string(c.hitCash));
    EXPECT_EQ(Game::playerRaceCashString[0], '$');
  }
}

TEST_F(DayRules, ARaceRecordsItsClockPlaceWinsAndPodiums) {
  const struct {
    int carsAhead;
    int32_t won, podium;
  } cases[] = {{0, 1, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.carsAhead);
    racefixture::ResetRaceState();
    LevelItemInfoPart& d = Start(LevelItemInfoType::type_CHAMPIONSHIP_RACE, 10, 1);
    // Round 4 is to be filled in, while round 3 keeps the -1 of a round not run.
    d.championshipIndex = 4;
    ASSERT_NE(Game::goPlayer, nullptr);
    // The grid's other cars put behind the player's, then some ahead.
    int ahead = 0;
    for (GameObj* car : Game_Torvane::racerList) {
      if (car == Game::goPlayer) continue;
      // The first carsAhead cars go 100, 200 and 300 in front of the player and the others 1000
      // behind, so the player's place is carsAhead, counted from 0.
      car->zpos = Game::goPlayer->zpos + (ahead < c.carsAhead ? 100.0 * (ahead + 1) : -1000.0);
      ++ahead;
    }
    // The last case needs three other cars to put ahead.
    ASSERT_GE(ahead, 3);
    GameVars::raceTotalTimer = 4321;
    GameVars::playerFinishedRace = true;
    Tick();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Game::playerFinalPosition, c.carsAhead);
    EXPECT_EQ(Game::playerFinalTime, GameVars::raceTotalTimer);
    RacerProfile* me = Game_Torvane::GetPlayerProfile();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->finishTime, 4321);
    EXPECT_GT(me->championshipResults[4], 0);
    EXPECT_EQ(me->championshipResults[3], -1);
    // Place 0 counts as a win and places 0 to 2 as a podium, so a win raises both statistics.
    EXPECT_EQ(Stats::GetValueByName("Total Races Won"), c.won);
    EXPECT_EQ(Stats::GetValueByName("Total Podium Finishes"), c.podium);
  }
}

TEST_F(DayRules, OnlyABetterGradeRaisesTheBestAndShowsThePassAward) {
  const struct {
    int32_t best, hits, result;
    bool award;
  } cases[] = {
      {0, 5, 1, true}, {1, 10, 2, true}, {2, 5, 2, false}, {1, 5, 1, false}, {1, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hits);
    racefixture::ResetRaceState();
    LevelItemInfoPart& d = Start(LevelItemInfoType::type_MyRoadBlockS, 5, 10);
    // The best grade from earlier runs. A run may raise it but not lower it: a best of 2 survives
    // a run graded 1, and a best of 1 survives a failed one. The award shows only when the best
    // has gone up.
    d.result = c.best;
    GameVars::MyRoadBlockshit = c.hits;
    d.levelTimer = 0;
    Tick();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(d.result, c.result);
    EXPECT_EQ(GameVars::showPassedAward, c.award);
  }
}

TEST_F(DayRules, OnlyTheHitterDayHidesTheLaps) {
  LevelItemInfoPart d;
  for (const char* kind : {"race", "championship_race", "overtake", "gates", "grudge", "timetrial", "null"}) {
    d.eventType = kind;
    EXPECT_TRUE(d.HudShowLaps()) << kind;
  }
  d.eventType = LevelItemInfoType::type_MyRoadBlockS;
  EXPECT_FALSE(d.HudShowLaps());
}
