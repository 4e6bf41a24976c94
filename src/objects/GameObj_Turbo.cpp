// GameObj: the player's turbo charge, its boost and the drafting behind
// AI racers that charges it. Nothing here allocates.
#include <algorithm>
#include <cmath>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Stats.h"
#include "objects/GameObj.h"
#include "race/GameObjects.h"

namespace torvane {

namespace {

constexpr double kTurboVelStep = 0.02;  // turbo speed change per tick
constexpr double kDraftAcross = 120;    // drafting window across (exclusive)
constexpr double kDraftAhead = 25;      // and ahead of the player (exclusive)

}  // namespace

void GameObj::ResetTurbo() {
  turboChargeLevel = 0;
  turboMode = 2;
  turboVel = 0;
  turboTopSpeedAdder = 0;
  turboTimer = GameVars::player_turboMaxRechargeTime;
}

// Keeps the charge between 0 and 1. A negative amount drains it only while the turbo is inactive:
// from 0.2, adding -0.5 leaves 0, not -0.3.
void GameObj::AddToTurbo(double amount) {
  if (amount < 0) {
    if (!IsTurboActive()) turboChargeLevel = std::max(turboChargeLevel + amount, 0.0);
    return;
  }
  turboChargeLevel = std::min(turboChargeLevel + amount, 1.0);
}

void GameObj::SubtractFromTurbo(double amount) {
  // The exact comparison with 0 works because PlayerUpdateTurbo clamps turboVel to its target
  // instead of stepping past it.
  if (turboVel == 0) turboChargeLevel = std::max(turboChargeLevel - amount, 0.0);
}

void GameObj::PlayerUpdateTurbo(bool boost) {
  turboMaxVel = CarData::turboMaxVel;
  double target = 0;
  if (boost) {
    // The cost is taken before the charge is checked, so the tick that empties it already gives no
    // boost and the target stays 0.
    turboChargeLevel = std::max(turboChargeLevel - GameVars::turboDecelWhenInUse, 0.0);
    if (turboChargeLevel > 0) {
      Stats::Add("Total Boost Time", 1);
      target = turboMaxVel;
    }
  }
  // Both branches clamp at the target: with no boost, 0.05 falls to 0.03, 0.01 and then 0.
  if (turboVel < target) {
    turboVel = std::min(turboVel + kTurboVelStep, target);
  } else if (turboVel > target) {
    turboVel = std::max(turboVel - kTurboVelStep, target);
  }
}

void GameObj::PlayerCalculateDrafting() {
  AddToTurbo(CarData::tinyTurboCharge);
  isDrafting = false;
  for (GameObj& go : GameObjects::objs) {
    if (!go.active || go.name != "airacer") continue;
    GameObj* racer = &go;
    racer->isDraftingVehicle = false;
    if (std::fabs(racer->xpos - xpos) < kDraftAcross) {
      // relativeZpos must be refreshed against the player before the window test reads it.
      racer->CalculateRelativeZpos(*this);
      if (racer->relativeZpos > lapZpos && racer->relativeZpos < lapZpos + kDraftAhead) {
        // Counted per racer: two racers in the window add two units of draft time and two charges
        // in one tick.
        Stats::Add("Total Draft Time", 1);
        isDrafting = true;
        racer->isDraftingVehicle = true;
        AddToTurbo(CarData::turboCharge);
      }
    }
    racer->draftingAlpha = racer->isDraftingVehicle ? std::min(racer->draftingAlpha + 0.1, 1.0)
                                                    : std::max(racer->draftingAlpha - 0.1, 0.0);
  }
}

}  // namespace torvane
