// GameObj: spins (every car), the player's crashes and the hand-over back
// to driving, jumps. Nothing here allocates.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "career/GameVars.h"
#include "career/Stats.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "pages/Achievements.h"
#include "pages/PauseMenu.h"
#include "race/GameObjects.h"
#include "sound/Audio.h"

namespace torvane {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kCrashTicks = 30;
constexpr double kPuffEvery = 3;  // ticks between a crash's puffs
constexpr double kCamSwing = 10;  // sideways camera drift a tick in a crash
constexpr double kCamRise = 10;   // camera rise a tick in a crash

constexpr const char* kExplodeSounds[] = {"sound_explode1", "sound_explode2"};

}  // namespace

void GameObj::PrepareCrashSounds() {
  for (const char* name : kExplodeSounds) Audio::GetSoundDefByName(name);
}

// Serves any car. The player's own spin is counted; another car's spin pays and counts if the
// player is passed as the cause. The angle must start at 0, as UpdatePlayerSpin measures the full
// turn from it.
void GameObj::InitPlayerSpin(bool clockwise, GameObj* other) {
  spinClockwise = clockwise;
  state = carState_Spin;
  dir = 0;
  // Degrees a tick, so a full turn takes roughly 18 to 36 ticks.
  spinVel = Utils::RandBetweenFloat(10, 20);
  carUseSpinFrames = true;
  if (colFlag_isPlayer) {
    Stats::Add("Total Spins", 1);
  } else if (other && other->colFlag_isPlayer) {
    Stats::Add("Total Spins Caused", 1);
    ++GameVars::cars_spunoff;
    // Tested before adding, since signed overflow is undefined: INT32_MAX - 3 becomes INT32_MAX.
    GameVars::levelCash = GameVars::levelCash > INT32_MAX - 5 ? INT32_MAX : GameVars::levelCash + 5;
    AddPopup("Popup_Cash2");
  }
}

void GameObj::UpdatePlayerSpin() {
  const double step = spinVel * kFullTurn / 360;
  if (spinClockwise) {
    dir += step;
    if (dir > kFullTurn) {
      state = carState_Driving;
      carUseSpinFrames = false;
    }
  } else {
    dir -= step;
    if (dir < -kFullTurn) {
      state = carState_Driving;
      carUseSpinFrames = false;
    }
  }
}

void GameObj::InitPlayerExplode(int32_t kind) {
  AchievementTestFunctions& flags = Achievements::testFunctions;
  ++flags.num_crashes;
  flags.crashed = true;
  Audio::OneShot(kExplodeSounds[Utils::RandBetweenInt(0, 1)]);
  ResetTurbo();
  frame1 = 0;
  state = kind == 2 ? carState_Wreck : carState_Crash;
  camzvel = zvel + turboVel;
  timer1 = 0;
  // Drifts towards the middle of the road: a car left of it, at negative x, sends the camera
  // right.
  camxvel = xpos < 0 ? kCamSwing : -kCamSwing;
  timer = kCrashTicks;
}

// Called once a tick for 30 ticks, with puffs on ticks 1, 4, 7 and so on to 28. The car meanwhile
// coasts and loses about 3 of its speed.
void GameObj::UpdatePlayerExplode(int32_t kind) {
  xvel = 0;
  if (--timer1 <= 0) {
    // A full pool gives no puff this tick; the count goes on regardless.
    if (GameObj* puff = GameObjects::AddObj(xpos, ypos, zpos)) puff->InitCarExplosion();
    timer1 = kPuffEvery;
  }
  zpos += zvel;
  zvel = std::max(zvel - 0.1, 0.0);
  if (--timer <= 0) {
    if (kind == 1) {
      InitPlayerWaitingToRespawn();
    } else if (!PauseMenu::IsPaused()) {
      PauseMenu::Pause(2);
    }
  }
  playerCamOffsetY += kCamRise;
  playerCamOffsetZ -= 0.5 * zvel;
  playerCamOffsetX += camxvel;
}

// Puts the car in the middle of the road and saves the camera offsets as the starting point for
// UpdatePlayerWaitingToRespawn.
void GameObj::InitPlayerWaitingToRespawn() {
  dobj_grass_visible = false;
  xvel = 0;
  state = carState_Spin;
  xpos = 0;
  timer = 0;
  camx0 = playerCamOffsetX;
  camy0 = playerCamOffsetY;
  camz0 = playerCamOffsetZ;
}

void GameObj::UpdatePlayerWaitingToRespawn() {
  constexpr double kWaitTicks = 0;
  ++timer;
  visible = (static_cast<int64_t>(timer) & 4) != 0;
  // The test avoids dividing by zero. With a wait of 0, t is 1, so the first call puts the camera
  // at its target, shows the car and returns it to driving.
  const double t = kWaitTicks > 0 ? std::clamp(timer / kWaitTicks, 0.0, 1.0) : 1;
  const double e = Ease::Power_InOut(t, 2);
  playerCamOffsetX = camx0 + (0 - camx0) * e;
  playerCamOffsetY = camy0 + (200 - camy0) * e;
  playerCamOffsetZ = camz0 + (GetNormalCamOffsetZ() - camz0) * e;
  if (timer >= kWaitTicks) {
    state = carState_Driving;
    visible = true;
  }
}

void GameObj::Car_StartJump(int32_t kind) {
  // No second jump in the air: only a car standing exactly on the road can take off. UpdateCarYvel
  // then carries it up and back down.
  if (ypos != 0) return;
  if (colFlag_isPlayer) Audio::OneShot("sfx_hit_hump");
  if (kind == 1) yvel = GameVars::JumpYVel_Hump;
  if (kind == 2) yvel = GameVars::JumpYVel_Apex;
  if (kind == 3) yvel = GameVars::JumpYVel_Ramp;
}

}  // namespace torvane
