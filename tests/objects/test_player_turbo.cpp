// The player car's turbo and drafting, its lap positions toward other cars,
// the sky angles and the camera's turbo pull-back.
#include <cmath>
#include <vector>

#include "career/Stats.h"
#include "objects/PlayerCarFixture.h"

// Sets the car's fields, runs one method and compares the result with worked values; only the
// camera test goes through whole UpdatePlayer ticks. The turbo charge links much of it: drafting
// and AddToTurbo fill turboChargeLevel, PlayerUpdateTurbo spends it to raise turboVel, and that
// speed in turn moves the camera offsets. Statistics are compared as differences, since their
// totals carry over between cases. The lap test shortens the shared road's lapLength and puts it
// back at the end.
TEST_F(PlayerCar, TurboSpendsTheChargeAndEasesItsSpeed) {
  struct {
    const char* what;
    double charge, turboVel;
    bool boost;
    double expectCharge, expectVel;
    int boostTicks;  // "Total Boost Time" added
  } const cases[] = {
      {"an empty charge gives no boost", 0, 0.3, true, 0, 0.28, 0},
      {"the tick the charge reaches 0 already aims at 0", 0.01, 0.3, true, 0, 0.28, 0},
      {"a charge to spend eases toward the top", 0.5, 0.3, true, 0.49, 0.32, 1},
      {"never past the top", 0.5, 0.49, true, 0.49, 0.5, 1},
      {"released, it eases back", 0.5, 0.3, false, 0.5, 0.28, 0},
      {"and stops at 0", 0.5, 0.01, false, 0.5, 0, 0},
  };
  for (const auto& c : cases) {
    car->turboChargeLevel = c.charge;
    car->turboVel = c.turboVel;
    const int32_t before = Stats::Find("Total Boost Time")->value;
    car->PlayerUpdateTurbo(c.boost);
    EXPECT_NEAR(car->turboChargeLevel, c.expectCharge, 1e-12) << c.what;
    EXPECT_NEAR(car->turboVel, c.expectVel, 1e-12) << c.what;
    EXPECT_EQ(Stats::Find("Total Boost Time")->value - before, c.boostTicks) << c.what;
  }
  EXPECT_DOUBLE_EQ(car->turboMaxVel, CarData::turboMaxVel);
}

TEST_F(PlayerCar, TheChargeStaysWithin0And1) {
  car->turboChargeLevel = 0.9;
  for (int k = 0; k < 5; ++k) car->AddToTurbo(0.334);
  EXPECT_EQ(car->turboChargeLevel, 1);
  car->turboVel = 0.1;  // running: a negative amount is refused
  car->AddToTurbo(-0.5);
  EXPECT_EQ(car->turboChargeLevel, 1);
  car->turboVel = 0;
  // With the turbo stopped a negative amount is taken, and 1 - 2 is held at 0.
  car->AddToTurbo(-2);
  EXPECT_EQ(car->turboChargeLevel, 0);
}

TEST_F(PlayerCar, DraftingChargesForEveryRacerInTheWindowItsBoundsExcluded) {
  car->lapZpos = 1000;
  car->zpos = 1000;
  car->xpos = 0;
  struct {
    double dx, dz;
    bool drafted;
  } const racers[] = {
      {0, 10, true},     // close behind
      {119, 24, true},   // just inside both bounds
      {0, 25, false},    // exactly 25 ahead
      {0, 0, false},     // level
      {120, 10, false},  // 120 across
      {-50, -5, false},  // behind the player
  };
  std::vector<GameObj*> made;
  for (const auto& r : racers) {
    GameObj* go = GameObjects::AddObj(r.dx, 0, 1000 + r.dz);
    ASSERT_NE(go, nullptr);
    go->name = "airacer";
    // Halfway, so that a step either up or down can be seen.
    go->draftingAlpha = 0.5;
    made.push_back(go);
  }
  car->turboChargeLevel = 0;
  const int32_t before = Stats::Find("Total Draft Time")->value;
  car->PlayerCalculateDrafting();
  EXPECT_TRUE(car->isDrafting);
  // Both racers inside the window add a turboCharge, while tinyTurboCharge goes in once however
  // many there are.
  EXPECT_NEAR(car->turboChargeLevel, CarData::tinyTurboCharge + 2 * CarData::turboCharge, 1e-12);
  EXPECT_EQ(Stats::Find("Total Draft Time")->value - before, 2);
  for (size_t k = 0; k < made.size(); ++k) {
    EXPECT_EQ(made[k]->isDraftingVehicle, racers[k].drafted) << k;
    // One call moves the alpha by 0.1, up for a drafted racer and down for the others.
    EXPECT_DOUBLE_EQ(made[k]->draftingAlpha, racers[k].drafted ? 0.6 : 0.4) << k;
  }
}

TEST_F(PlayerCar, RelativePositionsComeWithinHalfALapOf100OfTheOtherCar) {
  const int32_t lap = Game::road->lapLength;
  Game::road->lapLength = 100;
  GameObj* other = GameObjects::AddObj(0, 0, 0);
  ASSERT_NE(other, nullptr);
  struct {
    double a, b, expected;
  } const cases[] = {
      // across the seam
      {99, 1, -1},
      {1, 99, 101},
      {1, 1, 1},
      {99, 99, 99},
      {50, 99, 50},
      {50, 1, 50},
      {250, 1, 50},
      {-99, 99, 101},  // a negative distance: 2 ahead across the seam
      // either side of half the lap: neighbours, never a lap apart
      {49.5, 50.5, 49.5},
      {50.5, 49.5, 50.5},
      {45, 55, 45},
      {155, 45, 55},
      // exactly half a lap apart: this car is taken to be the one ahead
      {75, 25, 75},
      {25, 75, 125},
  };
  for (const auto& c : cases) {
    car->zpos = c.a;
    other->zpos = c.b;
    car->CalculateRelativeZpos(*other);
    EXPECT_DOUBLE_EQ(car->relativeZpos, c.expected) << c.a << " against " << c.b;
  }
  car->zpos = 300;
  car->oldzpos = 299;
  car->CheckLap();
  EXPECT_EQ(car->lapZpos, 0);
  EXPECT_EQ(car->lapOldZpos, 99);
  Game::road->lapLength = lap;
}

TEST_F(PlayerCar, ARacerJustAheadIsDraftedOnEveryTickOfALap) {
  const int32_t lap = Game::road->GetLapLength();
  ASSERT_GT(lap, 100);
  GameObj* racer = GameObjects::AddObj(0, 0, 0);
  ASSERT_NE(racer, nullptr);
  racer->name = "airacer";
  constexpr double kSpeed = 6, kGap = 12;
  car->xpos = racer->xpos = 0;
  car->zpos = lap;  // on the line, the second lap begun
  racer->zpos = car->zpos + kGap;
  car->CheckLap();
  racer->CheckLap();
  const int32_t before = Stats::Find("Total Draft Time")->value;
  // A tick as the pool runs it: the racer's slot moves first, then the
  // player drafts from where it stood and moves; on past the next seam.
  const int ticks = lap / static_cast<int>(kSpeed) + 4;
  std::vector<double> missed;  // the player's lap positions of ticks not drafted
  for (int tick = 0; tick < ticks; ++tick) {
    racer->zpos += kSpeed;
    racer->CheckLap();
    car->oldzpos = car->zpos;
    car->PlayerCalculateDrafting();
    if (!car->isDrafting) missed.push_back(car->lapZpos);
    car->zpos += kSpeed;
    car->CheckLap();
  }
  EXPECT_TRUE(missed.empty()) << missed.size() << " missed, the first at lap position " << missed.front();
  EXPECT_EQ(Stats::Find("Total Draft Time")->value - before, ticks);
  EXPECT_GT(car->zpos, 2.0 * lap);
}

TEST_F(PlayerCar, TheSkyTurnsWithAMovingCarInBendsAndRisesWithHills) {
  Seg(0).changeX = 0.02;
  car->zpos = z0;
  GameVars::playerRot = 100;
  car->zvel = 0;
  car->Player_SetBackgroundPos();
  EXPECT_EQ(GameVars::playerRot, 100);  // a stopped car turns nothing
  car->zvel = 5;
  car->Player_SetBackgroundPos();
  // Curvature 0.02 at speed 5 turns the sky by 0.02 * 5 * 5 = 0.5.
  EXPECT_DOUBLE_EQ(GameVars::playerRot, 100 - 0.02 * 5 * 5);
  GameVars::playerRot = 0.1;
  car->Player_SetBackgroundPos();
  // 0.1 - 0.5 = -0.4 falls below 0, so a full 1280 is added, giving 1279.6.
  EXPECT_DOUBLE_EQ(GameVars::playerRot, 0.1 - 0.5 + 1280);  // wrapped once

  // The rise is -560 / 30 for each degree, so 15 gives -280. Angles beyond 30 either way are held
  // there: -45 gives the same 560 as -30.
  struct {
    double hill, rise;
  } const hills[] = {{-45, 560}, {-30, 560}, {15, -280}, {0, 0}, {30, -560}, {90, -560}};
  for (const auto& h : hills) {
    Seg(0).absHillAng = h.hill;
    car->Player_SetBackgroundPos();
    EXPECT_DOUBLE_EQ(GameVars::playeryRot, h.rise) << h.hill;
  }
}

TEST_F(PlayerCar, AtFullTurboTheCameraIsTwoBackAndThirtyUp) {
  Main::up1 = Main::speed1 = true;
  car->turboChargeLevel = 1;
  car->zvel = 5;
  // Turbo speed grows by 0.02 a tick and needs 25 ticks to reach 0.5. Thirty ticks spend only 0.3
  // of the charge, so it does not run out, and the way back after the release takes as long.
  for (int tick = 0; tick < 30; ++tick) car->UpdatePlayer();
  ASSERT_DOUBLE_EQ(car->turboVel, CarData::turboMaxVel);
  EXPECT_DOUBLE_EQ(car->playerCamOffsetX, 0);
  EXPECT_DOUBLE_EQ(car->playerCamOffsetY, 330);
  EXPECT_DOUBLE_EQ(car->playerCamOffsetZ, -15);
  Release();
  for (int tick = 0; tick < 30; ++tick) car->UpdatePlayer();
  EXPECT_EQ(car->turboVel, 0);
  EXPECT_DOUBLE_EQ(car->playerCamOffsetY, 300);
  EXPECT_DOUBLE_EQ(car->playerCamOffsetZ, GameObj::GetNormalCamOffsetZ());
}
