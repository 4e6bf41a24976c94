// GameObj: the breakable road object. Whole until a car meets it, then it
// flies on at the car's speed, plays its break frames once and goes. A hit
// allocates nothing.
#include "objects/GameObj.h"
#include "race/Game.h"

namespace torvane {

namespace {

constexpr double kUnseenAhead = 500;  // an AI car further ahead of the player breaks nothing
constexpr double kSpeedKept = 0.5;    // share of its speed the hitting car keeps

}  // namespace

void GameObj::InitRoadObject_Breakable() {
  GetSimpleCollisionDataFromPhysObj();
  InitRoadObject();
  colFlag_canHitPlayer = true;
  hitPlayerSound.clear();
  hitPlayerStatName.clear();
  state = 0;
  onHitFunction = [this](GameObj& car) { HitRoadObject_Breakable(car); };
  updateFunction = [this] { UpdateRoadObject_Breakable(); };
}

void GameObj::HitRoadObject_Breakable(GameObj& car) {
  if (state != 0) return;
  if (!car.colFlag_isPlayer) {
    // Left whole for the player to see.
    if (Game::goPlayer && car.zpos > Game::goPlayer->zpos + kUnseenAhead) return;
  } else {
    DoHitStats();
    DoHitSound();
  }
  onHitFunction = nullptr;
  state = 1;
  zvel = car.zvel;
  zpos = car.zpos;
  car.zvel *= kSpeedKept;
}

void GameObj::UpdateRoadObject_Breakable() {
  if (state != 1) return;
  zpos += zvel;
  frameVel = 1;
  if (PlayAnimation()) RemoveObject();
}

}  // namespace torvane
