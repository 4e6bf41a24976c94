// GameObj: the cars' driving model: speed, the bends' push, surfaces,
// solid edges, tyre wear, the spin force of car contact and the engine
// sound. Nothing here allocates.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/LevelItemInfoPart.h"
#include "frame/Vars.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "road/RoadEdgeDef.h"
#include "road/RoadPhysicalSurface.h"
#include "road/RoadSurfaceDef.h"
#include "sound/Audio.h"

namespace torvane {

namespace {

constexpr double kSolidEdgeMargin = 30;  // how far past a solid edge a car can go
constexpr double kBrakeRate = 0.05;      // fraction of the speed a tick of braking takes

}  // namespace

// Full damage and fully worn tyres cost 15% each: health 0.5 with tyreHealth 0 gives 1 - 0.075 -
// 0.15 = 0.775.
double GameObj::PlayerGetSpeedModifier() const {
  return std::max(0.0, 1 - 0.15 * (1 - health) - 0.15 * (1 - tyreHealth));
}

void GameObj::UpdateAccelDecel(bool accelerate, bool brake) {
  double top = (CarData::maxSpeed + turboTopSpeedAdder) * PlayerGetSpeedModifier();
  const RoadPhysicalSurface* surface = GetRoadPhysicalSurface(zpos);
  // However worn the car, its top speed stays at 4 or more.
  top = std::max(top, 4.0);
  // The accelerator wins when both inputs are held. The gain shrinks as zvel nears top and is
  // capped at accel; a car already above top is brought down to it at once by the clamp.
  if (accelerate) {
    zvel += std::clamp(std::fabs(top - zvel) * CarData::accelModifier, 0.0, CarData::accel);
    zvel = std::clamp(zvel, 0.0, top);
  } else if (brake) {
    // The cut is proportional, so it fades with the speed: at zvel 2 it is at most 0.1. Coasting
    // instead takes a fixed step, and is not clamped to top.
    zvel -= std::min(zvel * kBrakeRate, CarData::decel);
    zvel = std::clamp(zvel, 0.0, top);
  } else {
    zvel = std::max(zvel - CarData::coastDecel, 0.0);
  }
  // Tested after the speed change, so the tick that brings the car to rest with the timer at 0
  // already ends the race as failed.
  if (GameVars::raceTimer == 0 && GameVars::raceTimerMode == 1 && GameVars::gameMode == 0 && zvel <= 0) {
    GameVars::playerFinalZ = zpos;
    GameVars::playerFailedRace = true;
  }
  // Applies only on the ground, since negative ypos is up in the air. The factor runs from m at
  // offroadModifier 0 to 0.99 at 1: m 0.9 with modifier 0.5 gives 0.945. It multiplies the speed
  // itself each tick, so the loss compounds.
  if (surface && ypos >= 0 && surface->topSpeedModifier < 1) {
    const double m = surface->topSpeedModifier;
    zvel *= m + (0.99 - m) * CarData::offroadModifier;
  }
}

// Adds up the road's sideways change over each unit of depth from zpos on, one sample per unit of
// speed: speed 3 reads zpos, zpos + 1 and zpos + 2. Speeds below 1 give no push.
double GameObj::GetCarRoadPush_Player(int32_t speed) const {
  if (Game::simpleAI || !Game::road || speed < 1) return 0;
  double sum = 0;
  for (int32_t i = 0; i < speed; ++i) sum += Game::road->GetRoadChangeX(zpos + i);
  return sum * GameVars::player_roadpush;
}

// Returns a view into the definition's own text, not a copy, so it must not outlive that
// definition. A car exactly on the road's edge still counts as on the road.
std::string_view GameObj::GetRoadPhysicalSurfaceName(double z) const {
  if (!Game::road) return {};
  const Road& road = *Game::road;
  const double w = road.GetRoadWidth(z);
  const RoadEdgeDef* edge = nullptr;
  if (xpos < -w) {
    edge = RoadData::GetEdgeDefByIndex(road.GetRoadEdgeIndexL(z));
  } else if (xpos > w) {
    edge = RoadData::GetEdgeDefByIndex(road.GetRoadEdgeIndexR(z));
  } else {
    const RoadSurfaceDef* surface = road.GetRoadSurfaceDef(z);
    return surface ? std::string_view(surface->physicalSurface) : std::string_view();
  }
  return edge ? std::string_view(edge->physicalSurface) : std::string_view();
}

const RoadPhysicalSurface* GameObj::GetRoadPhysicalSurface(double z) const {
  return RoadData::GetRoadPhysicalSurfaceByName(GetRoadPhysicalSurfaceName(z));
}

void GameObj::UpdateSolidEdge() {
  if (!Game::road) return;
  // 0 means no solid edge, -1 left only, 1 right only and 2 both. A car put back exactly on the
  // limit does not scrape again until it moves past it.
  const int32_t edge = Game::road->GetSolidEdge(zpos);
  if (edge == 0) return;
  const double limit = Game::road->GetRoadWidth(zpos) + kSolidEdgeMargin;
  bool scraped = false;
  if ((edge == -1 || edge == 2) && xpos < -limit) {
    xpos = -limit;
    scraped = true;
  }
  if ((edge == 1 || edge == 2) && xpos > limit) {
    xpos = limit;
    scraped = true;
  }
  if (!scraped) return;
  health = std::max(health - CarData::strength, 0.0);
  if (colFlag_isPlayer) Game::StartScreenShake(false);
}

void GameObj::UpdateCarConsumableStuff() {
  // Wear is a flat amount for any nonzero push, however gentle the bend; straight road or a total
  // speed below 1 costs nothing.
  if (GetCarRoadPush_Player(static_cast<int32_t>(zvel + turboVel)) == 0) return;
  tyreHealth -= CarData::tyreWear;
  if (tyreHealth <= 0) {
    tyreHealth = 0;
    // Only the player's own tyres start the puncture pull, which the
    // race-wide flag drives.
    if (colFlag_isPlayer) CarData::no_tyre = 1;
  }
}

void GameObj::AddPlayerCollideForce(double force, GameObj* other) {
  // Force gathers only while driving; in other states it is dropped, so no old push carries over
  // into the next drive.
  if (state != carState_Driving) {
    spinForceAngle = 0;
    return;
  }
  if (!colFlag_isPlayer) {
    const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
    if (GameVars::bonusMode) {
      force *= Vars::GetVarAsNumber("spin_aiforcemultiplier_bonus");
    } else if (day && day->eventType == LevelItemInfoType::type_GRUDGE) {
      force *= Vars::GetVarAsNumber("spin_aiforcemultiplier_grudge");
    } else {
      force *= Vars::GetVarAsNumber("spin_aiforcemultiplier");
    }
  }
  // Pushes are signed and add up across contacts, so opposite ones cancel. Were the limit 10,
  // pushes of 6 and 5 with no decay between would reach 11 and start a spin.
  spinForceAngle += force;
  if (spinForceAngle > Vars::GetVarAsNumber("spin_maxforce")) {
    InitPlayerSpin(true, other);
  } else if (spinForceAngle < -Vars::GetVarAsNumber("spin_maxforce")) {
    InitPlayerSpin(false, other);
  }
}

void GameObj::UpdatePlayerCollideForces() {
  if (state == carState_Spin) spinForceAngle = 0;
  spinWarning = false;
  if (colFlag_isPlayer) {
    // The warning is judged before this tick's decay, on the force the contacts left behind.
    const double warn = Vars::GetVarAsNumber("spin_warningforce");
    spinWarning = spinForceAngle > warn || spinForceAngle < -warn;
  }
  const double step = Vars::GetVarAsNumber("spin_returnvel");
  if (spinForceAngle > 0) {
    // Stopping at 0 keeps the decay from crossing over: 0.3 with a step of 0.5 ends at 0, not
    // -0.2.
    spinForceAngle = std::max(spinForceAngle - step, 0.0);
  } else if (spinForceAngle < 0) {
    spinForceAngle = std::min(spinForceAngle + step, 0.0);
  }
}

void GameObj::EngineVolumeChange() const {
  // Speed 8, turbo included, counts as full: speed 4 gives v 0.5 and volume 0.35. In the air the
  // pitch and volume below go to their top values whatever the speed.
  const double v = std::clamp((zvel + turboVel) / 8, 0.0, 1.0);
  double volume = 0.2 + 0.3 * v;
  double pitch = GameVars::GetGearTime(v);
  if (ypos < 0) {
    pitch = GameVars::GetGearTimeMax();
    volume = 0.5;
  }
  Audio::SetSoundPitch("sound_engine_work", pitch);
  Audio::SetSoundVolume("sound_engine_work", volume);
  // Nitro loudness rises with turboVel up to 2: 1 gives 0.3, and 2 or more gives 0.6.
  Audio::SetSoundVolume("sound_nitro_1", turboVel > 0 ? 0.6 * std::min(turboVel / 2, 1.0) : 0);
}

}  // namespace torvane
