// The race tick and the frame allocate nothing once the race runs.
#include <gtest/gtest.h>

#include "career/GameVars.h"
#include "career/LevelItemInfos.h"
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
  EXPECT_EQ(Game::levelState, Game::levelState_Play);
  racefixture::ResetRaceState();
}
