// GameObj: the race markers of a track layout: the start line (rolling
// start lights, laps, finish, race clock), the timed and end checkpoints
// and the pit-lane markers. They take part in no collision; each tests the
// player's crossings in its own update, which runs before the cars'.
#include <algorithm>

#include "career/GameVars.h"
#include "career/LevelItemInfoPart.h"
#include "career/Stats.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "pages/HudController.h"
#include "race/Game.h"

namespace torvane {

namespace {

constexpr double kLightsBeforeLine = 300;  // segments before the line at which the lights start

int32_t Truncated(double v) { return Utils::NumberToInt(v); }

}  // namespace

void GameObj::InitRoadObject_Checkpoint_Start() {
  InitRoadObject();
  name = "checkpoint_start";
  xpos = 0;
  GameVars::StartCheckpointZ = zpos;
  updateFunction = [this] { UpdateRoadObject_Checkpoint_Start(); };
  state = 0;
}

void GameObj::UpdateRoadObject_Checkpoint_Start() {
  GameObj* player = Game::goPlayer;
  const double z = zpos;
  if (player && GameVars::IsDoingRollingStart() && !GameVars::IsDoingRollingStartFinal()) {
    const double trigger = z - kLightsBeforeLine;
    if (player->lapZpos > trigger && player->lapOldZpos <= trigger) {
      if (Game::hudController) Game::hudController->StartStartLights();
      GameVars::InitRollingStartFinal();
    }
  }
  // A wrecked car counts no lap and never finishes.
  if (player && Game::levelState == Game::levelState_Play && player->state != carState_Wreck &&
      player->lapZpos > z && player->lapOldZpos <= z) {
    if (player->currentLap > 0) Stats::Add("Total Laps Completed", 1);
    ++player->currentLap;
    LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
    if (day) day->OnLapComplete(*player);
    if (day && player->currentLap > day->numLaps) {
      GameVars::playerFinishedRace = true;
      GameVars::playerFinalZ = player->zpos;
      player->InitPlayer_CrossedLine();
    }
  }
  if (!GameVars::IsDoingRollingStart()) {
    ++GameVars::raceTotalTimer;
    GameVars::raceTimer = std::max(GameVars::raceTimer - 1, 0);
  }
}

void GameObj::InitRoadObject_Checkpoint() {
  name = "checkpoint";
  xpos = 0;
  InitRoadObject();
  updateFunction = [this] { UpdateRoadObject_Checkpoint(); };
  state = 0;
}

void GameObj::UpdateRoadObject_Checkpoint() {
  const GameObj* player = Game::goPlayer;
  if (state != 0 || !player || !(player->zpos > zpos)) return;
  state = 1;
  GameVars::raceTimer += GameVars::checkpointTimerAdder;
}

void GameObj::UpdateRoadObject_Checkpoint_End() {
  GameObj* player = Game::goPlayer;
  if (state != 0 || !player || !(player->zpos > zpos)) return;
  state = 1;
  GameVars::raceTimerMode = 2;
  GameVars::playerFinishedRace = true;
  GameVars::playerFinalZ = player->zpos;
  player->InitPlayer_CrossedLine();
}

void GameObj::InitRoadObject_Pitlane_Start() {
  // The x as placed: the tracks give it in road units, as the in-pits test
  // compares it with the car's.
  GameVars::pitlaneStartZ = Truncated(zpos);
  GameVars::pitlaneX = Truncated(xpos);
  InitRoadObject();
  updateFunction = [this] { UpdateRoadObject_Pitlane_Start(); };
  state = 0;
  visible = Game::usedebug;
}

void GameObj::InitRoadObject_Pitlane_End() {
  GameVars::pitlaneEndZ = Truncated(zpos);
  InitRoadObject();
  updateFunction = [this] { UpdateRoadObject_Pitlane_End(); };
  state = 0;
  visible = Game::usedebug;
}

}  // namespace torvane
