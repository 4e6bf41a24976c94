// The grade of a finished day by its kind and goals, the best raw result
// the day keeps, and the best grade that never falls.
#include <gtest/gtest.h>

#include <string>

#include "career/GameVars.h"
#include "career/LevelItemInfo.h"
#include "career/LevelItemInfoPart.h"
#include "race/Game.h"

using namespace torvane;

namespace {

// Grades finished days from raw race values and follows what each day remembers. Make adds a day
// with its goals to the group, SetValue puts an outcome where that kind reads it, and
// GetEventPassed then returns 0 for a fail, 1 for a pass or 2 for gold. That call also updates
// your_best, while OnLevelComplete stores the grade in lastResult and raises result when the grade
// is better. Goals must be set before SetValue, which works out the countdown from pass_time.
class Grading : public ::testing::Test {
 protected:
  void SetUp() override {
    GameVars::InitForLevel();
    Game::goPlayer = nullptr;
    Game::playerFinalPosition = 0;
  }
  // A day of the kind with its pass and gold goals, as the calendar makes it.
  LevelItemInfoPart& Make(const std::string& kind, int32_t pass, int32_t gold) {
    LevelItemInfoPart& d = group.AddDay(0, 1, 0, kind);
    d.AddAward_Pass(pass);
    d.AddAward_Best(gold);
    return d;
  }
  // The race's raw value where the kind reads it.
  static void SetValue(LevelItemInfoPart& d, int32_t v, bool spinOff) {
    Game::playerFinalPosition = v;
    // The three counters are cleared first so that a count left by the preceding case cannot grade
    // this one.
    GameVars::numGatesSuccess = GameVars::MyRoadBlockshit = GameVars::cars_overtaken = 0;
    if (d.eventType == LevelItemInfoType::type_GATES) GameVars::numGatesSuccess = v;
    if (d.eventType == LevelItemInfoType::type_MyRoadBlockS) GameVars::MyRoadBlockshit = v;
    if (d.eventType == LevelItemInfoType::type_OVERTAKE) GameVars::cars_overtaken = v;
    // Grudge: v ticks of the countdown have run.
    d.levelTimer = d.pass_time * 30 - v;
    // Grudge days need a spin-off to pass, so a quick time alone is not enough.
    GameVars::cars_spunoff = spinOff ? 1 : 0;
  }

  LevelItemInfo group{0, "Challenge"};
};

TEST_F(Grading, EachKindAgainstItsGoals) {
  // Race goals are 1-based places but the value is 0-based: with a pass goal of 10, value 9 is
  // tenth and passes, while 10 is eleventh and fails. Counts pass on reaching the goal, so 25
  // gates of 25 give 1 and 30 give gold. Grudge goals are seconds at 30 ticks each: gold at 30 s
  // means 900 ticks, so 901 is only a pass.
  const struct {
    const char* kind;
    int32_t pass, gold;
    int32_t value;  // 0-based place, count, or grudge ticks run
    bool spinOff;
    int32_t grade;
  } cases[] = {
      {"race", 10, 1, 0, false, 2},
      {"race", 10, 1, 1, false, 1},
      {"race", 10, 1, 9, false, 1},
      {"race", 10, 1, 10, false, 0},
      {"race", 5, 1, 4, false, 1},
      {"race", 5, 1, 5, false, 0},
      {"championship_race", 10, 1, 0, false, 2},
      {"championship_race", 10, 1, 10, false, 0},
      {"gates", 25, 30, 24, false, 0},
      {"gates", 25, 30, 25, false, 1},
      {"gates", 25, 30, 29, false, 1},
      {"gates", 25, 30, 30, false, 2},
      {"gates", 25, 30, 50, false, 2},
      {"MyRoadBlocks", 8, 10, 7, false, 0},
      {"MyRoadBlocks", 8, 10, 8, false, 1},
      {"MyRoadBlocks", 8, 10, 10, false, 2},
      {"overtake", 20, 35, 19, false, 0},
      {"overtake", 20, 35, 20, false, 1},
      {"overtake", 20, 35, 35, false, 2},
      {"grudge", 60, 30, 900, true, 2},
      {"grudge", 60, 30, 901, true, 1},
      {"grudge", 60, 30, 1800, true, 1},   // spun off as the time ran out
      {"grudge", 60, 30, 1801, true, 0},   // after the limit
      {"grudge", 60, 30, 900, false, 0},   // no spin-off
      {"grudge", 60, 30, 1800, false, 0},  // a time-out
      {"timetrial", 10, 1, 0, true, 0},
      {"null", 10, 1, 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.value));
    LevelItemInfoPart& d = Make(c.kind, c.pass, c.gold);
    // For grudge, a 60 s limit is 1800 ticks, so a value of 1801 leaves the countdown at -1, past
    // the limit.
    SetValue(d, c.value, c.spinOff);
    EXPECT_EQ(d.GetEventPassed(), c.grade);
  }
}

TEST_F(Grading, GoalsGoToTheKindsOwnFields) {
  const LevelItemInfoPart& race = Make("race", 10, 1);
  EXPECT_EQ(race.pass_place, 10);
  EXPECT_EQ(race.best_place, 1);
  // The goals are positive, so one stored in a wrong field would lift this sum above 0.
  EXPECT_EQ(race.pass_count + race.best_count + race.pass_time + race.best_time, 0);
  const LevelItemInfoPart& gates = Make("gates", 25, 30);
  EXPECT_EQ(gates.pass_count, 25);
  EXPECT_EQ(gates.best_count, 30);
  EXPECT_EQ(gates.pass_place + gates.pass_time, 0);
  const LevelItemInfoPart& grudge = Make("grudge", 60, 30);
  EXPECT_EQ(grudge.pass_time, 60);
  EXPECT_EQ(grudge.best_time, 30);
  EXPECT_EQ(grudge.pass_place + grudge.pass_count, 0);
  const LevelItemInfoPart& trial = Make("timetrial", 60, 30);
  // A time trial is given both goals like the other kinds but stores neither in these fields.
  EXPECT_EQ(trial.pass_place + trial.pass_count + trial.pass_time + trial.best_time, 0);
  EXPECT_EQ(trial.your_best, 0);
}

TEST_F(Grading, YourBestMovesOnlyTowardBetter) {
  // Where lower is better, your_best starts at a huge number so that the first valid result beats
  // it; where higher is better, it starts at 0.
  const struct {
    const char* kind;
    int32_t pass, gold;
    int32_t start;  // before any race
    struct {
      int32_t value;
      bool spinOff;
      int32_t best;  // your_best after it
    } races[4];
  } cases[] = {
      {"race", 10, 1, 99999999, {{8, false, 8}, {12, false, 8}, {3, false, 3}, {30, false, 3}}},
      {"gates", 25, 30, 0, {{27, false, 27}, {24, false, 27}, {31, false, 31}, {0, false, 31}}},
      {"overtake", 20, 35, 0, {{5, false, 5}, {40, false, 40}, {39, false, 40}, {0, false, 40}}},
      // Grudge: only a race with a spin-off counts, however quick.
      {"grudge",
       60,
       30,
       999999999,
       {{100, false, 999999999}, {1000, true, 1000}, {900, false, 1000}, {950, true, 950}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // One day serves all four races of a case, so its best carries from race to race.
    LevelItemInfoPart& d = Make(c.kind, c.pass, c.gold);
    EXPECT_EQ(d.your_best, c.start);
    for (const auto& r : c.races) {
      SetValue(d, r.value, r.spinOff);
      // The grade is ignored here because grading itself records your_best. For grudge that is the
      // ticks run, not the ticks left: 1000 run leaves 800 of 1800, and 1000 is kept.
      d.GetEventPassed();
      EXPECT_EQ(d.your_best, r.best) << r.value;
    }
  }
}

TEST_F(Grading, TheBestGradeNeverFallsAndTheLastIsEachRacesOwn) {
  LevelItemInfoPart& d = Make("gates", 25, 30);
  const struct {
    int32_t gates, last, best;
  } races[] = {{26, 1, 1}, {10, 0, 1}, {30, 2, 2}, {27, 1, 2}, {35, 2, 2}};
  for (const auto& r : races) {
    // Setting the gate count is enough, since a gates day is graded on it alone. After 26 gates
    // the grade and best are 1; 10 gates then give grade 0 but leave the best at 1.
    GameVars::numGatesSuccess = r.gates;
    d.OnLevelComplete();
    EXPECT_EQ(d.lastResult, r.last) << r.gates;
    EXPECT_EQ(d.result, r.best) << r.gates;
  }
}

}  // namespace
