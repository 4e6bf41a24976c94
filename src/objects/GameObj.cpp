/*
 * Resolves method names from the object data to GameObj methods, and holds small helpers for laps,
 * camera, screen position, sound and direction. CallMethod asks FindMethod for the entry in a
 * fixed table and runs it on the current object. The lap helpers read the lap length from
 * Game::road and the screen helpers read Game::camera; a null road counts as lap length 0 and a
 * null camera as position (0, 0). Results go into the object's own fields, so they are only as
 * fresh as the last call after a move.
 */
#include "objects/GameObj.h"

#include <cmath>
#include <string>
#include <utility>

#include "career/GameVars.h"
#include "frame/Defs.h"
#include "frame/DisplayObj.h"
#include "frame/Utils.h"
#include "items/PhysObj.h"
#include "race/Camera.h"
#include "race/Game.h"
#include "road/Road.h"
#include "sound/Audio.h"

namespace torvane {

namespace {

// One row of the lookup table. A method without a row cannot be reached by name: CallMethod
// answers false for it even though it is declared in the class.
struct NamedMethod {
  std::string_view name;
  GameObj::Method method;
};

// Every method an object definition or graphic may name.
constexpr NamedMethod kMethods[] = {
    // generic behaviours
    {"GameObj_InitCycleAnim", &GameObj::GameObj_InitCycleAnim},
    {"GameObj_InitInvisible", &GameObj::GameObj_InitInvisible},
    {"InitSortByY", &GameObj::InitSortByY},
    {"Init_SimpleRotator", &GameObj::Init_SimpleRotator},
    {"Init_PlayAnimList", &GameObj::Init_PlayAnimList},
    // road objects
    {"InitRoadObject", &GameObj::InitRoadObject},
    {"InitRoadObject_Generic", &GameObj::InitRoadObject_Generic},
    {"InitRoadObject_SmallObstacle", &GameObj::InitRoadObject_SmallObstacle},
    {"InitRoadObject_Breakable", &GameObj::InitRoadObject_Breakable},
    // race markers
    {"InitRoadObject_Checkpoint_Start", &GameObj::InitRoadObject_Checkpoint_Start},
    {"InitRoadObject_Checkpoint", &GameObj::InitRoadObject_Checkpoint},
    {"InitRoadObject_Pitlane_Start", &GameObj::InitRoadObject_Pitlane_Start},
    {"InitRoadObject_Pitlane_End", &GameObj::InitRoadObject_Pitlane_End},
    // gates and hitter targets
    {"InitRoadObject_roadsign9", &GameObj::InitRoadObject_roadsign9},
    {"InitRoadObject_roadsign8", &GameObj::InitRoadObject_roadsign8},
    {"InitRoadObject_Gate", &GameObj::InitRoadObject_Gate},
    {"InitRoadObject_Barrier", &GameObj::InitRoadObject_Barrier},
    {"InitRoadObject_Snowman", &GameObj::InitRoadObject_Snowman},
    {"InitRoadObject_MyRoadBlock", &GameObj::InitRoadObject_MyRoadBlock},
    {"InitRoadObject_MyRoadBlock_roadsign", &GameObj::InitRoadObject_MyRoadBlock_roadsign},
    {"InitRoadObject_MyRoadBlock_mylove", &GameObj::InitRoadObject_MyRoadBlock_mylove},
    {"InitRoadObject_MyRoadBlock_roadblocks", &GameObj::InitRoadObject_MyRoadBlock_roadblocks},
    {"InitRoadObject_MyRoadBlock_superoil", &GameObj::InitRoadObject_MyRoadBlock_superoil},
    {"InitRoadObject_MyRoadBlock_Pie", &GameObj::InitRoadObject_MyRoadBlock_Pie},
    // obstacles, pickups and jumps
    {"InitRoadObject_Killer", &GameObj::InitRoadObject_Killer},
    {"InitRoadObject_Cow", &GameObj::InitRoadObject_Cow},
    {"InitRoadObject_Ramp", &GameObj::InitRoadObject_Ramp},
    {"InitRoadObject_Hump", &GameObj::InitRoadObject_Hump},
    {"InitRoadObject_ApexJump", &GameObj::InitRoadObject_ApexJump},
    {"InitRoadObject_Coin", &GameObj::InitRoadObject_Coin},
    {"InitRoadObject_Fruit", &GameObj::InitRoadObject_Fruit},
    {"InitRoadObject_Oil", &GameObj::InitRoadObject_Oil},
    {"InitRoadObject_Banana", &GameObj::InitRoadObject_Banana},
    {"InitRoadObject_BeachBall", &GameObj::InitRoadObject_BeachBall},
    {"InitRoadObject_Bird", &GameObj::InitRoadObject_Bird},
    {"InitRoadObject_CarGroup", &GameObj::InitRoadObject_CarGroup},
    {"InitRoadObject_CarWreck", &GameObj::InitRoadObject_CarWreck},
    // flat overlays
    {"InitScoreOverlay", &GameObj::InitScoreOverlay},
    {"InitMessage", &GameObj::InitMessage},
    {"InitHelpText", &GameObj::InitHelpText},
    {"InitBackground", &GameObj::InitBackground},
    {"InitPolyLayer", &GameObj::InitPolyLayer},
};

}  // namespace

GameObj::GameObj() = default;

void GameObj::PlayerUpdateCameraAfterCollision() {
  if (!Game::camera) return;
  Game::camera->x = xpos + playerCamOffsetX;
  // Height is negative upwards, so the sign is flipped and only 0.7 of it is followed: ypos -100
  // puts the camera at 70 plus the offset.
  Game::camera->y = -0.7 * ypos + playerCamOffsetY;
  Game::camera->z = zpos + playerCamOffsetZ;
}

void GameObj::SetLapZpos() {
  const int32_t lap = Game::road ? Game::road->GetLapLength() : 0;
  // Both values wrap separately, so on a forward crossing of the lap line the old one is the
  // larger: 95 to 105 on a lap of 100 gives 95 and 5.
  lapOldZpos = LapPosition(oldzpos, lap);
  lapZpos = LapPosition(zpos, lap);
}

void GameObj::CalculateRelativeZpos(const GameObj& other) {
  const int32_t lap = Game::road ? Game::road->GetLapLength() : 0;
  // RelativeLapPosition divides by the lap length, so a road without a lap must leave here.
  if (lap <= 0) {
    relativeZpos = zpos;
    return;
  }
  // With lap 100, zpos 205 and the other at 390 wrap to 5 and 90; the result is 105, which is 15
  // ahead of 90.
  relativeZpos = RelativeLapPosition(LapPosition(zpos, lap), LapPosition(other.zpos, lap), lap);
}

void GameObj::InitPlayer_CrossedLine() {
  state = carState_Finished;
  carUseSpinFrames = false;  // a line crossed mid-spin: the car rolls on drawn straight
}

void GameObj::GetUniqueId() {
  id = "uidig_";
  // The numbers are not padded, so the suffix has 6 to 12 digits: 5, 12, 0, 99, 7, 30 gives
  // "uidig_512099730".
  for (int i = 0; i < 6; ++i) id += std::to_string(Utils::RandBetweenInt(0, 99));
}

bool GameObj::ClipTest(double margin) const {
  if (GameVars::takingADump) return true;
  const double x = xpos - (Game::camera ? Game::camera->x : 0);
  const double y = ypos - (Game::camera ? Game::camera->y : 0);
  // Bounds are inclusive; the default margin of 40 accepts x from -40 to 840.
  return x >= -margin && x <= Defs::displayarea_w + margin && y >= -margin &&
         y <= Defs::displayarea_h + margin;
}

void GameObj::SFX_OneShot(std::string_view sound, bool, double volume) const {
  const double x = xpos - (Game::camera ? Game::camera->x : 0);
  Audio::OneShot(sound, Utils::ScaleToPreLimit(-1, 1, 0, Defs::displayarea_w, x), volume);
}

double GameObj::GetDirBetween(double x0, double y0, double x1, double y1) {
  // With y down, a target straight below gives pi/2; two equal points give 0.
  return std::atan2(y1 - y0, x1 - x0);
}

void GameObj::GetVelFromDir(double speed) {
  xvel = std::cos(dir) * speed;
  yvel = std::sin(dir) * speed;
}

void GameObj::SwitchOnceHit(GameObj& other) {
  if (state != 0 || other.name.find("missile") == std::string::npos) return;
  // Set before the switches run, so they already see this object as struck, and later hits stop at
  // the state test above.
  state = 1;
  Game::DoSwitch(*this);
}

GameObj::Method GameObj::FindMethod(std::string_view name) {
  // Names must match exactly, case included.
  for (const NamedMethod& m : kMethods) {
    if (m.name == name) return m.method;
  }
  return nullptr;
}

bool GameObj::CallMethod(std::string_view name) {
  const Method m = FindMethod(name);
  // Calling through a null member pointer is undefined, so an unknown name has to stop here.
  if (!m) return false;
  (this->*m)();
  return true;
}

}  // namespace torvane
