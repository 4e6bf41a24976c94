// A car against the road objects and billboards it passes in a tick.
#include <gtest/gtest.h>

#include <vector>

#include "ObjectsFixture.h"
#include "career/CarCollision.h"
#include "platform/audio/SoundDevice.h"
#include "road/BillboardDef.h"
#include "road/RoadData.h"
#include "road/RoadObj.h"
#include "sound/Audio.h"

using namespace torvane;

namespace {

using ObjectHits = RaceWithTestObjects;

TEST_F(ObjectHits, OverlapScaleAndTheStretchPassedDecideEachCall) {
  // The car box runs x -40..40 about the car; test_box x -10..10 about the
  // object, test_two_boxes adds 0..20, test_box_scaled is test_box on a
  // graphic of scale 2.
  const struct {
    const char* what;
    const char* def;
    double objX, objZ, scale;
    double carX, from, to;
    int hits;
  } cases[] = {
      {"head on", "test_box", 0, 500, 1, 0, 495, 501, 1},
      {"edges only touch", "test_box", 50, 500, 1, 0, 495, 501, 0},
      {"just inside", "test_box", 49.9, 500, 1, 0, 495, 501, 1},
      {"car's own x moves its box", "test_box", 50, 500, 1, 20, 495, 501, 1},
      {"two overlapping boxes call twice", "test_two_boxes", 0, 500, 1, 0, 495, 501, 2},
      {"only the first of two boxes reaches", "test_two_boxes", 45, 500, 1, 0, 495, 501, 1},
      {"placed scale widens the box", "test_box", 65, 500, 3, 0, 495, 501, 1},
      {"unscaled it misses", "test_box", 65, 500, 1, 0, 495, 501, 0},
      {"the graphic's scale counts too", "test_box_scaled", 55, 500, 1, 0, 495, 501, 1},
      {"no boxes", "test_no_box", 0, 500, 1, 0, 495, 501, 0},
      {"behind the stretch", "test_box", 0, 494, 1, 0, 495, 501, 0},
      {"at the old position", "test_box", 0, 495, 1, 0, 495, 501, 0},
      {"at the new position", "test_box", 0, 501, 1, 0, 495, 501, 1},
      {"beyond the stretch", "test_box", 0, 502, 1, 0, 495, 501, 0},
      {"standing still on it", "test_box", 0, 495, 1, 0, 495, 495, 0},
      {"rolling back over it", "test_box", 0, 498, 1, 0, 501, 495, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hits = 0;
    GameObj& go = Place(c.def, c.objX, c.objZ, c.scale);
    GameObj& car = MakeCar(c.from, c.carX);
    car.zpos = c.to;
    EXPECT_FALSE(CarCollision::CarObjectCollision(car));
    EXPECT_EQ(hits, c.hits);
    go.active = car.active = false;
  }
}

TEST_F(ObjectHits, ObjectsAreMetOnEveryLapAtTheSeamAndAtHalfTheLap) {
  // Lap positions: an object placed in the first lap stands on every lap;
  // the tick that wraps past the lap's end meets what stands either side of
  // the seam, and only that.
  const double half = lap / 2;
  const struct {
    double objZ;  // within the first lap, lap-relative when negative
    double from, to;
    int hits;
  } cases[] = {
      {500, 495, 501, 1},
      {-1, -4, 2, 1},                     // just before the seam
      {0, -4, 2, 1},                      // on it
      {1, -4, 2, 1},                      // just after
      {-5, -4, 2, 0},                     // passed before this tick
      {3, -4, 2, 0},                      // not yet reached
      {half - 1, half - 4, half + 2, 1},  // a tick across half the lap
  };
  for (int lapNo = 1; lapNo <= 2; ++lapNo) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "lap " << lapNo << ", object at " << c.objZ);
      hits = 0;
      GameObj& go = Place("test_box", 0, c.objZ < 0 ? c.objZ + lap : c.objZ);
      const double base = lapNo * static_cast<double>(lap);
      GameObj& car = MakeCar(base + c.from);
      car.zpos = base + c.to;
      CarCollision::CarObjectCollision(car);
      EXPECT_EQ(hits, c.hits);
      go.active = car.active = false;
    }
  }
}

TEST_F(ObjectHits, RelativePositionsMoveByALapAcrossTheSeamOnly) {
  const double L = lap, H = lap / 2;
  const struct {
    double self, other, relative;
  } cases[] = {
      {L - 1, 1, -1},    {1, L - 1, L + 1},      {1, 1, 1}, {L - 1, L - 1, L - 1}, {H, 1, H},
      {1, H, 1},         {3 * L - 1, L + 1, -1},  // any lap: positions within it count
      {2 * L, L - 1, L},                          // a whole number of laps is lap position 0
  };
  GameObj a, b;
  for (const auto& c : cases) {
    a.zpos = c.self;
    b.zpos = c.other;
    a.CalculateRelativeZpos(b);
    EXPECT_EQ(a.relativeZpos, c.relative) << c.self << " toward " << c.other;
  }
}

TEST_F(ObjectHits, NothingIsMetOutsidePlayAndLevelStart) {
  GameObj& go = Place("test_box", 0, 500);
  const struct {
    int32_t state;
    int hits;
  } cases[] = {
      {Game::levelState_Play, 1},      {Game::levelState_LevelStart, 1}, {Game::levelState_Complete, 0},
      {Game::levelState_EndScreen, 0}, {Game::levelState_Null, 0},       {Game::levelState_BonusSection, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    hits = 0;
    Game::levelState = c.state;
    GameObj& car = MakeCar(495);
    car.zpos = 501;
    CarCollision::CarObjectCollision(car);
    EXPECT_EQ(hits, c.hits);
    car.active = false;
  }
  Game::levelState = Game::levelState_Play;
  go.active = false;
}

TEST_F(ObjectHits, OnlyActiveDrawnHittableObjectsWithAHandlerAreCalled) {
  GameObj& car = MakeCar(495);
  car.zpos = 501;
  GameObj& go = Place("test_box", 0, 500);
  const struct {
    const char* what;
    void (*spoil)(GameObj&);
  } cases[] = {
      {"not hittable", [](GameObj& o) { o.colFlag_canHitPlayer = false; }},
      {"not drawn in depth", [](GameObj& o) { o.is3DObject = false; }},
      {"freed", [](GameObj& o) { o.active = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hits = 0;
    GameObj& other = Place("test_box", 0, 500);
    c.spoil(other);
    CarCollision::CarObjectCollision(car);
    EXPECT_EQ(hits, 1);  // the untouched object only
    other.active = false;
  }
  go.onHitFunction = nullptr;
  CarCollision::CarObjectCollision(car);  // no handler: nothing to call, no fault
  car.collisionData.clear();
  go.onHitFunction = [this](GameObj&) { ++hits; };
  hits = 0;
  CarCollision::CarObjectCollision(car);
  EXPECT_EQ(hits, 0);  // a car without a box meets nothing
}

TEST_F(ObjectHits, HandlersRunInSlotOrderAndReachObjectsMadeByAnEarlierHandler) {
  GameObj& car = MakeCar(495);
  car.zpos = 501;
  std::vector<int> order;
  GameObj& first = Place("test_box", 0, 500);
  GameObj& hole = Place("test_box", 0, 500);
  GameObj& last = Place("test_box", 0, 500);
  hole.active = false;  // a free slot between them
  last.onHitFunction = [&](GameObj&) { order.push_back(last.listIndex); };
  first.onHitFunction = [&](GameObj&) {
    order.push_back(first.listIndex);
    first.onHitFunction = nullptr;  // a reaction that happens once
    // The hole before `last` and a slot after it; both are passed.
    for (int i = 0; i < 2; ++i) {
      GameObj* spawned = Game::AddRoadGameObjectAt("test_box", 0, 0, 500, 0, 1);
      spawned->xpos = 0;
      spawned->onHitFunction = [&order, spawned](GameObj&) { order.push_back(spawned->listIndex); };
    }
  };
  CarCollision::CarObjectCollision(car);
  const int h = hole.listIndex, l = last.listIndex;
  EXPECT_EQ(order, (std::vector<int>{first.listIndex, h, l, GameObjects::lastGenIndex}));
  EXPECT_LT(h, l);
  order.clear();
  car.oldzpos = car.zpos = 501;  // the next tick, standing still
  CarCollision::CarObjectCollision(car);
  EXPECT_TRUE(order.empty());
}

TEST_F(ObjectHits, ASmallObstacleKeepsItsBoxAndStaysHittableAfterEveryPass) {
  GameObj* go = Game::AddRoadGameObjectAt("test_box", 0, 0, 500, 0, 1);
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->is3DObject && go->useLapForRender && go->colFlag_canHitPlayer);
  ASSERT_EQ(go->collisionData.size(), 1u);
  EXPECT_EQ(go->collisionData[0].rect.w, 20);
  go->xpos = 0;
  for (int pass = 0; pass < 3; ++pass) {
    GameObj& car = MakeCar(495 + pass * lap);
    car.zpos += 6;
    CarCollision::CarObjectCollision(car);
    car.active = false;
  }
  EXPECT_TRUE(go->active && go->colFlag_canHitPlayer);
  EXPECT_TRUE(go->onHitFunction);
}

class BillboardHits : public RaceWithTestObjects {
 protected:
  void SetUp() override {
    RaceWithTestObjects::SetUp();
    ASSERT_FALSE(RoadData::billboardDefs.empty());
    saved = RoadData::billboardDefs[0];
    BillboardDef& def = RoadData::billboardDefs[0];
    def.goBySoundName = "sfx_beep";
    def.origScale = 2;
    def.collisions.assign(1, SimpleCollision{});
    def.collisions[0].rect = {-10, -20, 20, 20};  // x -20..20 at scale 2
    ASSERT_FALSE(Audio::IsMuteSFX());
    // The track's own billboards stay out of the way.
    for (size_t i = 0; i < 900; ++i) Game::road->roadSegs[i].objs.clear();
    Game::road->roadSegs.back().objs.clear();
  }
  void TearDown() override {
    RoadData::billboardDefs[0] = saved;
    RaceWithTestObjects::TearDown();
  }
  // A billboard of definition `type` on the segment of z (or a given one).
  void Billboard(double z, double x, int32_t type = 0, double scale = 7) {
    RoadObj ro;
    ro.zpos = z;
    ro.xpos = x;
    ro.type = type;
    ro.scale = scale;  // the placement's own size plays no part
    Game::road->roadSegs[static_cast<size_t>(Game::road->IndexOf(z))].objs.push_back(ro);
  }
  static int Sounds(GameObj& car, const SimpleCollision** struck) {
    const int before = plat::SoundDevice::BusyVoices();
    *struck = CarCollision::CarBillboardCollision(car);
    return plat::SoundDevice::BusyVoices() - before;
  }
  BillboardDef saved;
};

TEST_F(BillboardHits, DriveBySoundsAndStrikes) {
  const SimpleCollision* box = &RoadData::billboardDefs[0].collisions[0];
  const struct {
    const char* what;
    double speed;
    bool player;
    double x;  // placement x
    int sounds;
    bool struck;
  } cases[] = {
      {"at 10 silent", 10, true, 500, 0, false},
      {"at 10.5 once", 10.5, true, 500, 1, false},
      {"another car hears nothing", 10.5, false, 500, 0, false},
      {"edges only touch", 10.5, true, 60, 1, false},
      {"struck: the sound still plays", 10.5, true, 59.9, 1, true},
      {"struck slowly: no sound", 4, true, 0, 0, true},
      {"struck by another car", 10.5, false, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game::road->roadSegs[700].objs.clear();
    Billboard(700.5, c.x);
    GameObj& car = MakeCar(700, 0, c.player);
    car.zpos = 700 + c.speed;
    car.zvel = c.speed;
    const SimpleCollision* struck = nullptr;
    EXPECT_EQ(Sounds(car, &struck), c.sounds);
    EXPECT_EQ(struck, c.struck ? box : nullptr);
    car.active = false;
  }
}

TEST_F(BillboardHits, OnlyBillboardsPassedThisTickInFullDistancesCount) {
  const struct {
    double billboardZ, from, to;
    bool struck;
  } cases[] = {
      {700.5, 700, 711, true},  {700.5, 700.5, 711, false}, {711, 700, 711, true},
      {711.5, 700, 711, false}, {700.5, 690, 700, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.billboardZ << " passed from " << c.from << " to " << c.to);
    for (size_t i = 650; i < 750; ++i) Game::road->roadSegs[i].objs.clear();
    Billboard(c.billboardZ, 0);
    GameObj& car = MakeCar(c.from);
    car.zpos = c.to;
    car.zvel = c.to - c.from;
    const SimpleCollision* struck = nullptr;
    Sounds(car, &struck);
    EXPECT_EQ(struck != nullptr, c.struck);
    car.active = false;
  }
}

TEST_F(BillboardHits, TwoPassedPlayBothUnlessTheFirstIsStruck) {
  GameObj& car = MakeCar(700);
  car.zpos = 711;
  car.zvel = 11;
  const SimpleCollision* struck = nullptr;
  Billboard(702, 500);
  Billboard(705, 0);
  Billboard(707, -500);
  EXPECT_EQ(Sounds(car, &struck), 2);  // the first passes by, the second is struck
  EXPECT_NE(struck, nullptr);
  Game::road->roadSegs[705].objs.clear();
  EXPECT_EQ(Sounds(car, &struck), 2);  // both pass by
  EXPECT_EQ(struck, nullptr);
}

TEST_F(BillboardHits, UnknownDefinitionsAndTheRoadsEndsAreSafe) {
  GameObj& car = MakeCar(700);
  car.zpos = 711;
  car.zvel = 11;
  Billboard(705, 0, 1 << 20);
  Billboard(706, 0, -1);
  const SimpleCollision* struck = nullptr;
  EXPECT_EQ(Sounds(car, &struck), 0);
  EXPECT_EQ(struck, nullptr);
  // The window reaches 2 segments before the road: segment 0 is examined
  // for indices -2, -1 and 0.
  Game::road->roadSegs[0].objs.clear();
  Billboard(0.2, 500);
  Game::road->roadSegs[0].objs.back().zpos = 17.2;
  car.oldzpos = 17;
  car.zpos = 17.5;
  EXPECT_EQ(Sounds(car, &struck), 3);
  // Past the far end every index clamps to the last segment.
  car.oldzpos = Game::road->GetNumSegs() + 100;
  car.zpos = car.oldzpos + 11;
  EXPECT_EQ(Sounds(car, &struck), 0);
}

}  // namespace
