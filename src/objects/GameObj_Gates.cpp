// GameObj: the slalom gates, and the barrier and snowman built on the
// breakable. Only the day's active gate judges the player; each crossing of
// its depth, good or bad, hands the turn to the next. Allocates nothing.
#include "career/GameVars.h"
#include "career/LevelItemInfoPart.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "road/Road.h"
#include "sound/Audio.h"

namespace torvane {

namespace {

constexpr double kPassMargin = 5;  // how near the gate's x still counts as its outer side
constexpr double kTurboPerGate = 0.1;

// Whether the lap positions from `before` to `after` cross depth z: passed
// when before lies below z and after at or above it; in a tick that wraps
// at the lap's end (before above after), when z lies above before or at or
// below after.
bool Crossed(double before, double after, double z) {
  if (before > after) return z > before || z <= after;
  return before < z && after >= z;
}

}  // namespace

void GameObj::InitRoadObject_Gate() {
  InitRoadObject_Breakable();
  // Kept within the lap: a gate set at the lap's length stands at 0, where
  // the player's lap position can reach it.
  const int32_t lap = Game::road ? Game::road->GetLapLength() : 0;
  if (lap > 0) zpos = LapPosition(zpos, lap);
  onHitFunction = [this](GameObj& car) { HitRoadObject_Gate(car); };
  updateFunction = [this] { UpdateRoadObject_Gate(); };
}

void GameObj::InitRoadObject_roadsign9() {
  InitRoadObject_Gate();
  gateSide = -1;
}

void GameObj::InitRoadObject_roadsign8() {
  InitRoadObject_Gate();
  gateSide = 1;
}

void GameObj::UpdateRoadObject_Gate() {
  if (Game::levelState != Game::levelState_Play && Game::levelState != Game::levelState_LevelStart) return;
  frame = 0;
  LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day || gateIndex != day->currentActiveGate) return;
  frame = 1;
  const GameObj* player = Game::goPlayer;
  if (!player || !Crossed(player->lapOldZpos, player->lapZpos, zpos)) return;
  const bool good = gateSide == -1 ? player->xpos < xpos + kPassMargin : player->xpos > xpos - kPassMargin;
  if (good) {
    ++GameVars::numGatesSuccess;
    Game::goPlayer->AddToTurbo(kTurboPerGate);
    Audio::OneShot("sound_right1");
  } else {
    ++GameVars::numGatesFail;
    Audio::OneShot("sound_wrong1");
  }
  const int32_t count = day->GatesInCourse();
  ++day->currentActiveGate;
  if (day->currentActiveGate >= count) day->currentActiveGate = 0;
}

void GameObj::InitRoadObject_Barrier() {
  InitRoadObject_Breakable();
  hitPlayerSound = "sfx_hit_barrier_1,sfx_hit_barrier_2";
  hitPlayerStatName = "Total Barriers Hit";
}

void GameObj::InitRoadObject_Snowman() {
  InitRoadObject_Breakable();
  hitPlayerSound = "sfx_hit_snow";
  hitPlayerStatName = "Total Snowmen Hit";
}

}  // namespace torvane
