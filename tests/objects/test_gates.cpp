// Slalom gates of the game's object data: the active gate judges the
// player's crossing on its outer side, hands the turn on and wraps; touches
// count nothing. The barrier and snowman break as the breakable does.
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "career/LevelItemInfoPart.h"
#include "career/Stats.h"

using namespace torvane;

namespace {

// Plays slalom crossings by hand: a test places gates, writes the player's old and new lap
// positions with Pass, and calls Update on the gates. A gate judges the stretch only while its
// index is the day's active one; the verdict adds to numGatesSuccess or numGatesFail and moves
// currentActiveGate on. Those counters are shared, so the tables that judge a crossing per row
// reset them first.
class Gates : public RaceWithTestObjects {
 protected:
  void SetUp() override {
    // Must run before the rest, which picks up the day and the player from the race's globals.
    RaceWithTestObjects::SetUp();
    day = GameVars::currentLevelItemInfoPart;
    ASSERT_NE(day, nullptr);
    day->numGates = 3;
    day->numGatesPlaced = 3;
    day->currentActiveGate = 0;
    GameVars::numGatesSuccess = GameVars::numGatesFail = 0;
    Game::levelState = Game::levelState_Play;
    player = Game::goPlayer;
    ASSERT_NE(player, nullptr);
    player->turboChargeLevel = 0;
  }
  // A gate numbered index at depth z and x (road units).
  static GameObj& Gate(const char* def, int32_t index, double z, double x) {
    GameObj* go = Game::AddRoadGameObjectAt(def, 0, 0, z, 0, 1);
    EXPECT_NE(go, nullptr) << def;
    go->gateIndex = index;
    go->xpos = x;
    return *go;
  }
  // The player's lap positions moved from one to the other at x.
  void Pass(double from, double to, double x) const {
    player->xpos = x;
    player->lapOldZpos = from;
    player->lapZpos = to;
  }

  LevelItemInfoPart* day = nullptr;
  GameObj* player = nullptr;
};

}  // namespace

TEST_F(Gates, TheOuterSideWithinFiveOfTheGateIsAGoodPass) {
  // The gate stands at x 100. With side -1 a pass is good below 105, with side 1 above 95; the
  // limit itself is bad.
  const struct {
    const char* def;
    double playerX;
    bool good;
  } cases[] = {
      {"obj_roadsign9", 105, false},  // x + 5: on the gate, bad
      {"obj_roadsign9", 104.9, true}, {"obj_roadsign9", -400, true}, {"obj_roadsign9", 400, false},
      {"obj_roadsign8", 95, false},  // x - 5
      {"obj_roadsign8", 95.1, true},  {"obj_roadsign8", 400, true},  {"obj_roadsign8", -400, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.def) + " " + std::to_string(c.playerX));
    day->currentActiveGate = 0;
    GameVars::numGatesSuccess = GameVars::numGatesFail = 0;
    player->turboChargeLevel = 0;
    GameObj& g = Gate(c.def, 0, 1000, 100);
    EXPECT_EQ(g.gateSide, std::string(c.def) == "obj_roadsign9" ? -1 : 1);
    Pass(990, 1010, c.playerX);
    g.Update();
    EXPECT_EQ(GameVars::numGatesSuccess, c.good ? 1 : 0);
    EXPECT_EQ(GameVars::numGatesFail, c.good ? 0 : 1);
    EXPECT_DOUBLE_EQ(player->turboChargeLevel, c.good ? 0.1 : 0);
    // Good or bad, the turn is handed on.
    EXPECT_EQ(day->currentActiveGate, 1);
    g.active = false;
  }
}

TEST_F(Gates, OnlyTheActiveGateIsLitAndJudgedAndTheTurnWrapsAfterTheLast) {
  GameObj* g[3] = {&Gate("obj_roadsign9", 0, 1000, -300), &Gate("obj_roadsign8", 1, 2000, 300),
                   &Gate("obj_roadsign9", 2, 3000, -300)};
  auto update = [&] {
    for (GameObj* go : g) go->Update();
  };
  update();
  EXPECT_EQ(g[0]->frame, 1);
  EXPECT_EQ(g[1]->frame, 0);
  // Crossing gate 1 while 0 is active judges nothing.
  Pass(1990, 2010, 0);
  update();
  EXPECT_EQ(GameVars::numGatesSuccess + GameVars::numGatesFail, 0);
  EXPECT_EQ(day->currentActiveGate, 0);
  // x 0 passes the gates at -300 (left-hand) badly and at 300
  // (right-hand) badly: the turn goes on either way.
  const double at[] = {1000, 2000, 3000, 1000}, x[] = {-400, 0, 0, -400};
  // Gate 0 wants x below -295, so -400 is good both times. Gate 1 wants x above 295 and gate 2
  // below -295, so 0 fails at each: two good, two bad.
  for (int i = 0; i < 4; ++i) {
    Pass(at[i] - 10, at[i] + 10, x[i]);
    // Gate 1 is updated just after gate 0 hands it the turn, yet is not judged in the same round,
    // because 990 to 1010 does not reach its 2000.
    update();
  }
  EXPECT_EQ(GameVars::numGatesSuccess, 2);
  EXPECT_EQ(GameVars::numGatesFail, 2);
  EXPECT_EQ(day->currentActiveGate, 1);  // 0, 1, 2, back to 0, then 1
  // One more round, so that gate 0 has been updated with the turn already gone before its frame is
  // read.
  update();
  EXPECT_EQ(g[1]->frame, 1);
  EXPECT_EQ(g[0]->frame, 0);
}

TEST_F(Gates, TheTurnWrapsAtTheGatesMade) {
  day->numGates = 3;
  day->numGatesPlaced = 2;  // one could not be made
  GameObj& last = Gate("obj_roadsign9", 1, 1000, 0);
  day->currentActiveGate = 1;
  Pass(990, 1010, -100);
  last.Update();
  // 1 + 1 reaches numGatesPlaced, so the turn returns to 0. Wrapping at numGates would give it to
  // index 2, where no gate stands, and judging would stop.
  EXPECT_EQ(day->currentActiveGate, 0);
}

TEST_F(Gates, NoneIsJudgedOnceTheDayIsComplete) {
  GameObj& g = Gate("obj_roadsign9", 0, 1000, 0);
  for (const int32_t levelState : {Game::levelState_Complete, Game::levelState_Null}) {
    Game::levelState = levelState;
    Pass(990, 1010, -100);
    g.Update();
    EXPECT_EQ(GameVars::numGatesSuccess + GameVars::numGatesFail, 0);
    EXPECT_EQ(day->currentActiveGate, 0);
  }
  Game::levelState = Game::levelState_LevelStart;
  // The stretch from 990 to 1010 is still set from the loop, so the level state is all that
  // differs from the calls that judged nothing.
  g.Update();
  EXPECT_EQ(GameVars::numGatesSuccess, 1);
}

TEST_F(Gates, GatesAtTheLapsSeamAreJudgedInTheWrapTick) {
  // The stretch leaves out the old position and takes in the new one, so a gate standing exactly
  // where a tick ends is judged in that tick and not again in the next.
  const struct {
    const char* what;
    double gateZ;     // as placed
    double from, to;  // the player's lap positions
    bool judged;
  } cases[] = {
      {"placed at the lap length: stands at 0", 0, 0, 0, false},  // filled below
      {"just before the seam", -10, -20, 5, true},
      {"just after it", 3, -20, 5, true},
      {"at the new lap position", 5, -20, 5, true},
      {"at the old one", -20, -20, 5, false},
      {"beyond the stretch", 50, -20, 5, false},
      {"an ordinary pass", 500, 490, 510, true},
      {"standing still on it", 500, 500, 500, false},
  };
  // Taken by copy, because the first row's verdict is filled in below.
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    day->currentActiveGate = 0;
    GameVars::numGatesSuccess = GameVars::numGatesFail = 0;
    const bool atLength = c.gateZ == 0 && c.from == 0;
    // A negative depth counts back from the lap length, so -10 means lap - 10. Pass below treats a
    // negative old position the same way, which makes -20 to 5 a stretch across the seam.
    const double z = atLength ? lap : c.gateZ < 0 ? lap + c.gateZ : c.gateZ;
    GameObj& g = Gate("obj_roadsign9", 0, z, 0);
    if (atLength) {
      EXPECT_DOUBLE_EQ(g.zpos, 0);
      Pass(lap - 8, 4, -100);
      c.judged = true;
    } else {
      Pass(c.from < 0 ? lap + c.from : c.from, c.to, -100);
    }
    g.Update();
    // At x -100 the player is on the good side of this gate at 0, so being judged always shows as
    // a success.
    EXPECT_EQ(GameVars::numGatesSuccess, c.judged ? 1 : 0);
    g.active = false;
  }
}

TEST_F(Gates, ATouchNeitherSlowsTheCarNorCountsAStatistic) {
  GameObj& g = Gate("obj_roadsign8", 0, 1000, 0);
  EXPECT_TRUE(g.colFlag_canHitPlayer);
  EXPECT_TRUE(g.hitPlayerStatName.empty());
  const int32_t all = Stats::GetValueByName("Total Objects Hit");
  GameObj& car = MakeCar(990);
  car.zvel = 8;
  g.onHitFunction(car);
  EXPECT_DOUBLE_EQ(car.zvel, 8);
  EXPECT_EQ(g.state, 0);
  // Unlike a breakable's, the handler is still set after the touch.
  EXPECT_TRUE(g.onHitFunction);
  EXPECT_EQ(Stats::GetValueByName("Total Objects Hit"), all);
  EXPECT_EQ(Stats::GetValueByName("Total Gates Hit"), 0);
}

TEST_F(Gates, BarrierAndSnowmanBreakWithTheirOwnSoundsCountingOnlyObjectsHit) {
  const struct {
    const char* def;
    const char* sounds;
  } cases[] = {{"test_barrier", "sfx_hit_barrier_1,sfx_hit_barrier_2"}, {"test_snowman", "sfx_hit_snow"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.def);
    GameObj* b = Game::AddRoadGameObjectAt(c.def, 0, 0, 1000, 0, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->hitPlayerSound, c.sounds);
    const int32_t all = Stats::GetValueByName("Total Objects Hit");
    GameObj& car = MakeCar(990);
    car.zvel = 10;
    b->onHitFunction(car);
    EXPECT_EQ(Stats::GetValueByName("Total Objects Hit") - all, 1);
    EXPECT_DOUBLE_EQ(car.zvel, 5);
    b->Update();
    // The car's 990 plus its speed of 10. That this is also the depth it was placed at does not
    // mean it stood still.
    EXPECT_DOUBLE_EQ(b->zpos, 1000);
    b->Update();
    EXPECT_TRUE(b->killed);  // a clip of two frames: gone at the second
  }
}
