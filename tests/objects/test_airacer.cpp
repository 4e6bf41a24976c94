// Lanes and the AI racer on track 0: lane positions and steps, speed
// targets with the rubber band, pit stops, knocked-out cars and burn-outs.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ObjectsFixture.h"
#include "career/CarData.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"

namespace {

// Builds racers on the fixture's running race and ticks them one at a time, so that a test sees
// one car's behaviour without the rest of the field moving.
class AIRacer : public RaceWithTestObjects {
 protected:
  GameObj& MakeRacer(double z, int32_t lane = 3) {
    GameObj* go = GameObjects::AddObj(0, 0, z);
    EXPECT_NE(go, nullptr);
    go->InitAIRacer(1, 4);
    // Set after InitAIRacer so that the test's lane stands; xpos follows because GetLaneXPos
    // depends on the road width at the car's depth.
    go->carLane = lane;
    go->xpos = go->GetLaneXPos(lane);
    return *go;
  }
  // A racing tick of this car only, outside any start.
  static void Tick(GameObj& go) {
    // Both kinds of start are switched off first, since a car in a rolling start moves at a fixed
    // pace and draws neither lanes nor speeds.
    GameVars::ClearRollingStart();
    GameVars::doingNormalStart = false;
    go.updateFunction();
  }
  // The depth is cut to a whole segment, so that a car halfway between two segments gets the width
  // its lane positions are compared with.
  static double Width(const GameObj& go) { return Game::road->GetRoadWidth(std::trunc(go.zpos)); }
  // Live objects showing that clip.
  static int32_t Showing(const char* clip) {
    const DisplayObj* d = GraphicObjects::GetDisplayObjByName(clip);
    int32_t n = 0;
    // Racers are left out, so a car's own sprite never adds to the count of effects.
    GameObjects::ForEachActive([&](GameObj& go) { n += go.dobj == d && !go.isRacer ? 1 : 0; });
    return n;
  }
};

TEST_F(AIRacer, LanesSpreadBetween250InsideTheEdges) {
  GameObj& car = MakeRacer(lap / 2.0);
  const double w = Width(car);
  // The eight lanes divide the road between two margins of 250. At a half width of 2000 they are
  // 3500 / 7 = 500 apart, which puts lane 3 at -1750 + 1500 = -250.
  EXPECT_DOUBLE_EQ(car.GetLaneXPos(0), -w + 250);
  EXPECT_DOUBLE_EQ(car.GetLaneXPos(7), w - 250);
  EXPECT_NEAR(car.GetLaneXPos(1) - car.GetLaneXPos(0), (2 * w - 500) / 7, 1e-9);
}

TEST_F(AIRacer, LaneStepsGrowWithTheDistance) {
  GameObj& car = MakeRacer(100);
  struct Case {
    double from, to, after;
    bool landed;
  };
  // The expected steps fit 2 + 18 * distance / 250, capped at 20: a distance of 10 gives 2.72 and
  // 1000 is capped. At 1.5 the step would be 2.108, more than what is left, so the car lands on
  // the target.
  for (const Case c : {Case{0, 250, 20, false}, Case{0, 1000, 20, false}, Case{0, 10, 2.72, false},
                       Case{0, -10, -2.72, false}, Case{0, 1.5, 1.5, true}, Case{5, 5, 5, true}}) {
    car.xpos = c.from;
    EXPECT_EQ(car.LaneStepToward(c.to), c.landed) << c.to;
    EXPECT_NEAR(car.xpos, c.after, 1e-9) << c.to;
  }
}

TEST_F(AIRacer, AnOuterLaneMovesOnlyInwardOrStays) {
  GameObj& car = MakeRacer(100, 0);
  for (const int32_t from : {0, 7, 3}) {
    std::set<int32_t> seen;
    int counts[8] = {};
    for (int i = 0; i < 600; ++i) {
      // Each pass starts again from the same lane with the countdown at its last tick, so that one
      // call makes exactly one draw.
      car.carLane = from;
      car.changeLaneState = 0;
      car.changeLaneTimer = 1;
      car.UpdateChangeLane();
      ASSERT_EQ(car.changeLaneState, 1);
      ASSERT_GE(car.changeLaneTimer, 90);
      ASSERT_LE(car.changeLaneTimer, 150);
      seen.insert(car.carLane);
      ++counts[car.carLane];
    }
    const std::set<int32_t> want = from == 0   ? std::set<int32_t>{0, 1}
                                   : from == 7 ? std::set<int32_t>{6, 7}
                                               : std::set<int32_t>{2, 3, 4};
    EXPECT_EQ(seen, want) << from;
    // The choices should be about equally likely. With 600 draws each of two lanes must come up
    // more than 220 times, each of three more than 120 times.
    for (int32_t l : want) EXPECT_GT(counts[l], 600 / static_cast<int>(want.size()) - 80) << from << " " << l;
  }
}

TEST_F(AIRacer, AHalfWidthOf250PutsEveryLaneAtTheCentre) {
  GameObj& car = MakeRacer(100);
  const int32_t seg = static_cast<int32_t>(car.zpos);
  RoadSeg& s = Game::road->roadSegs[static_cast<size_t>(seg)];
  const double keep = s.width;
  s.width = 250;
  for (int32_t lane = 0; lane < 8; ++lane) EXPECT_DOUBLE_EQ(car.GetLaneXPos(lane), 0) << lane;
  s.width = 200;  // below 250 the order turns round
  // At 200 lane 0 lies at -200 + 250 = 50 and lane 7 at -50.
  EXPECT_GT(car.GetLaneXPos(0), car.GetLaneXPos(7));
  // The segment belongs to the race's road, not to this car, so its width is put back.
  s.width = keep;
}

TEST_F(AIRacer, SpeedTargetsFromSkillAndTheRubberBand) {
  GameObj& car = MakeRacer(100);
  LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  ASSERT_NE(day, nullptr);
  struct Case {
    double skill, offset, base;
  };
  // The expected bases fit 5.5 + skill + half the offset, with the offset held to 0..1: skill -0.3
  // and offset 1 give 5.7, and an offset of 3 counts as 1.
  for (const Case c : {Case{-0.3, 1, 5.7}, Case{0, 1, 6}, Case{0.99, 1, 6.99}, Case{0, 0, 5.5},
                       Case{0, 0.5, 5.75}, Case{0, 3, 6}, Case{0, -2, 5.5}}) {
    day->skillLevel = c.skill;
    Game_Torvane::rubberBandAISpeedOffset = c.offset;
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 200; ++i) {
      // Refilled on each pass so that wear from earlier ticks does not build up over the 200
      // draws.
      car.health = car.tyreHealth = car.fuel = 1;
      car.racerChangeSpeedTimer = 1;
      car.state = GameObj::aiState_Racing;
      Tick(car);
      ASSERT_GE(car.racerChangeSpeedTimer, 90);
      ASSERT_LE(car.racerChangeSpeedTimer, 180);
      lo = std::min(lo, car.tozvel);
      hi = std::max(hi, car.tozvel);
      // A target more than 0.2 above the base counts as turbo. With base 6, 6.25 must set the flag
      // and 6.15 must not; targets within 0.01 of the limit are not judged.
      if (std::abs(car.tozvel - c.base - 0.2) > 0.01) {
        ASSERT_EQ(car.racer_isTurboing, car.tozvel - c.base > 0.2);
      }
    }
    EXPECT_GE(lo, c.base - 0.3 - 0.01) << c.skill << " " << c.offset;
    EXPECT_LE(hi, c.base + 0.3 + 0.01) << c.skill << " " << c.offset;
    // The spread must really be used: some draw has to fall in the lowest tenth or so of the range
    // and some in the highest.
    EXPECT_LT(lo, c.base - 0.2) << c.skill;
    EXPECT_GT(hi, c.base + 0.2) << c.skill;
  }
}

TEST_F(AIRacer, RollingStartMovesExactlyFiveAndTheFirstRacingTickDraws) {
  GameObj& car = MakeRacer(100);
  GameVars::InitRollingStart();
  // A target that would show in the distance moved if the rolling start did not ignore it.
  car.tozvel = 9;
  const int32_t laneTimer = car.changeLaneTimer;
  for (int i = 0; i < 3; ++i) {
    const double z = car.zpos;
    car.updateFunction();
    EXPECT_DOUBLE_EQ(car.zpos - z, 5);
  }
  EXPECT_EQ(car.changeLaneTimer, laneTimer);  // no lane countdown while rolling
  // Still at 0, so the first racing tick draws a speed at once instead of waiting out a countdown.
  EXPECT_EQ(car.racerChangeSpeedTimer, 0);
  Tick(car);
  EXPECT_GE(car.racerChangeSpeedTimer, 90);
}

TEST_F(AIRacer, AWornCarPitsOnlyInTheWindowAndComesOutRestoredInItsLane) {
  GameObj& car = MakeRacer(100, 2);
  GameVars::pitlaneStartZ = 2000;
  GameVars::pitlaneEndZ = 2600;
  // Outside the window: never, however many draws.
  for (int i = 0; i < 3000; ++i) {
    car.zpos = 500;
    car.CheckLap();
    car.tyreHealth = 0.5;
    Tick(car);
    ASSERT_EQ(car.state, GameObj::aiState_Racing);
  }
  // Inside it: a pit stop sooner or later.
  int ticks = 0;
  // Entering the pits is a matter of chance on each tick, hence the large limit. Depth and wear
  // are set again every time to keep the car in the window and in need of a stop.
  for (; car.state != GameObj::aiState_Pit && ticks < 20000; ++ticks) {
    car.zpos = 2100;
    car.CheckLap();
    car.health = 0.7;
    car.tyreHealth = 0.5;
    car.fuel = 0.8;
    Tick(car);
  }
  ASSERT_EQ(car.state, GameObj::aiState_Pit);
  // Switched on by hand so that the check after the stop proves it is cleared.
  car.racer_isTurboing = true;
  const int32_t lane = car.carLane;
  // Faster than the pit pace, so the loop sees the car slow down and would catch it dropping below
  // 3.
  car.zvel = 6;
  for (int i = 0; i < 400 && car.state == GameObj::aiState_Pit; ++i) {
    Tick(car);
    EXPECT_GE(car.zvel, 3);
  }
  ASSERT_EQ(car.state, GameObj::aiState_Racing);
  EXPECT_EQ(car.health, car.maxHealth);
  EXPECT_EQ(car.tyreHealth, car.maxTyreHealth);
  EXPECT_EQ(car.fuel, car.maxFuel);
  EXPECT_FALSE(car.racer_isTurboing);
  EXPECT_EQ(car.carLane, lane);
  // Only the lane number is restored at once; the car still has to steer back to the lane's
  // position.
  EXPECT_GT(car.xpos, car.GetLaneXPos(lane));  // out toward the pit side
}

TEST_F(AIRacer, AKnockedOutCarStopsForGoodAndStaysListed) {
  GameObj& car = MakeRacer(100);
  car.isKnockedOut = true;
  car.zvel = 3;
  car.carUseSpinFrames = true;
  for (int i = 0; i < 20; ++i) Tick(car);
  EXPECT_DOUBLE_EQ(car.zvel, 0);
  EXPECT_FALSE(car.carUseSpinFrames);
  const double z = car.zpos;
  // Standing still must last, so the car is ticked long after it has stopped.
  for (int i = 0; i < 200; ++i) Tick(car);
  EXPECT_DOUBLE_EQ(car.zpos, z);
  EXPECT_NE(std::find(Game_Torvane::racerList.begin(), Game_Torvane::racerList.end(), &car),
            Game_Torvane::racerList.end());
}

TEST_F(AIRacer, AnExplodingCarPuffsEveryThirdTickThenBurnsAsItsWreck) {
  for (int32_t type = 0; type < 4; ++type) {
    GameObj& car = MakeRacer(300 + 50 * type);
    car.carType = type;
    car.zvel = 2.9;  // ten ticks of slowing by 0.3
    car.InitAIRacerExplode();
    int32_t puffs = 0, ticks = 0;
    // Counted after the explosion is set up, and only this car is ticked: the puffs stay alive, so
    // each rise in the count is a newly made one.
    int32_t before = Showing("explosion");
    while (car.state == GameObj::aiState_Exploding && ticks < 100) {
      Tick(car);
      ++ticks;
      const int32_t now = Showing("explosion");
      puffs += now - before;
      before = now;
      EXPECT_DOUBLE_EQ(car.xvel, 0);
    }
    // 2.9 - 9 * 0.3 = 0.2 is still moving; the tenth tick brings it to a stop.
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(puffs, 4 + 1);  // ticks 1, 4, 7, 10, and the big one at the stop
    ASSERT_EQ(car.state, GameObj::aiState_Wreck);
    static const char* wrecks[] = {"car_a_broken", "car_b_broken", "car_c_broken", "car_d_broken"};
    EXPECT_EQ(car.dobj, GraphicObjects::GetDisplayObjByName(wrecks[type]));
    EXPECT_FALSE(car.renderFunction);
    EXPECT_FALSE(car.road_preRenderCallback);
    const double z = car.zpos;
    const int32_t smoke = Showing("fx_smoke");
    for (int i = 0; i < 9; ++i) Tick(car);
    // One puff of smoke every third tick, so nine ticks make three.
    EXPECT_EQ(Showing("fx_smoke") - smoke, 3);
    EXPECT_DOUBLE_EQ(car.zpos, z);
  }
}

}  // namespace
