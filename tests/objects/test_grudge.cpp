// The grudge opponent: still through the standing start, its random extra
// drawn by where it is against the player, and no solid edge to hold it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ObjectsFixture.h"
#include "career/LevelItemInfoPart.h"

using namespace torvane;

namespace {

class Grudge : public RaceWithTestObjects {
 protected:
  void SetUp() override {
    RaceWithTestObjects::SetUp();
    player = Game::goPlayer;
    ASSERT_NE(player, nullptr);
    GameVars::currentLevelItemInfoPart->skillLevel = 0.8;
    GameObj* go = GameObjects::AddObj(200, 0, player->zpos);
    ASSERT_NE(go, nullptr);
    go->InitAIRacer(0, 1, 1);
    go->carLane = 5;
    rival = go;
  }

  GameObj* player = nullptr;
  GameObj* rival = nullptr;
};

}  // namespace

TEST_F(Grudge, StillThroughTheStandingStartThenAwayFromSpeedZero) {
  GameVars::InitNormalStart();
  const double z = rival->zpos;
  for (int i = 0; i < 10; ++i) rival->Update();
  EXPECT_DOUBLE_EQ(rival->zpos, z);
  EXPECT_DOUBLE_EQ(rival->zvel, 0);
  GameVars::EndNormalStart();
  rival->Update();
  EXPECT_GT(rival->zvel, 0);
  EXPECT_LT(rival->zvel, 0.1);                     // eased and pulled up from 0, not set to a cruising speed
  EXPECT_DOUBLE_EQ(rival->zpos, z + rival->zvel);  // no extra before the first draw
  EXPECT_DOUBLE_EQ(rival->airacer_zvel_extra, 0);
}

TEST_F(Grudge, TheExtraIsDrawnFromARangeMovedByMoreThanThreeAheadOrBehind) {
  GameVars::EndNormalStart();
  const struct {
    double ahead;  // of the player's car
    double lo, hi;
  } cases[] = {
      {3, -0.3, 0.3},      {-3, -0.3, 0.3},      {0, -0.3, 0.3},
      {3.01, -0.45, 0.15}, {-3.01, -0.15, 0.45}, {500, -0.45, 0.15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ahead);
    double lo = 1, hi = -1;
    for (int i = 0; i < 400; ++i) {
      rival->zpos = player->zpos + c.ahead;
      rival->racerChangeSpeedTimer = 1;
      rival->Update();
      ASSERT_GE(rival->racerChangeSpeedTimer, 90);
      ASSERT_LE(rival->racerChangeSpeedTimer, 180);
      lo = std::min(lo, rival->airacer_zvel_extra);
      hi = std::max(hi, rival->airacer_zvel_extra);
      EXPECT_EQ(rival->racer_isTurboing, rival->airacer_zvel_extra >= 0.2);
    }
    EXPECT_GE(lo, c.lo);
    EXPECT_LT(hi, c.hi);
    EXPECT_LT(lo, c.lo + 0.03);
    EXPECT_GT(hi, c.hi - 0.03);
  }
}

TEST_F(Grudge, ANegativeExtraMovesItLessThanItsSpeed) {
  GameVars::EndNormalStart();
  rival->zvel = rival->tozvel = 5;
  rival->racerChangeSpeedTimer = 100;
  rival->airacer_zvel_extra = -0.25;
  const double z = rival->zpos;
  rival->Update();
  EXPECT_NEAR(rival->zpos - z, rival->zvel - 0.25, 1e-9);
}

TEST_F(Grudge, ASolidEdgeNeitherHoldsItNorWearsIt) {
  GameVars::EndNormalStart();
  rival->zvel = rival->tozvel = 0;
  const int32_t seg = static_cast<int32_t>(rival->zpos);
  for (int32_t s = seg - 2; s < seg + 12; ++s) Game::road->roadSegs[static_cast<size_t>(s)].solidedge = 2;
  const double w = Game::road->GetRoadWidth(rival->zpos);
  rival->xpos = w + 300;
  rival->Update();
  EXPECT_GT(rival->xpos, w + 200);  // only lane keeping draws it back
  EXPECT_DOUBLE_EQ(rival->health, 1);
  // An AI racer of the field is held 30 beyond the edge.
  GameObj* racer = GameObjects::AddObj(w + 300, 0, rival->zpos);
  ASSERT_NE(racer, nullptr);
  racer->InitAIRacer(1, 2);
  racer->xpos = w + 300;
  racer->Update();
  EXPECT_LE(racer->xpos, w + 30 + 1e-9);
}
