// The player's car through the race tick: a lap under the autopilot, the
// finish and the drive away from the camera, and a tick and frame of
// driving that allocate nothing.
#include "objects/PlayerCarFixture.h"
#include "race/Camera.h"
#include "support/AllocationCounter.h"
#include "support/Autopilot.h"

namespace {

class DrivenCar : public HeadlessGame {
 protected:
  void SetUp() override {
    racefixture::ResetRaceState();
    ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(0, 1), 7));
    racefixture::LeavePlayerAlone();
    car = Game::goPlayer;
    ASSERT_NE(car, nullptr);
  }
  void TearDown() override {
    Autopilot::ReleaseAll();
    racefixture::ResetRaceState();
  }
  // One tick driven by the autopilot, with its frame drawn.
  void Drive() {
    pilot.Press(car, Game::road.get());
    Game::UpdateGameplay();
    Game::Render(*game->screenBD);
  }

  Autopilot pilot;
  GameObj* car = nullptr;
};

}  // namespace

TEST_F(DrivenCar, TheAutopilotDrivesALapOnTheRoadToTheFinishAndTheCarRollsAway) {
  int ticks = 0, offRoad = 0;
  while (!GameVars::playerFinishedRace && ticks < 5000) {
    Drive();
    ++ticks;
    if (car->IsOffEdge(car->zpos)) ++offRoad;
  }
  ASSERT_TRUE(GameVars::playerFinishedRace);
  EXPECT_EQ(offRoad, 0);
  EXPECT_EQ(car->state, GameObj::carState_Finished);
  EXPECT_EQ(Game::levelState, Game::levelState_Complete);
  EXPECT_GT(car->zvel, 4);

  // Past the line the car drives on while the camera stays and rises.
  const double cameraZ = Game::camera->z, cameraY = Game::camera->y, z = car->zpos;
  for (int k = 0; k < 10; ++k) Drive();
  EXPECT_NEAR(Game::camera->z, cameraZ, 1e-9);
  EXPECT_DOUBLE_EQ(Game::camera->y, cameraY + 100);
  EXPECT_GT(car->zpos, z + 40);
}

// After a crash the car may stand anywhere, bends included: wherever it
// stands still on the lap, the autopilot presses on.
TEST_F(DrivenCar, TheAutopilotNeverLeavesAStandingCarStanding) {
  const double lap = Game::road->GetLapLength();
  for (double z = 0; z < lap; z += 25) {
    car->zpos = z;
    car->xpos = 0;
    car->xvel = 0;
    car->zvel = 0;
    car->turboVel = 0;
    pilot.Press(car, Game::road.get());
    EXPECT_TRUE(Main::up1) << "standing at " << z;
    EXPECT_FALSE(Main::down1) << "standing at " << z;
  }
}

TEST_F(DrivenCar, DrivingAndDrawingTheCarAllocateNothing) {
  car->turboChargeLevel = 1;  // boosting, flames drawn
  for (int k = 0; k < 120; ++k) Drive();
  const std::size_t before = testsupport::Allocations();
  bool boosted = false;
  for (int k = 0; k < 300; ++k) {
    Drive();
    boosted = boosted || car->turboVel > 0;
  }
  EXPECT_EQ(testsupport::Allocations(), before);
  EXPECT_TRUE(boosted);
}
