// The race markers of a track: the start line's laps, finish and clock,
// the rolling start's lights, the timed checkpoint and the pit lane.
#include <gtest/gtest.h>

#include <vector>

#include "ObjectsFixture.h"
#include "career/Stats.h"

using namespace torvane;

namespace {

class StartLine : public RaceWithTestObjects {
 protected:
  void SetUp() override {
    RaceWithTestObjects::SetUp();
    line = GameObjects::GetGameObjByName("checkpoint_start");
    ASSERT_NE(line, nullptr);
    player = Game::goPlayer;
    ASSERT_NE(player, nullptr);
    ASSERT_LT(line->listIndex, player->listIndex);  // the line updates first
    // A test mover in place of the car's own update: 6 a tick, lap
    // positions refreshed.
    Put(player->zpos);
    player->updateFunction = [p = player] {
      p->oldzpos = p->zpos;
      p->zpos += 6;
      p->SetLapZpos();
    };
  }
  void Put(double z) {
    player->oldzpos = player->zpos = z;
    player->SetLapZpos();
  }
  static int32_t LapsStat() { return Stats::GetValueByName("Total Laps Completed"); }

  GameObj* line = nullptr;
  GameObj* player = nullptr;
};

TEST_F(StartLine, CountsTheLapsFinishesAtTheThirdCrossingAndTheClockRunsOn) {
  EXPECT_EQ(line->xpos, 0);
  EXPECT_EQ(GameVars::StartCheckpointZ, line->zpos);
  ASSERT_EQ(player->zpos, line->zpos);  // the stand-in day puts the car on the line
  struct Crossing {
    int tick, lap, stat;
    bool finished;
    int32_t levelState;
  };
  std::vector<Crossing> crossings;
  int tick = 0;
  while (Game::levelState == Game::levelState_Play && tick < 20 * lap) {
    const int32_t lapBefore = player->currentLap;
    Game::UpdateGameplay();
    ++tick;
    if (player->currentLap != lapBefore)
      crossings.push_back(
          {tick, player->currentLap, LapsStat(), GameVars::playerFinishedRace, Game::levelState});
  }
  ASSERT_EQ(crossings.size(), 3u);
  EXPECT_EQ(crossings[0].tick, 2);  // the car's first move takes it off the line
  EXPECT_EQ(crossings[0].lap, 1);
  EXPECT_EQ(crossings[0].stat, 0);
  EXPECT_EQ(crossings[1].lap, 2);
  EXPECT_EQ(crossings[1].stat, 1);
  EXPECT_FALSE(crossings[1].finished);
  EXPECT_EQ(crossings[2].lap, 3);
  EXPECT_EQ(crossings[2].stat, 2);
  EXPECT_TRUE(crossings[2].finished);
  EXPECT_EQ(crossings[2].levelState, Game::levelState_Complete);  // in that same tick
  EXPECT_EQ(player->state, 90);
  EXPECT_EQ(GameVars::playerFinalZ, player->zpos - 6);  // where the line saw it
  EXPECT_EQ(GameVars::raceTotalTimer, tick);            // no rolling start: from the first tick

  // Past the finish the car crosses again: no lap, but the clock goes on.
  Put(3 * lap + line->zpos - 3);
  const int32_t clock = GameVars::raceTotalTimer;
  Game::UpdateGameplay();
  Game::UpdateGameplay();
  ASSERT_EQ(Game::levelState, Game::levelState_Complete);
  EXPECT_EQ(player->currentLap, 3);
  EXPECT_EQ(LapsStat(), 2);
  EXPECT_EQ(GameVars::raceTotalTimer, clock + 2);
}

TEST_F(StartLine, TheRollingStartsLightsStart300BeforeTheLineAndStopTheClock) {
  GameVars::InitRollingStart();
  Put(line->zpos - 310);
  const int32_t clock = GameVars::raceTotalTimer;
  int tick = 0;
  while (!GameVars::IsDoingRollingStartFinal() && tick < 10) {
    Game::UpdateGameplay();
    ++tick;
  }
  EXPECT_EQ(tick, 3);  // lap positions 1190 -> 1196 -> 1202: seen in the third tick
  EXPECT_NEAR(GameVars::rollingStartTimer, 60, 1);
  GameVars::rollingStartTimer = 17;
  Put(line->zpos - 310);
  for (int i = 0; i < 4; ++i) Game::UpdateGameplay();
  EXPECT_LE(GameVars::rollingStartTimer, 17);  // not restarted: once a race
  EXPECT_EQ(GameVars::raceTotalTimer, clock);  // no clock while rolling
  EXPECT_EQ(player->currentLap, 0);
  GameVars::doingRollingStart = false;
}

TEST_F(StartLine, WithoutAPlayerCarTheClockStillRuns) {
  Game::goPlayer = nullptr;
  GameVars::raceTimer = 5;
  const int32_t clock = GameVars::raceTotalTimer;
  for (int i = 0; i < 10; ++i) Game::UpdateGameplay();
  EXPECT_EQ(GameVars::raceTotalTimer, clock + 10);
  EXPECT_EQ(GameVars::raceTimer, 0);  // never below 0
  EXPECT_EQ(Game::levelState, Game::levelState_Play);
}

TEST_F(StartLine, ATimedCheckpointAddsThirtySecondsOnce) {
  GameObj* cp = Game::AddRoadGameObjectAt("test_checkpoint", 300, 0, player->zpos + 10, 0, 1);
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->name, "checkpoint");
  EXPECT_EQ(cp->xpos, 0);
  GameVars::raceTimer = 0;
  Game::UpdateGameplay();  // car at +6
  EXPECT_EQ(cp->state, 0);
  Game::UpdateGameplay();  // car at +12: passed
  EXPECT_EQ(cp->state, 1);
  EXPECT_EQ(GameVars::raceTimer, 900);
  for (int i = 0; i < 10; ++i) Game::UpdateGameplay();
  EXPECT_EQ(GameVars::raceTimer, 890);  // the clock counts it down; no second 900
}

TEST_F(StartLine, TheEndCheckpointFinishesTheRaceOnce) {
  GameObj* end = GameObjects::AddObj(0, 0, player->zpos + 10);
  end->updateFunction = [end] { end->UpdateRoadObject_Checkpoint_End(); };
  for (int i = 0; i < 3; ++i) Game::UpdateGameplay();
  EXPECT_EQ(end->state, 1);
  EXPECT_EQ(GameVars::raceTimerMode, 2);
  EXPECT_TRUE(GameVars::playerFinishedRace);
  EXPECT_EQ(player->state, 90);
  EXPECT_EQ(Game::levelState, Game::levelState_Complete);
}

using PitLane = RaceWithTestObjects;

TEST_F(PitLane, LiesWhereTrack0PlacesItsHiddenMarkers) {
  EXPECT_EQ(GameVars::pitlaneX, 850);  // as placed, in road units
  EXPECT_EQ(GameVars::pitlaneStartZ, 100);
  EXPECT_EQ(GameVars::pitlaneEndZ, 1150);
  int markers = 0;
  for (const GameObj& go : GameObjects::objs) {
    if (!go.active || !go.physobj) continue;
    if (go.physobj->name != "obj_pitlane_start" && go.physobj->name != "obj_pitlane_end") continue;
    ++markers;
    EXPECT_FALSE(go.visible);
    EXPECT_TRUE(go.is3DObject && go.useLapForRender);
    EXPECT_EQ(go.xpos, Game::road->GetRoadWidth(go.zpos) * 850 / 1000);  // the marker itself is mapped
    EXPECT_TRUE(go.updateFunction);
  }
  EXPECT_EQ(markers, 2);
}

}  // namespace
