// The hitter targets of the game's object data: what a hit gives and costs,
// each kind's reaction over the following ticks, and a hit made once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ObjectsFixture.h"
#include "career/CarCollision.h"
#include "career/Stats.h"
#include "frame/Defs.h"
#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"

using namespace torvane;

namespace {

// Places hitter targets and cars in the race set up by the fixture, hits them and checks the
// counters, speeds and states that follow. A test usually calls a target's onHitFunction directly,
// then steps Update by hand; the lap test goes through CarCollision instead, and the burst test
// steps the whole pool. The player, the object pool and the hit counters are shared global state,
// so SetUp zeroes the turbo charge and the tests compare counters before and after a hit rather
// than expecting absolute values.
class Targets : public RaceWithTestObjects {
 protected:
  void SetUp() override {
    RaceWithTestObjects::SetUp();
    ASSERT_NE(Game::goPlayer, nullptr);
    Game::goPlayer->turboChargeLevel = 0;
  }
  // A target of the day's kind placed at the road centre (x on the -1000..
  // 1000 scale, as the set-up places it) at depth z.
  static GameObj& Target(const char* def, double z = 2000, double x = 0) {
    GameObj* go = Game::AddRoadGameObjectAt(def, x, 0, z, 0, 1);
    EXPECT_NE(go, nullptr) << def;
    return *go;
  }
  static int32_t Stat(const char* name) { return Stats::GetValueByName(name); }
  // Live pieces of burst blocks.
  static std::vector<GameObj*> Pieces() {
    std::vector<GameObj*> found;
    const DisplayObj* clip = GraphicObjects::GetDisplayObjByName("roadblocks");
    GameObjects::ForEachActive([&](GameObj& go) {
      // A piece uses the same clip as a whole block, so the clip alone does not tell them apart. A
      // hit block has lost its handler too, which is why the collision flag is checked as well.
      if (go.dobj == clip && !go.colFlag_canHitPlayer && !go.onHitFunction) found.push_back(&go);
    });
    return found;
  }
};

}  // namespace

TEST_F(Targets, EachKindCountsOneHitWithItsOwnStatisticAndReaction) {
  const struct {
    const char* def;
    int32_t type;
    const char* stat;
    // State and frame are read straight after the hit, before an Update. The pie keeps 0 in both
    // because it does not react.
    int32_t state;
    int32_t frame;
    // True where the hit moves the target from its own depth, 2000, to the car's, 1990.
    bool takesCarDepth;
  } cases[] = {
      {"obj_MyRoadBlock", 0, "Total MyRoadBlocks Hit", 10, 1, true},
      {"obj_roadsign", 1, "Total roadsign Hit", 20, 1, false},
      {"obj_mylove", 2, "Total myloves Hit", 30, 0, true},
      {"obj_roadblocks", 3, "Total roadblockss Hit", 40, 1, false},
      {"obj_superoil", 4, "Total superoils Hit", 50, 0, true},
      {"obj_pie", 5, "Total Pies Hit", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.def);
    GameObj& t = Target(c.def);
    EXPECT_EQ(t.type, c.type);
    EXPECT_TRUE(t.colFlag_canHitPlayer);
    EXPECT_EQ(t.hitPlayerStatName, c.stat);
    GameObj& car = MakeCar(1990);
    car.zvel = 6;
    const int32_t hitsBefore = GameVars::MyRoadBlockshit;
    // The overall count grows with each kind in this loop, so it is read again just before each
    // hit.
    const int32_t all = Stat("Total Objects Hit"), own = Stat(c.stat);
    t.onHitFunction(car);
    EXPECT_EQ(GameVars::MyRoadBlockshit - hitsBefore, 1);
    EXPECT_EQ(Stat("Total Objects Hit") - all, 1);
    EXPECT_EQ(Stat(c.stat) - own, 1);
    // The handler is used up by the first hit, which keeps a target from being counted twice.
    EXPECT_FALSE(t.onHitFunction);
    EXPECT_EQ(t.state, c.state);
    EXPECT_EQ(t.frame, c.frame);
    EXPECT_EQ(t.zpos, c.takesCarDepth ? 1990 : 2000);
    // Only type 0 brakes the car, by a tenth: 6 * 0.9 = 5.4.
    EXPECT_DOUBLE_EQ(car.zvel, c.type == 0 ? 5.4 : 6);
    t.active = car.active = false;
  }
}

TEST_F(Targets, HitsTopUpThePlayersTurboByAThirdCappedAtOne) {
  GameObj& player = *Game::goPlayer;
  GameObj& car = MakeCar(1990);  // any car's hit charges the player's turbo
  // Each hit adds 0.334, so the third sum would be 1.002 and is cut to 1.
  const double after[] = {0.334, 0.668, 1};
  for (const double want : after) {
    // A new pie is needed for each hit, since a used one has no handler left to call.
    Target("obj_pie").onHitFunction(car);
    EXPECT_NEAR(player.turboChargeLevel, want, 1e-12);
  }
  EXPECT_DOUBLE_EQ(player.turboChargeLevel, 1);
}

TEST_F(Targets, EachIsCountedOnceOverSeveralLapsAndThePieStaysStanding) {
  for (const char* def : {"obj_pie", "obj_MyRoadBlock"}) {
    SCOPED_TRACE(def);
    GameObj& t = Target(def, 1000);
    GameObj& car = MakeCar(990);
    const int32_t before = GameVars::MyRoadBlockshit;
    for (int lapNo = 0; lapNo < 3; ++lapNo) {
      // The car is set by hand to sweep 20 units across the target's depth once per lap: 990 to
      // 1010 on the first, the same plus one or two laps after that.
      car.oldzpos = 990 + lapNo * lap;
      car.zpos = car.oldzpos + 20;
      car.zvel = 20;
      car.CheckLap();
      CarCollision::CarObjectCollision(car);
    }
    EXPECT_EQ(GameVars::MyRoadBlockshit - before, 1);
    // Type 5 is the pie. It has been counted, yet an Update neither hides it nor moves it out of
    // state 0.
    if (t.type == 5) {
      t.Update();
      EXPECT_TRUE(t.visible);
      EXPECT_EQ(t.state, 0);
      EXPECT_FALSE(t.killed);
    }
    t.active = car.active = false;
  }
}

TEST_F(Targets, ABlockHitAtSpeedSixSlidesOnSlowingByAFifthOfATenth) {
  GameObj& t = Target("obj_MyRoadBlock");
  GameObj& car = MakeCar(1995);
  car.zvel = 6;
  t.onHitFunction(car);
  // The slide starts from the car's depth, not from the 2000 where the block was placed.
  double z = 1995;
  // Each tick moves first and then keeps 95 percent of the speed: 6, 6 * 0.95 = 5.7, 5.7 * 0.95 =
  // 5.415. The first step is the car's full 6, not the 5.4 it is braked to.
  for (const double step : {6.0, 5.7, 5.415, 5.14425}) {
    t.Update();
    z += step;
    EXPECT_NEAR(t.zpos, z, 1e-9);
  }
}

TEST_F(Targets, TheSignCrossesFromEdgeToEdgeMirroredWhileMovingToPlusX) {
  GameObj& t = Target("obj_roadsign");
  EXPECT_GE(std::fabs(t.xvel), 10);
  EXPECT_LT(std::fabs(t.xvel), 20);
  // The sign turns at plus and minus this whole width, taken at its own depth.
  const double w = Game::road->GetRoadWidth(t.zpos);
  const struct {
    double x, vel;
    double wantX, wantVel;
    bool flip;
  } cases[] = {
      {0, 12, 12, 12, true},         // crossing toward +x
      {0, -12, -12, -12, false},     // toward -x
      {w, 12, w, -12, false},        // placed at the edge: turns on its first tick
      {-w, -12, -w, 12, true},       // the other edge
      {w - 5, 12, w, -12, false},    // passing the edge: held at it
      {w, -12, w - 12, -12, false},  // at the edge moving in: on its way
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    t.xpos = c.x;
    t.xvel = c.vel;
    // The move comes first, then the edge check, and the mirroring follows the speed after a turn.
    // From w - 5 at speed 12 it would reach w + 7, so it is held at w with speed -12 and
    // unmirrored.
    t.Update();
    EXPECT_DOUBLE_EQ(t.xpos, c.wantX);
    EXPECT_DOUBLE_EQ(t.xvel, c.wantVel);
    EXPECT_EQ(t.xflip, c.flip);
  }
  // Hit while moving to +x, it stops there and stays mirrored.
  t.xpos = 0;
  t.xvel = 15;
  t.Update();
  GameObj& car = MakeCar(1990);
  t.onHitFunction(car);
  // Five more ticks at speed 15 would show clearly if the hit had not stopped it.
  for (int i = 0; i < 5; ++i) t.Update();
  EXPECT_DOUBLE_EQ(t.xpos, 15);
  EXPECT_TRUE(t.xflip);
  EXPECT_EQ(t.frame, 1);
}

TEST_F(Targets, TheHeartGoesAtItsNextUpdate) {
  GameObj& t = Target("obj_mylove");
  GameObj& car = MakeCar(1990);
  t.onHitFunction(car);
  // The hit only changes the state; removal waits for the heart's own Update.
  EXPECT_FALSE(t.killed);
  t.Update();
  EXPECT_TRUE(t.killed);
}

TEST_F(Targets, TheDrumLeapsAheadLandsAndShrinksFromThreeToOneInTwentyTicks) {
  GameObj& t = Target("obj_superoil");
  EXPECT_DOUBLE_EQ(t.scale, 3);
  GameObj& car = MakeCar(1990);
  car.zvel = 6;
  t.onHitFunction(car);
  EXPECT_DOUBLE_EQ(t.zvel, 8);
  EXPECT_DOUBLE_EQ(t.yvel, -60);
  double highest = 0;
  int ticks = 0;
  // The limit of 100 ticks ends the loop if the drum never lands, and the state check below then
  // fails.
  for (; t.state == 50 && ticks < 100; ++ticks) {
    const double z = t.zpos;
    t.Update();
    EXPECT_GT(t.zpos, z);
    // Up is negative y, so the highest point is the smallest value.
    highest = std::min(highest, t.ypos);
  }
  EXPECT_EQ(t.state, 51);
  EXPECT_DOUBLE_EQ(t.ypos, 0);
  EXPECT_LT(highest, -300);
  EXPECT_GT(t.zpos, 1990 + 100);
  // 8 * 0.95 * 0.95 is 7.22, so the drum must have lost more than two five-percent steps by the
  // time it lands.
  EXPECT_LT(t.zvel, 8 * 0.95 * 0.95);
  for (int i = 1; i <= 20; ++i) {
    t.Update();
    EXPECT_NEAR(t.scale, 3 - 0.1 * i, 1e-9) << i;
  }
  // One tick beyond the twentieth shows that the scale stops at 1 instead of going on to 0.9.
  t.Update();
  EXPECT_DOUBLE_EQ(t.scale, 1);
}

TEST_F(Targets, TheBlockBurstsIntoThreePiecesThatLandAndRest) {
  GameObj& t = Target("obj_roadblocks", 2000, 300);
  // The car takes the block's converted xpos, because the 300 above is on the placement scale.
  GameObj& car = MakeCar(1990, t.xpos);
  car.zvel = 6;
  t.onHitFunction(car);
  GameObjects::Update();  // the pieces join the pool after the update
  EXPECT_FALSE(t.visible);
  std::vector<GameObj*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 3u);
  std::vector<int32_t> frames;
  for (GameObj* p : pieces) {
    frames.push_back(p->frame);
    EXPECT_DOUBLE_EQ(p->scale, 3);
    EXPECT_TRUE(p->is3DObject);
    EXPECT_TRUE(p->useLapForRender);
    EXPECT_GE(p->zvel, 7);
    EXPECT_LT(p->zvel, 9);
  }
  // The order in which the pool yields the pieces does not matter, only that each of the three
  // frames appears once.
  std::sort(frames.begin(), frames.end());
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3}));
  // Sixty ticks leave time for all three to land, whatever speed each was given.
  for (int i = 0; i < 60; ++i) GameObjects::Update();
  for (GameObj* p : pieces) {
    EXPECT_EQ(p->state, 1);
    EXPECT_DOUBLE_EQ(p->ypos, 0);
    const double x = p->xpos, z = p->zpos;
    GameObjects::Update();
    EXPECT_DOUBLE_EQ(p->xpos, x);  // at rest
    EXPECT_DOUBLE_EQ(p->zpos, z);
  }
}

TEST_F(Targets, AFullPoolDropsThePiecesButNotTheHit) {
  GameObj& t = Target("obj_roadblocks");
  GameObj& car = MakeCar(1990);
  // The block and the car take their slots first; this then adds objects until the pool refuses,
  // so none is left for pieces.
  while (GameObjects::AddObj(0, 0, 0)) {
  }
  const int32_t before = GameVars::MyRoadBlockshit;
  t.onHitFunction(car);
  EXPECT_EQ(GameVars::MyRoadBlockshit - before, 1);
  EXPECT_EQ(t.state, 40);
  EXPECT_TRUE(Pieces().empty());
}
