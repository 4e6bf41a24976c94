// The player car's driving model: speed, the bends' push, surfaces, solid
// edges, tyre wear, the puncture pull and the inputs of a tick.
#include <string>

#include "objects/PlayerCarFixture.h"
#include "pages/Achievements.h"
#include "road/RoadData.h"
#include "road/RoadEdgeDef.h"
#include "road/RoadPhysicalSurface.h"

namespace {

// Puts the player's car into a known state, runs one step of its driving model or whole
// UpdatePlayer ticks, and compares the result with numbers worked out by hand. Tests that call a
// step directly pass the pedals or speed themselves; those that run UpdatePlayer set the held keys
// in Main first. Bends and solid edges are written into the road's segments near z0. CarData and
// the road's surface tables are shared by all tests, so a test that changes the top speed or a
// surface puts it back at its end.
struct SpeedCase {
  const char* what;
  double zvel;
  double health;    // lowers the top speed below 6 (0: 5.1)
  double maxSpeed;  // CarData's top speed
  bool accelerate, brake;
  double expected;
};

}  // namespace

TEST_F(PlayerCar, TheSpeedModelOfPedalsTopSpeedAndItsFloor) {
  // Accelerating adds 0.01 of the gap to the top speed: 3 + 0.01 x (6 - 3) = 3.03. Braking from 5
  // would take 0.25 but is capped at 0.1, giving 4.9. The top speed is applied as a limit when a
  // pedal is pressed, not while coasting, hence 5.95 against 5.1 in the rows with health 0.
  const SpeedCase cases[] = {
      {"standing, nothing pressed", 0, 1, 6, false, false, 0},
      {"standing, braking", 0, 1, 6, false, true, 0},
      {"accelerate and brake together accelerate", 0, 1, 6, true, true, 0.06},
      {"accelerating closes 0.01 of the gap", 3, 1, 6, true, false, 3.03},
      {"braking takes 0.05 of the speed", 1, 1, 6, false, true, 0.95},
      {"braking takes at most decel", 5, 1, 6, false, true, 4.9},
      {"coasting loses 0.05", 3, 1, 6, false, false, 2.95},
      {"coasting above a lowered top speed keeps it", 6, 0, 6, false, false, 5.95},
      {"accelerating above it drops to it", 6, 0, 6, true, false, 5.1},
      {"braking above it drops to it", 6, 0, 6, false, true, 5.1},
      {"the top speed is at least 4", 5, 1, 2, true, false, 4},
  };
  for (const SpeedCase& c : cases) {
    CarData::maxSpeed = c.maxSpeed;
    car->xpos = 0;
    // One car runs through all the rows, so speed, health and tyres are set again each time.
    car->zvel = c.zvel;
    car->health = c.health;
    car->tyreHealth = 1;
    car->UpdateAccelDecel(c.accelerate, c.brake);
    EXPECT_NEAR(car->zvel, c.expected, 1e-9) << c.what;
  }
  CarData::InitForLevel();
}

TEST_F(PlayerCar, SteeringEasesTowardAStrengthSetByTheSpeedRightWinningOverLeft) {
  // The steering step sees the speed after the pedals: held at 6 by the
  // accelerator, or coasting 0.05 lower. Limit 50 x (1.3 - 0.06 x speed)
  // below speed 5; strength 5 + (limit - 5) x speed / 3 below speed 3, else
  // the limit; xvel closes a tenth of the gap to it each tick.
  struct {
    const char* what;
    double zvel;
    bool accelerate, left, right;
    int ticks;
    // The speed after the pedals, which the steering uses, and the sideways speed after the last
    // tick. Ten ticks leave 0.9 to the tenth power, 0.3486784401, of the gap. Coasting from 1.5
    // gives 1.45, so the strength is 5 + 55.65 x 1.45 / 3 = 31.8975, and one tick reaches a tenth
    // of it.
    double steeredAt, xvel;
  } const cases[] = {
      {"right at speed 6 for 10 ticks", 6, true, false, true, 10, 6, 50 * (1 - 0.3486784401)},
      {"right at a standstill for 10 ticks", 0, false, false, true, 10, 0, 5 * (1 - 0.3486784401)},
      {"coasting from 1.5: limit 60.65", 1.5, false, false, true, 1, 1.45, 3.18975},
      {"coasting from 3: limit 56.15", 3, false, false, true, 1, 2.95, 5.52975},
      {"coasting from 4.5: strength is the limit 51.65", 4.5, false, false, true, 1, 4.45, 5.165},
      {"left at speed 6", 6, true, true, false, 1, 6, -5},
      {"both held at speed 6: right", 6, true, true, true, 1, 6, 5},
  };
  // With the top speed equal to the rows' speed of 6 there is no gap to close, so the accelerator
  // holds it there exactly.
  CarData::maxSpeed = 6;
  for (const auto& c : cases) {
    car->zpos = z0;
    car->xpos = car->xvel = 0;
    car->zvel = c.zvel;
    Main::up1 = c.accelerate;
    Main::left1 = c.left;
    Main::right1 = c.right;
    for (int tick = 0; tick < c.ticks; ++tick) car->UpdatePlayer();
    EXPECT_NEAR(car->zvel, c.steeredAt, 1e-9) << c.what;
    EXPECT_NEAR(car->xvel, c.xvel, 1e-9) << c.what;
  }
  CarData::InitForLevel();
}

TEST_F(PlayerCar, TheRoadPushIsTheCurvatureOfTheSegmentsCoveredTimes46) {
  // Running sums give the expected pushes: speed 3 covers 0.01 - 0.02 + 0.03 = 0.02, and speed 6
  // covers all six for 0.165. At 0 or below no segment is covered.
  const double bends[] = {0.01, -0.02, 0.03, 0.005, 0.04, 0.1};
  for (int k = 0; k < 6; ++k) Seg(k).changeX = bends[k];
  car->zpos = z0 + 0.5;  // read from the segment the car is on
  struct {
    int speed;
    double push;
  } const cases[] = {{0, 0}, {-3, 0}, {1, 0.01 * 46}, {3, 0.02 * 46}, {6, 0.165 * 46}};
  for (const auto& c : cases) EXPECT_NEAR(car->GetCarRoadPush_Player(c.speed), c.push, 1e-9) << c.speed;

  // Pushed toward the outside of the bend: x falls by the push.
  Release();
  // Accelerating keeps the whole part of the speed at 3, so the same three bends count; coasting
  // would drop it to 2.95, whose whole part is 2.
  Main::up1 = true;
  car->zvel = 3;
  car->xvel = 0;
  car->xpos = 0;
  car->zpos = z0;
  car->UpdatePlayer();
  EXPECT_NEAR(car->xpos, -0.02 * 46, 1e-9);
}

TEST_F(PlayerCar, ASlowSurfaceSlowsTheCarOnTheGroundOnlyAndTheUpgradeUndoesIt) {
  RoadData::roadPhysicalSurfaces.push_back({"test_mud", "", 0.5, 1});
  // The dictionary holds the index of the entry just added, so the push has to come first.
  RoadData::roadPhysicalSurfaces_NameDictionary["test_mud"] =
      static_cast<int32_t>(RoadData::roadPhysicalSurfaces.size()) - 1;
  // A reference into the road's own data, so the surface name is kept here and written back at the
  // end.
  auto& edge = RoadData::roadEdgeBlocks.at(static_cast<size_t>(Game::road->GetRoadEdgeIndexL(car->zpos)));
  const std::string kept = edge.physicalSurface;
  struct {
    const char* what;
    const char* surface;
    double offroad, ypos, expected;
  } const cases[] = {
      {"mud halves the speed", "test_mud", 0, 0, 4.95 * 0.5},
      {"the full upgrade keeps 0.99", "test_mud", 1, 0, 4.95 * 0.99},
      {"in the air nothing", "test_mud", 0, -10, 4.95},
      {"no such surface, nothing", "no_surface_of_this_name", 0, 0, 4.95},
  };
  // Coasting takes its 0.05 first, from 5 to 4.95, and the surface then scales the rest: 2.475 on
  // plain mud, 4.9005 with the full upgrade.
  for (const auto& c : cases) {
    edge.physicalSurface = c.surface;
    CarData::offroadModifier = c.offroad;
    car->xpos = -Width() - 100;  // on the left verge
    car->ypos = c.ypos;
    car->zvel = 5;
    EXPECT_EQ(car->GetRoadPhysicalSurfaceName(car->zpos), c.surface);
    car->UpdateAccelDecel(false, false);
    EXPECT_NEAR(car->zvel, c.expected, 1e-9) << c.what;
  }
  // Exactly on the edge is on the road.
  car->xpos = -Width();
  // The last row left that name on the left edge, so reading a different one shows that the verge
  // is not used at the edge itself.
  EXPECT_NE(car->GetRoadPhysicalSurfaceName(car->zpos), "no_surface_of_this_name");
  edge.physicalSurface = kept;
  // The name goes together with its entry; left behind, it would point past the end of the list.
  RoadData::roadPhysicalSurfaces_NameDictionary.erase("test_mud");
  RoadData::roadPhysicalSurfaces.pop_back();
  CarData::InitForLevel();
}

TEST_F(PlayerCar, ASolidEdgeOnOneSideHoldsTheCarThereScrapingItsHealth) {
  // -1 makes the left edge solid. A car 200 beyond it is put back to 30 beyond it, and one scrape
  // costs CarData::strength of health.
  Seg(0).solidedge = -1;
  car->zpos = z0;
  const double w = Width();
  car->xpos = -w - 200;
  car->UpdateSolidEdge();
  EXPECT_DOUBLE_EQ(car->xpos, -w - 30);
  EXPECT_DOUBLE_EQ(car->health, 1 - CarData::strength);
  EXPECT_GT(Game::screenShakeTimer, 0);

  // The other side is held only by the 1000 margin.
  car->health = 1;
  car->xpos = w + 200;
  car->UpdateSolidEdge();
  EXPECT_DOUBLE_EQ(car->xpos, w + 200);
  EXPECT_DOUBLE_EQ(car->health, 1);
  car->xpos = w + 1500;
  car->LimitCarToEdge(car->zpos, 1000);
  EXPECT_DOUBLE_EQ(car->xpos, w + 1000);

  // Health never falls below 0, and a scrape at 0 starts nothing.
  car->health = 0.001;
  car->xpos = -w - 100;
  car->UpdateSolidEdge();
  EXPECT_DOUBLE_EQ(car->health, 0);
  EXPECT_EQ(car->state, 0);
}

TEST_F(PlayerCar, TyresWearOnlyWhereTheCarCoversABendAndWornOutStartThePuncture) {
  Seg(3).changeX = 0.02;
  // From z0 at speed 5 the car covers segments 0 to 4, which include the bend at 3. From 4 it has
  // already passed the bend, and speed 0.9 covers no whole segment.
  struct {
    const char* what;
    double zpos, zvel;
    bool wears;
  } const cases[] = {
      {"the bend within the speed's reach", 0, 5, true},
      {"a straight under the car", 4, 5, false},
      {"below speed 1 no push, no wear", 3, 0.9, false},
  };
  for (const auto& c : cases) {
    car->tyreHealth = 1;
    car->zpos = z0 + c.zpos;
    car->zvel = c.zvel;
    car->UpdateCarConsumableStuff();
    EXPECT_DOUBLE_EQ(car->tyreHealth, c.wears ? 1 - CarData::tyreWear : 1) << c.what;
  }
  car->zpos = z0;
  car->zvel = 5;
  // Half of one tick's wear is left, so the result has to stop at 0 instead of going negative.
  car->tyreHealth = CarData::tyreWear / 2;
  car->UpdateCarConsumableStuff();
  EXPECT_EQ(car->tyreHealth, 0);
  EXPECT_EQ(CarData::no_tyre, 1);
}

TEST_F(PlayerCar, AnotherCarsWornTyresNeverStartThePlayersPuncture) {
  Seg(2).changeX = 0.02;
  GameObj* other = GameObjects::AddObj(0, 0, z0);
  ASSERT_NE(other, nullptr);
  // The bend is within reach of speed 5, so this car's tyres do wear out; but no_tyre is one flag
  // in CarData, not one per car, and must stay clear.
  other->name = "airacer";
  other->zvel = 5;
  other->tyreHealth = CarData::tyreWear / 2;
  other->UpdateCarConsumableStuff();
  EXPECT_EQ(other->tyreHealth, 0);
  EXPECT_EQ(CarData::no_tyre, 0);
}

TEST_F(PlayerCar, ThePuncturePullsRightForTenTicksInEvery41) {
  CarData::no_tyre = 1;
  Main::left1 = true;  // held throughout: right wins while the pull runs
  int forced = 0, first = 0, last = 0;
  // Two rounds of 41 ticks: the pull runs in ticks 31 to 40 and again in 72 to 81. Tick 82 is free
  // again, so the held left key counts at the end.
  for (int tick = 1; tick <= 82; ++tick) {
    car->UpdatePlayer();
    if (car->downR) {
      ++forced;
      if (!first) first = tick;
      last = tick;
    }
  }
  EXPECT_EQ(forced, 20);
  EXPECT_EQ(first, 31);
  EXPECT_EQ(last, 81);
  EXPECT_TRUE(car->downL);
}

TEST_F(PlayerCar, AnOilSlideFreezesTheSteeringButNotThePedals) {
  Main::right1 = true;
  car->UpdatePlayer();
  ASSERT_TRUE(car->downR);
  car->oilSlideTimer = 30;
  Main::right1 = false;
  Main::left1 = true;
  Main::up1 = true;
  // The right turn recorded before the slide stays for all 30 ticks, including the one in which
  // the timer reaches 0; the tick after that reads the swapped keys.
  for (int tick = 0; tick < 30; ++tick) car->UpdatePlayer();
  EXPECT_TRUE(car->downR);
  EXPECT_FALSE(car->downL);
  EXPECT_GT(car->zvel, 0);  // accelerate still read
  EXPECT_EQ(car->oilSlideTimer, 0);
  car->UpdatePlayer();
  EXPECT_FALSE(car->downR);
  EXPECT_TRUE(car->downL);
}

TEST_F(PlayerCar, BrakeAndReleasedAcceleratorAreRecordedForTheAchievements) {
  Main::up1 = true;
  car->UpdatePlayer();
  EXPECT_FALSE(Achievements::testFunctions.used_brake);
  EXPECT_FALSE(Achievements::testFunctions.released_accelerator);
  Main::down1 = true;  // with the accelerator: still accelerates, still a brake
  const double before = car->zvel;
  car->UpdatePlayer();
  EXPECT_GT(car->zvel, before);
  EXPECT_TRUE(car->racer_braking);
  EXPECT_TRUE(Achievements::testFunctions.used_brake);
  Main::up1 = false;
  car->UpdatePlayer();
  EXPECT_TRUE(Achievements::testFunctions.released_accelerator);
  // Clears both records, so one level's braking does not count in the next.
  Achievements::ResetForLevel();
  EXPECT_FALSE(Achievements::testFunctions.used_brake || Achievements::testFunctions.released_accelerator);
}

TEST_F(PlayerCar, StatesOtherThanDrivingReadNoInput) {
  car->state = GameObj::carState_Finished;
  car->zvel = 5;
  car->turboVel = 0.3;
  car->playerCamOffsetZ = -13;
  const double z = car->zpos;
  // Keys are held on purpose: speed and charge staying as they were shows that neither pedals nor
  // boost were read.
  Main::right1 = Main::up1 = Main::speed1 = true;
  car->turboChargeLevel = 0.5;
  car->UpdatePlayer();
  EXPECT_FALSE(car->downR);
  EXPECT_DOUBLE_EQ(car->zpos, z + 5.3);            // rolls on with its turbo speed
  // The offset falls by the 5.3 the car moved, from -13 to -18.3, which cancels the car's
  // movement.
  EXPECT_DOUBLE_EQ(car->playerCamOffsetZ, -18.3);  // the camera stays at the line
  EXPECT_DOUBLE_EQ(car->turboChargeLevel, 0.5);
  EXPECT_DOUBLE_EQ(car->zvel, 5);
}

TEST_F(PlayerCar, GravityLandsTheCarAndTheCameraFollowsSeventyPercent) {
  car->ypos = 0;
  car->yvel = -20;  // a hump's launch
  int air = 0;
  double peak = 0;
  // The loop steps before it tests, because the car starts at 0 and would otherwise count as
  // landed. Each tick adds 2 to yvel and then moves: -18, -16 and so on to -2 sum to the peak of
  // -90, and the way down ends in tick 19.
  do {
    car->UpdateCarYvel();
    peak = std::min(peak, car->ypos);
    ++air;
  } while (car->ypos < 0 && air < 100);
  EXPECT_EQ(air, 19);
  EXPECT_DOUBLE_EQ(peak, -90);
  EXPECT_EQ(car->yvel, 0);
  car->yvel = 60;
  car->ypos = -500;
  // Here 60 becomes 62 and the car moves from -500 to -438 before yvel is cut to 50.
  car->UpdateCarYvel();
  EXPECT_EQ(car->yvel, 50);  // the limit applies after the move
  EXPECT_DOUBLE_EQ(car->ypos, -438);
}
