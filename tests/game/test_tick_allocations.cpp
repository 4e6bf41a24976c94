// The race tick and the frame allocate nothing once the race runs.
#include <gtest/gtest.h>

#include "career/CarCollision.h"
#include "career/GameVars.h"
#include "career/LevelItemInfos.h"
#include "items/SimpleCollision.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "support/AllocationCounter.h"
#include "test_game_fixture.h"

using namespace torvane;

using TickAllocations = HeadlessGame;

TEST_F(TickAllocations, ARunningRaceTicksAndDrawsWithoutAllocating) {
  racefixture::ResetRaceState();
  ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(0, 3)));
  racefixture::LeavePlayerAlone();
  ASSERT_EQ(Game::levelState, Game::levelState_Play);
  // A busy pool: objects that move, one that spawns and kills an effect.
  for (int i = 0; i < 300; ++i) {
    GameObj* go = GameObjects::AddObj(0, 0, i);
    go->updateFunction = [go] { go->zpos += 1; };
  }
  GameObj* spawner = GameObjects::AddObj(0, 0, 0);
  spawner->updateFunction = [] {
    if (GameObj* fx = GameObjects::AddObj(0, 0, 0)) fx->killed = true;
  };
  // The live markers of the track, and a car that runs its hit tests every
  // tick through a row of small obstacles, one met every few ticks.
  ASSERT_NE(GameObjects::GetGameObjByName("checkpoint_start"), nullptr);
  GameObj* car = Game::goPlayer;
  ASSERT_NE(car, nullptr);
  car->collisionData.assign(1, SimpleCollision{});
  car->collisionData[0].rect = {-40, -50, 80, 50};
  car->updateFunction = [car] {
    car->oldzpos = car->zpos;
    car->zpos += 6;
    car->zvel = 6;
    CarCollision::CarObjectCollision(*car);
    CarCollision::CarBillboardCollision(*car);
  };
  int hits = 0;
  for (int i = 1; i <= 60; ++i) {
    GameObj* obstacle = Game::AddRoadGameObjectAt("obj_pitmen", 0, 0, car->zpos + 20 * i, 0, 1);
    ASSERT_NE(obstacle, nullptr);
    obstacle->InitRoadObject_SmallObstacle();
    obstacle->onHitFunction = [obstacle, &hits](GameObj& by) {
      obstacle->HitRoadObject_SmallObstacle(by);
      ++hits;
    };
  }
  for (int i = 0; i < 60; ++i) {
    Game::UpdateGameplay();
    Game::Render(*game->screenBD);
  }
  const std::size_t before = testsupport::Allocations();
  for (int i = 0; i < 120; ++i) {
    Game::UpdateGameplay();
    Game::Render(*game->screenBD);
  }
  EXPECT_EQ(testsupport::Allocations() - before, 0u);
  EXPECT_GT(hits, 30);
  EXPECT_EQ(car->currentLap, 1);
  EXPECT_EQ(Game::levelState, Game::levelState_Play);
  racefixture::ResetRaceState();
}
