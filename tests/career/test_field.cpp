// The day's set-up by kind, the rolling and standing starts, and the race
// positions, rubber band and championship points, on track 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "frame/Utils.h"
#include "game/test_game_fixture.h"
#include "items/PhysObj.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/Road.h"

namespace {

// Each test fills in a day, starts it and then reads the global race state. That state outlives a
// test, so it is reset on both sides of each one. s is the start line's position and lap the lap
// length, both as of the last Start.
class DaySetUp : public HeadlessGame {
 protected:
  void SetUp() override { racefixture::ResetRaceState(); }
  void TearDown() override { racefixture::ResetRaceState(); }

  LevelItemInfoPart& Day(const char* kind, int32_t cars = 4) {
    LevelItemInfoPart& d = racefixture::MakeDay(0, 2);
    d.eventType = kind;
    d.numCars = cars;
    return d;
  }
  void Start(LevelItemInfoPart& d) {
    ASSERT_TRUE(racefixture::StartDay(d, 7));
    const GameObj* line = GameObjects::GetGameObjByName("checkpoint_start");
    ASSERT_NE(line, nullptr);
    s = line->zpos;
    lap = Game::road->GetLapLength();
  }
  // Objects come in the order ForEachActive visits them. The sine test relies on that being the
  // order of placement, as it pairs the i-th object with the i-th expected position.
  static std::vector<GameObj*> Placed(const char* def) {
    std::vector<GameObj*> out;
    GameObjects::ForEachActive([&](GameObj& go) {
      if (go.physobj && go.physobj->name == def) out.push_back(&go);
    });
    return out;
  }
  static double Width(double z) { return Game::road->GetRoadWidth(std::trunc(z)); }

  double s = 0;
  int32_t lap = 0;
};

TEST_F(DaySetUp, RaceGridsStandOneLapOnWithThePlayerLast) {
  // Cars stand 20 apart, so behind is 20 x (placed - 1): 28 cars give 540. The 30 cars asked for
  // become 28, seven full rows of four. The player's lane fits rows that start at lane 0 and lane
  // 1 by turns: the last of 28 cars is in the seventh row, lane 6, the last of 40 in the tenth,
  // lane 7.
  struct Case {
    int32_t cars, placed, behind, playerLane;
  };
  for (const Case c :
       {Case{30, 28, 540, 6}, Case{40, 40, 780, 7}, Case{80, 80, 1580, 7}, Case{4, 4, 60, 6}}) {
    SCOPED_TRACE(c.cars);
    racefixture::ResetRaceState();
    Start(Day("race", c.cars));
    const auto& list = Game_Torvane::racerList;
    ASSERT_EQ(static_cast<int32_t>(list.size()), c.placed);
    const GameObj* front = list.front();
    EXPECT_DOUBLE_EQ(front->zpos, s + lap);
    EXPECT_EQ(front->carLane, 0);
    if (c.placed > 4) {
      EXPECT_EQ(list[4]->carLane, 1);  // the second row from lane 1
    }
    for (int32_t k = 0; k + 1 < c.placed; ++k) {
      EXPECT_EQ(list[k]->racerID, k + 1);
      EXPECT_EQ(list[k]->name, "airacer");
      EXPECT_DOUBLE_EQ(list[k]->xpos, list[k]->GetLaneXPos(list[k]->carLane));
    }
    ASSERT_EQ(Game::goPlayer, list.back());
    EXPECT_DOUBLE_EQ(front->zpos - Game::goPlayer->zpos, c.behind);
    EXPECT_EQ(Game::goPlayer->carLane, c.playerLane);
    EXPECT_TRUE(GameVars::IsDoingRollingStart());
    EXPECT_FALSE(GameVars::IsDoingRollingStartFinal());
  }
}

TEST_F(DaySetUp, AnOvertakeColumnAlternatesLanesThreeAndFourNotALapOn) {
  LevelItemInfoPart& d = Day("overtake", 40);
  d.timeToBeat = 1234;
  Start(d);
  const auto& list = Game_Torvane::racerList;
  ASSERT_EQ(list.size(), 40u);
  for (int32_t k = 0; k < 39; ++k) {
    EXPECT_EQ(list[k]->racerID, k);
    EXPECT_EQ(list[k]->carLane, k % 2 == 0 ? 3 : 4);
    EXPECT_LE(list[k]->zpos, s);
  }
  ASSERT_EQ(Game::goPlayer, list.back());
  // The 40th car stands 39 gaps of 20 behind the line.
  EXPECT_DOUBLE_EQ(Game::goPlayer->zpos, s - 780);
  EXPECT_EQ(Game::goPlayer->carLane, 4);
  EXPECT_EQ(d.overtakeTimer, 390);
  EXPECT_EQ(d.overtakeTimerMax, 390);
  EXPECT_EQ(d.levelTimer, 1234);
  EXPECT_TRUE(GameVars::IsDoingRollingStart());
}

TEST_F(DaySetUp, HitterTargetsInTheSineAndNormalModes) {
  LevelItemInfoPart& d = Day("MyRoadBlocks");
  d.numMyRoadBlocks = 350;
  d.MyRoadBlockPlacementMode = "sine2";
  Start(d);
  const auto targets = Placed("obj_MyRoadBlock");
  ASSERT_EQ(targets.size(), 350u);
  for (size_t i = 0; i < targets.size(); i += 7) {
    const double z = s + static_cast<double>(lap) * i / 350;
    EXPECT_NEAR(targets[i]->zpos, z, 1e-6) << i;
    // Twenty full waves over the lap, reaching 95% of the width to either side. Target 7 stands 7
    // / 350 = 0.02 of a lap past the line, 0.4 of a wave on, so at sin(0.8 pi), about 0.59 of that
    // reach.
    EXPECT_NEAR(targets[i]->xpos, std::sin(20 * 2 * M_PI * i / 350) * 0.95 * std::trunc(Width(z)), 1e-6) << i;
  }
  ASSERT_EQ(Game_Torvane::racerList.size(), 1u);
  EXPECT_DOUBLE_EQ(Game::goPlayer->zpos, s);
  EXPECT_FALSE(GameVars::IsDoingRollingStart());

  racefixture::ResetRaceState();
  LevelItemInfoPart& n = Day("MyRoadBlocks");
  n.numMyRoadBlocks = 60;
  n.MyRoadBlockSubType = 5;
  n.MyRoadBlockPlacementMode = "normal";
  Start(n);
  const auto pies = Placed("obj_pie");
  ASSERT_EQ(pies.size(), 60u);
  for (const GameObj* p : pies) {
    // Normal mode spreads its targets over positions from 0 to lap, not onward from the start line
    // as the sine mode does.
    EXPECT_GE(p->zpos, 0);
    EXPECT_LE(p->zpos, lap);
    // Drawn within the half-width w, then read on the placement scale: w x
    // w / 1000, so 360 on a half-width of 600.
    const double w = std::trunc(Width(p->zpos));
    EXPECT_LE(std::abs(p->xpos), w * w / 1000 + 1e-6);
  }
}

TEST_F(DaySetUp, GatesAlternateSidesAndTheLastStandsAtTheLine) {
  LevelItemInfoPart& d = Day("gates");
  d.numGates = 50;
  d.gates_minX = 200;
  d.gates_maxX = 300;
  d.currentActiveGate = 9;
  Start(d);
  const auto left = Placed("obj_roadsign9");
  const auto right = Placed("obj_roadsign8");
  ASSERT_EQ(left.size(), 25u);
  ASSERT_EQ(right.size(), 25u);
  // Sorted by gateIndex. There are 50 signs for 50 places, so a repeated index leaves another
  // place null and the check below fails.
  std::vector<GameObj*> gates(50, nullptr);
  for (GameObj* g : left) gates[static_cast<size_t>(g->gateIndex)] = g;
  for (GameObj* g : right) gates[static_cast<size_t>(g->gateIndex)] = g;
  for (int32_t i = 0; i < 50; ++i) {
    ASSERT_NE(gates[i], nullptr) << i;
    const double w = Width(gates[i]->zpos);
    // Even gates stand at negative x; turning their sign lets one range test both sides, and a
    // gate on the wrong side comes out negative and fails. The limits are thousandths of the
    // width: 200 to 300 at a width of 600 is 120 to 180.
    const double x = i % 2 == 0 ? -gates[i]->xpos : gates[i]->xpos;
    EXPECT_GE(x, 0.2 * w - 1e-6) << i;
    EXPECT_LE(x, 0.3 * w + 1e-6) << i;
    EXPECT_EQ(gates[i]->physobj->name, i % 2 == 0 ? "obj_roadsign9" : "obj_roadsign8");
  }
  EXPECT_NEAR(gates[49]->zpos, s, 1e-6);
  EXPECT_EQ(d.currentActiveGate, 0);
  EXPECT_FALSE(GameVars::IsDoingRollingStart());
}

TEST_F(DaySetUp, GrudgeAndTheLoneKinds) {
  LevelItemInfoPart& g = Day("grudge");
  g.pass_time = 60;
  Start(g);
  ASSERT_EQ(Game_Torvane::racerList.size(), 2u);
  const GameObj* rival = Game_Torvane::racerList[1];
  EXPECT_DOUBLE_EQ(Game::goPlayer->xpos, -200);
  EXPECT_DOUBLE_EQ(rival->xpos, 200);
  EXPECT_DOUBLE_EQ(rival->zpos, s);
  EXPECT_EQ(Game::goPlayer->carLane, 2);
  EXPECT_EQ(rival->carLane, 5);
  EXPECT_EQ(rival->racerID, 0);
  EXPECT_TRUE(GameVars::IsDoingNormalStart());
  EXPECT_FALSE(GameVars::IsDoingRollingStart());
  // 60 x 30: each unit of pass_time counts as 30 on the level timer.
  EXPECT_EQ(g.levelTimer, 1800);

  for (const char* kind : {"timetrial", "null"}) {
    SCOPED_TRACE(kind);
    racefixture::ResetRaceState();
    Start(Day(kind));
    ASSERT_EQ(Game_Torvane::racerList.size(), 1u);
    EXPECT_DOUBLE_EQ(Game::goPlayer->zpos, 30);
    EXPECT_FALSE(GameVars::IsDoingRollingStart());
    EXPECT_FALSE(GameVars::IsDoingNormalStart());
    EXPECT_EQ(GameVars::currentLevelItemInfoPart->UsePlayerRecording(), std::string(kind) == "timetrial");
  }
}

TEST_F(DaySetUp, AFullPoolPlacesNoPlayerCarAndTheRaceStillTicks) {
  LevelItemInfoPart& d = Day("race", 80);
  Start(d);
  // Fill every free slot, then set the day up again on the full pool.
  while (GameObjects::AddObj(0, 0, 0)) {
  }
  // Cleared by hand so that a pointer left from the first set-up cannot pass for a newly placed
  // car.
  Game::goPlayer = nullptr;
  d.InitForLevel();
  EXPECT_EQ(Game::goPlayer, nullptr);
  EXPECT_TRUE(Game_Torvane::racerList.empty());
  for (int i = 0; i < 5; ++i) Game::UpdateGameplay();
  EXPECT_DOUBLE_EQ(Game_Torvane::rubberBandAISpeedOffset, 1);
}

// --- starts ---

TEST_F(DaySetUp, TheRollingStartReleasesSixtyTicksAfterTheTrigger) {
  Start(Day("race", 40));
  int32_t tick = 0, trigger = -1;
  // The cap on ticks makes the test fail rather than hang if the start never ends.
  while (GameVars::IsDoingRollingStart() && tick < 2000) {
    Game::UpdateGameplay();
    ++tick;
    if (trigger < 0 && GameVars::IsDoingRollingStartFinal()) trigger = tick;
    // Every car of the grid rolls exactly 5 a tick.
    for (const GameObj* go : Game_Torvane::racerList) {
      // The start can end within this very tick, and the cars are then no longer bound to the
      // rolling speed, so the release tick is left out.
      if (GameVars::IsDoingRollingStart()) {
        ASSERT_DOUBLE_EQ(go->zpos - go->oldzpos, 5);
      }
    }
  }
  ASSERT_GT(trigger, 0);
  // At 5 a tick, 60 ticks cover 300 units of road.
  EXPECT_EQ(tick - trigger, 60);
  const double before = Game::goPlayer->zpos;
  Game::UpdateGameplay();
  EXPECT_FALSE(GameVars::IsDoingRollingStart());
  EXPECT_GT(Game::goPlayer->zpos, before);
}

TEST_F(DaySetUp, TheStandingStartHoldsSixtyTicksAndAStaleOneIsCleared) {
  LevelItemInfoPart& g = Day("grudge");
  g.pass_time = 60;
  Start(g);
  GameObj* rival = Game_Torvane::racerList[1];
  const double z = rival->zpos;
  // One tick short of the 60, the rival still has to stand where it was placed. The 60th tick ends
  // the start but does not move it yet.
  for (int i = 0; i < 59; ++i) Game::UpdateGameplay();
  EXPECT_DOUBLE_EQ(rival->zpos, z);
  Game::UpdateGameplay();  // the 60th tick ends the start
  EXPECT_FALSE(GameVars::IsDoingNormalStart());
  EXPECT_DOUBLE_EQ(rival->zpos, z);

  // A grudge race left in its first two seconds, then a gates day.
  racefixture::StartDay(g, 7);
  // Ten of the 60 ticks, so the standing start is still running when the next day is set up. No
  // reset comes between, as the leftover is what the gates day has to clear.
  for (int i = 0; i < 10; ++i) Game::UpdateGameplay();
  ASSERT_TRUE(GameVars::IsDoingNormalStart());
  LevelItemInfoPart& gates = Day("gates");
  gates.numGates = 4;
  gates.gates_minX = gates.gates_maxX = 200;
  racefixture::StartDay(gates, 7);
  EXPECT_FALSE(GameVars::IsDoingNormalStart());
  EXPECT_EQ(GameVars::normalStartTimer, 0);
}

// The trigger lies 300 before the line, so a line at 200 puts it at -100, which no lap position
// reaches.
TEST_F(DaySetUp, ARollingStartWithTheLineBelow300NeverTriggers) {
  Start(Day("race", 4));
  GameObj* line = GameObjects::GetGameObjByName("checkpoint_start");
  // The line moved to 200 into the lap: its trigger point lies below 0.
  const double shift = line->zpos - 200;
  line->zpos = 200;
  line->SetLapZpos();
  for (GameObj* go : Game_Torvane::racerList) {
    // Moved by the same shift, the cars keep their distances to the line.
    go->zpos -= shift;
    go->CheckLap();
  }
  // At 5 a tick, 3 x lap / 5 ticks take the grid three laps round, so the line is passed
  // repeatedly without a trigger.
  for (int i = 0; i < 3 * lap / 5; ++i) Game::UpdateGameplay();
  EXPECT_TRUE(GameVars::IsDoingRollingStart());
  EXPECT_FALSE(GameVars::IsDoingRollingStartFinal());
}

// --- positions, rubber band, points ---

TEST_F(DaySetUp, PositionsRankByDistanceAndTheRubberBandByStanding) {
  Start(Day("race", 4));
  auto& list = Game_Torvane::racerList;
  ASSERT_EQ(list.size(), 4u);
  GameObj* player = Game::goPlayer;
  struct Case {
    double player, a, b, c, offset;
  };
  // The offset is the player's place between the last and the first car: 250 between 100 and 400
  // gives 150 / 300 = 0.5, while the last car's place gives 0 and the leader's 1. With all cars at
  // 300 the spread is 0 and cannot be divided by; 1 is expected then.
  for (const Case k : {Case{100, 200, 300, 400, 0}, Case{500, 200, 300, 400, 1},
                       Case{250, 100, 300, 400, 0.5}, Case{300, 300, 300, 300, 1}}) {
    list[0]->zpos = k.a;
    list[1]->zpos = k.b;
    list[2]->zpos = k.c;
    player->zpos = k.player;
    Game_Torvane::CalculateRacePositions();
    Game_Torvane::UpdatePlayerRacePositionStuff();
    EXPECT_DOUBLE_EQ(Game_Torvane::rubberBandAISpeedOffset, k.offset) << k.player;
    EXPECT_FALSE(std::isnan(Game_Torvane::rubberBandAISpeedOffset));
  }
  // All level: list order kept.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Game_Torvane::currentPositions[i], list[i]);
  // A car a lap ahead on the same stretch ranks ahead.
  list[0]->zpos = 300 + lap;
  // Ranking goes by total distance, not by the place on the lap, and positions count from 0.
  Game_Torvane::CalculateRacePositions();
  EXPECT_EQ(Game_Torvane::currentPositions.front(), list[0]);
  EXPECT_EQ(list[0]->racePosition, 0);
  EXPECT_EQ(Game_Torvane::GetFinalPlayerPosition(), -1);  // nothing frozen yet
  EXPECT_EQ(Game_Torvane::GetCurrentPlayerPosition(), player->racePosition);
  const auto* before = Game_Torvane::currentPositions.data();
  GameVars::raceTimer = 1234;  // the freeze keeps raceTimer, not the running total
  GameVars::raceTotalTimer = 4321;
  Game_Torvane::CalculateRacePositions(true);
  EXPECT_EQ(Game_Torvane::currentPositions.data(), before);  // refilled in place
  EXPECT_EQ(Game_Torvane::GetFinalPlayerPosition(), player->finalRacePosition);
  for (const GameObj* go : list) EXPECT_EQ(go->finalRaceTime, 1234);
}

TEST_F(DaySetUp, ChampionshipPointsGoToTheProfilesByRacerId) {
  Start(Day("championship_race", 40));
  auto& list = Game_Torvane::racerList;
  // The player wins, the rest in grid order.
  Game::goPlayer->zpos = 1e6;
  // Puts the rivals at 1000, 999, 998 and so on, all behind the player, so the car with id n
  // finishes in position n.
  for (size_t i = 0; i + 1 < list.size(); ++i) list[i]->zpos = 1000 - static_cast<double>(i);
  Game_Torvane::CalculateRacePositions(true);
  Game_Torvane::StoreChampionshipRaceResults(3);
  const auto& p = Game_Torvane::racerProfiles;
  EXPECT_EQ(p[0].championshipResults[3], 100);
  // Two points fewer for each place: 100 for the winner, 100 - 2 x 39 = 22 for the 40th car.
  for (int32_t id = 1; id < 40; ++id) EXPECT_EQ(p[id].championshipResults[3], 100 - 2 * id) << id;
  EXPECT_EQ(p[39].championshipResults[3], 22);
  EXPECT_EQ(p[5].championshipResults[2], -1);  // a round not run
  // Out-of-range ids and rounds are skipped.
  list[0]->racerID = 40;
  // Id 40 belongs to no profile, and rounds 12 and -1 write nothing. Round 4 is valid, so the
  // winner gets 100 again, while profile 1 keeps its -1 because the car that had its id now
  // carries 40.
  Game_Torvane::StoreChampionshipRaceResults(12);
  Game_Torvane::StoreChampionshipRaceResults(-1);
  Game_Torvane::StoreChampionshipRaceResults(4);
  EXPECT_EQ(p[0].championshipResults[4], 100);
  EXPECT_EQ(p[1].championshipResults[4], -1);
  EXPECT_EQ(Game_Torvane::GetPlayerProfile(), &p[0]);
  EXPECT_EQ(p[1].name, "PLAYER2");
}

}  // namespace
