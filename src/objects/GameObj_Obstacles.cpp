// Obstacles, pickups and jumps a track's objects may name: the deadly
// obstacle and the cow, the ramp, hump and apex jump, coin and fruit, oil
// and banana, the beach ball, the bird, the car group and the car wreck.
// Distances are segments; the bird and the wreck compare them unwrapped, so
// each lives for one pass of the player.
#include <string>

#include "career/GameVars.h"
#include "frame/DisplayObj.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/RoadData.h"
#include "sound/Audio.h"

namespace torvane {

namespace {

// InitPlayer sets both the flag and the name; either one is enough here.
bool IsPlayerCar(const GameObj& car) { return car.colFlag_isPlayer || car.name == "player"; }

}  // namespace

// Call this once per object, with zpos and the placed xpos already set: InitRoadObject rescales
// xpos in place by the road's half width there, so 500 on a half width of 2000 becomes 1000, and a
// second call would scale it again. Kinds built on another kind therefore call that kind's init
// and not this one.
void GameObj::InitHittableRoadObject() {
  GetSimpleCollisionDataFromPhysObj();
  InitRoadObject();
  colFlag_canHitPlayer = true;
}

// --- deadly obstacle and cow ---

void GameObj::InitRoadObject_Killer() {
  InitHittableRoadObject();
  // With both strings empty, DoHitSound plays nothing and DoHitStats adds to the overall total
  // alone. A kind built on this one sets its sound after this init, or it would be cleared here.
  hitPlayerSound.clear();
  hitPlayerStatName.clear();
  onHitFunction = [this](GameObj& car) { HitRoadObject_Killer(car); };
  updateFunction = [this] { UpdateRoadObject_Killer(); };
}

// The player gets a crash of kind 1, which hands back to driving, and other cars their own
// explosion. The obstacle goes whichever car hit it, and last, since the statistics and the sound
// read its strings.
void GameObj::HitRoadObject_Killer(GameObj& car) {
  if (IsPlayerCar(car)) {
    DoHitStats();
    DoHitSound();
    car.InitPlayerExplode(1);
  } else {
    car.InitAIRacerExplode();
  }
  RemoveObject();
}

void GameObj::InitRoadObject_Cow() {
  InitRoadObject_Killer();
  hitPlayerSound = "sfx_moo";
  onHitFunction = [this](GameObj& car) { HitRoadObject_Cow(car); };
}

// --- jumps ---

void GameObj::InitRoadObject_Ramp() {
  InitHittableRoadObject();
  onHitFunction = [this](GameObj& car) { HitRoadObject_Ramp(car); };
  updateFunction = [this] { UpdateRoadObject_Ramp(); };
}

void GameObj::InitRoadObject_Hump() {
  InitHittableRoadObject();
  onHitFunction = [this](GameObj& car) { HitRoadObject_Hump(car); };
  updateFunction = [this] { UpdateRoadObject_Hump(); };
}

// Keeps the hump's boxes and update and replaces the hit handler, so the assignment has to come
// after InitRoadObject_Hump.
void GameObj::InitRoadObject_ApexJump() {
  InitRoadObject_Hump();
  onHitFunction = [this](GameObj& car) { HitRoadObject_ApexJump(car); };
}

// --- pickups ---

void GameObj::InitRoadObject_Coin() {
  InitHittableRoadObject();
  hitPlayerSound = "sfx_cash";
  onHitFunction = [this](GameObj& car) { HitRoadObject_Coin(car); };
  updateFunction = [this] { UpdateRoadObject_Coin(); };
}

void GameObj::UpdateRoadObject_Coin() {
  frameVel = 0.3;
  CycleAnimation();
}

// Other cars drive through and leave the coin for the player. DoHitStats is not called, so a coin
// does not count as an object hit.
void GameObj::HitRoadObject_Coin(GameObj& car) {
  if (!IsPlayerCar(car)) return;
  ++GameVars::coinsCollected;
  DoHitSound();
  RemoveObject();
}

void GameObj::InitRoadObject_Fruit() {
  InitHittableRoadObject();
  hitPlayerSound = "sfx_fruit_2";
  const int32_t frames = dobj ? dobj->GetNumFrames() : 0;
  // Both bounds can be drawn, so five frames give 0 to 4. Without a display object or frames it
  // stays at 0, which avoids a range ending at -1.
  frame = frames > 0 ? Utils::RandBetweenInt(0, frames - 1) : 0;
  onHitFunction = [this](GameObj& car) { HitRoadObject_Fruit(car); };
  updateFunction = [this] { UpdateRoadObject_Fruit(); };
}

void GameObj::HitRoadObject_Fruit(GameObj& car) {
  if (!IsPlayerCar(car)) return;
  ++GameVars::fruitCollected;
  DoHitSound();
  RemoveObject();
}

// --- oil and banana ---

void GameObj::InitRoadObject_Oil() {
  InitHittableRoadObject();
  hitPlayerSound = "sound_oil1";
  hitPlayerStatName.clear();
  onHitFunction = [this](GameObj& car) { HitRoadObject_Oil(car); };
  updateFunction = [this] { UpdateRoadObject_Oil(); };
}

// The oil is neither removed nor marked as used, so a further hit call starts the slide, the
// statistics and the sound again.
void GameObj::HitRoadObject_Oil(GameObj& car) {
  if (!IsPlayerCar(car)) return;
  car.Car_StartOilSlide();
  DoHitStats();
  DoHitSound();
}

void GameObj::InitRoadObject_Banana() {
  InitRoadObject_Oil();
  hitPlayerSound = "sfx_hit_banana";
}

// --- beach ball ---

void GameObj::InitRoadObject_BeachBall() {
  InitHittableRoadObject();
  state = 0;
  onHitFunction = [this](GameObj& car) { HitRoadObject_BeachBall(car); };
  updateFunction = [this] { UpdateRoadObject_BeachBall(); };
}

// Any car can set the ball off; the state lets the first hit through and keeps later ones from
// repeating the sound.
void GameObj::HitRoadObject_BeachBall(GameObj&) {
  if (state != 0) return;
  Audio::OneShot("sfx_hit_beachball");
  state = 1;
}

// --- bird ---

void GameObj::InitRoadObject_Bird() {
  InitRoadObject();
  state = 0;
  triggerZoffset = Utils::RandBetweenInt(100, 200);
  updateFunction = [this] { UpdateRoadObject_Bird(); };
}

// With zpos 1000 and an offset of 150, the bird takes off once the player reaches 850 and is
// removed when the player is past 1100. Negative y is up: after the take-off tick it moves by -11
// in y and -3 in x, then by -12 and -5, so it climbs faster and faster.
void GameObj::UpdateRoadObject_Bird() {
  const GameObj* player = Game::goPlayer;
  if (state == 0) {
    frameVel = 0.3;
    CycleAnimation();
    if (player && player->zpos >= zpos - triggerZoffset) {
      Audio::OneShot("sfx_hit_bird");
      SetAnim("obj_bird_fly");
      state = 1;
      yvel = -10;
      xvel = -1;
    }
  } else {
    // Off toward negative x, whichever side it sat on, never mirrored.
    yvel -= 1;
    xvel -= 2;
    ypos += yvel;
    xpos += xvel;
    CycleAnimation();
  }
  if (player && zpos < player->zpos - 100) RemoveObject();
}

// --- car group ---

void GameObj::InitRoadObject_CarGroup() {
  // Has to run before GetParamInt, which is given no source of its own and reads the parameters
  // parsed here. A track that names no amount gets 1.
  Utils::GetParams(initParams);
  cargroup_amount = Utils::GetParamInt("cargroup_amount", 1);
  is3DObject = true;
  xpos = 0;
  updateFunction = [this] { UpdateRoadObject_CarGroup(); };
}

// --- car wreck ---

void GameObj::InitRoadObject_CarWreck() {
  // InitRoadObject is not called, so xpos stays as placed and is not scaled by the road's width.
  GetSimpleCollisionDataFromPhysObj();
  colFlag_canHitPlayer = true;
  is3DObject = true;
  timer1 = 0;
  onHitFunction = [this](GameObj& car) { HitRoadObject_CarWreck(car); };
  updateFunction = [this] { UpdateRoadObject_CarWreck(); };
}

void GameObj::UpdateRoadObject_CarWreck() {
  const GameObj* player = Game::goPlayer;
  if (!player) return;
  if (zpos - player->zpos < RoadData::objectMaxZ) {
    // Starting from 0, the timer gives a puff on the first tick in range and on every third tick
    // after it. It restarts even when no object could be had for the puff.
    if (--timer1 <= 0) {
      if (GameObj* puff = GameObjects::AddObj(xpos, ypos, zpos)) puff->InitWreckSmoke();
      timer1 = 3;
    }
  }
  if (zpos < player->zpos - 200) RemoveObject();
}

// Unlike the deadly obstacle, the wreck stays on the road after a hit and adds nothing to the hit
// statistics.
void GameObj::HitRoadObject_CarWreck(GameObj& car) {
  if (IsPlayerCar(car)) {
    car.InitPlayerExplode(1);
  } else {
    car.InitAIRacerExplode();
  }
}

}  // namespace torvane
