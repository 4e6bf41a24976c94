// GameObj: the player's car, its set-up and its tick, and what happens
// around driving (gravity). The tick allocates nothing.
#include <algorithm>
#include <cmath>

#include "career/AI_EnemyWork.h"
#include "career/CarCollision.h"
#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "pages/Achievements.h"
#include "platform/base/DebugLog.h"
#include "race/Game.h"
#include "race/Main.h"
#include "road/Levels.h"
#include "road/Road.h"

namespace torvane {

namespace {

// The car's box, relative to the car: 80 across, 50 up from the road.
constexpr double kBoxX = -40, kBoxY = -50, kBoxW = 80, kBoxH = 50;

bool DayRecordsRun() {
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  return day && day->UsePlayerRecording();
}

}  // namespace

// Resets the car and also the shared tyre counters in CarData, which would otherwise carry over
// from an earlier run. The handlers capture this object, so it must stay at its address while they
// are set.
void GameObj::InitPlayer() {
  racerID = 0;
  isKnockedOut = false;
  Game_Torvane::AddToRacerList(this);
  spinWarning = false;
  checkpointRecordingZPositions.clear();
  spinForceAngle = 0;
  inPits = false;
  health = maxHealth = 1;
  CarData::slice_x = 0;
  CarData::no_tyre = 0;
  tyreHealth = maxTyreHealth = 1;
  fuel = maxFuel = 1;
  useLapForRender = true;
  carUseSpinFrames = false;
  PlayerResetLoseDriftTimer();
  // Null on a day that records nothing; UpdatePlayer tests for that before adding a position.
  playerRecording = DayRecordsRun() ? std::make_shared<AI_EnemyWork>(Levels::currentIndex, 0) : nullptr;
  oilSlideTimer = 0;
  dir = 0;
  xx = 0;
  name = "player";
  playerCamOffsetX = playerCamOffsetY = playerCamOffsetZ = 0;
  collisionData.clear();
  collisionData.emplace_back().rect = {kBoxX, kBoxY, kBoxW, kBoxH};
  colFlag_isPlayer = true;
  currentLap = 0;
  zvel = 0;
  is3DObject = true;
  scale = 1;
  carType = GameVars::selectedCar;
  SetupCarFrames();
  hitCashGeneratorTimer = 0;
  frame = 0;
  onHitFunction = [this](GameObj& other) { OnHitPlayer(other); };
  renderFunction = [this](RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr) { RenderPlayer(ro, ds, rr); };
  updateFunction = [this] { UpdatePlayer(); };
  road_preRenderCallback = [this](RoadObj& ro, RoadDrawSeg& ds) { Player_PreRenderCallback(ro, ds); };
  dobj2 = nullptr;
  const CarInfo* info = CarData::GetPlayerInfo();
  const auto rgb = GameVars::GetColorRGBArrayByIndex(info ? info->colorIndex : 0);
  carCT = plat::ColorTransform{};
  // The offsets darken: a channel of 255 gives 0 and leaves the art as it is, 200 gives -55.
  // Without car info, colour 0 is used.
  carCT.rOff = rgb[0] - 255;
  carCT.gOff = rgb[1] - 255;
  carCT.bOff = rgb[2] - 255;
  ResetTurbo();
  PrepareEffectClips();
  PrepareContactSounds();
  oldzpos = zpos;
  CheckLap();
}

// One tick. The two start modes come first, then a knock-out, then the state switch, and each of
// these cases returns early. Steering, fuel and tyre use, collisions and recording are thus
// reached just by a car that none of them claims. A new state that should not drive needs its own
// case with a return.
void GameObj::UpdatePlayer() {
  oldzpos = zpos;
  PlayerUpdateLoseDriftTimer();

  if (GameVars::IsDoingRollingStart()) {
    zvel = tozvel = GameVars::rollingStartZvel;
    zpos += zvel;
    playerCamOffsetX = 0;
    playerCamOffsetY = GameVars::normalCameraYOffset;
    playerCamOffsetZ = GetNormalCamOffsetZ();
    CheckLap();
    PlayerCalculateDrafting();
    Player_SetBackgroundPos();
    EngineVolumeChange();
    return;
  }
  if (GameVars::IsDoingNormalStart()) {
    playerCamOffsetX = 0;
    playerCamOffsetY = GameVars::normalCameraYOffset;
    playerCamOffsetZ = GetNormalCamOffsetZ();
    EngineVolumeChange();
    return;
  }
  // Tested before the state, so a knocked-out car coasts whatever it was doing. It loses 0.1 a
  // tick: from a speed of 10 it stops after about 100 ticks.
  if (isKnockedOut) {
    zpos += zvel;
    zvel = std::max(zvel - 0.1, 0.0);
    Player_SetBackgroundPos();
    EngineVolumeChange();
    return;
  }

  switch (state) {
    case carState_StartSwoop:
      UpdatePlayer_RaceStart();
      return;
    case carState_StartCountdown:
      UpdatePlayer_RaceStartB();
      return;
    case carState_Finished:
      UpdatePlayer_CrossedLine();
      return;
    case carState_Crash:
      UpdatePlayerExplode(1);
      // Mend: laps go on counting in a crash of the respawn kind.
      CheckLap();
      return;
    case carState_Wreck:
      UpdatePlayerExplode(2);
      return;
    case carState_Spin:
      // The spin ends by whichever comes first, a full turn inside UpdatePlayerSpin or the speed
      // falling below 0 here. At zvel 3 the speed runs out after about ten ticks.
      // InitPlayerWaitingToRespawn also enters this state, so a crash of kind 1 passes through
      // here on its way back to driving.
      UpdatePlayerSpin();
      zpos += zvel;
      zvel -= 0.3;
      if (zvel < 0) {
        state = carState_Driving;
        zvel = 0;
        carUseSpinFrames = false;
      }
      // Mend: a start-line crossing made while spinning counts.
      CheckLap();
      return;
    default:
      break;
  }

  // Steering, frozen while an oil slide runs.
  if (oilSlideTimer > 0) {
    --oilSlideTimer;
  } else {
    downL = Main::left1;
    downR = Main::right1;
  }
  const bool accelerate = Main::up1 || Game::autogo;
  const bool brake = Main::down1;
  keyTurbo = Main::speed1;
  racer_braking = brake;
  if (brake) Achievements::testFunctions.used_brake = true;
  if (!accelerate) Achievements::testFunctions.released_accelerator = true;

  UpdateCarYvel();

  if (state == carState_Driving) {
    // Compares the position within the lap, so the pit lane is found again on later laps. With
    // pitlaneX at 1500, x must lie strictly between 1200 and 1800; in there
    // UpdateCarConsumableStuff is skipped.
    const bool inLap = lapZpos >= GameVars::pitlaneStartZ && lapZpos <= GameVars::pitlaneEndZ;
    inPits = inLap && std::fabs(xpos - GameVars::pitlaneX) < 300;
    if (!inPits) UpdateCarConsumableStuff();
    PlayerCalculateDrafting();
    UpdateAccelDecel(accelerate, brake);
    PlayerUpdateTurbo(keyTurbo);

    // Steering target from the speed, eased; then the bends' push.
    double limit = CarData::maxTurnVel;
    // Slow cars may steer harder: the factor is 1.3 at rest and reaches 1.0 at zvel 5, so there is
    // no jump there. With maxTurnVel 20 and zvel 2 the limit is 23.6, and strength is 5 + 18.6 * 2
    // / 3 = 17.4.
    if (zvel < 5) limit *= 1.3 - 0.06 * zvel;
    const double strength = 5 + (limit - 5) * std::min(zvel + turboVel, 3.0) / 3;
    if (CarData::no_tyre == 1) {
      ++CarData::slice_x;
      // Pulls the car right for 10 ticks out of each 41. The pull beats a left key, because downR
      // is tested after downL below.
      if (CarData::slice_x >= 31 && CarData::slice_x <= 40) downR = true;
      if (CarData::slice_x > 40) CarData::slice_x = 0;
    }
    double target = 0;
    if (downL) target = -strength;
    if (downR) target = strength;
    // Closes a tenth of the gap each tick: towards 20 from rest, xvel goes 2, 3.8, 5.42.
    xvel += (target - xvel) * 0.1;
    const double push = GetCarRoadPush_Player(static_cast<int32_t>(zvel + turboVel));
    xpos += xvel;
    xpos -= push;
    zpos += zvel;
    zpos += turboVel;
  }

  // Screen tilt, which nothing draws.
  if (downR) {
    Game::screenTilt = std::min(Game::screenTilt + 0.003, Game::screenTiltMax);
  } else if (downL) {
    Game::screenTilt = std::max(Game::screenTilt - 0.003, -Game::screenTiltMax);
  } else {
    // Returns by at most 0.02 a tick and cannot overshoot: 0.05, 0.03, 0.01, 0.
    Game::screenTilt -= std::clamp(Game::screenTilt, -0.02, 0.02);
  }

  const double e = Ease::Power_InOut(turboMaxVel > 0 ? std::clamp(turboVel / turboMaxVel, 0.0, 1.0) : 0, 2);
  playerCamOffsetX = 0;
  playerCamOffsetY = GameVars::normalCameraYOffset + 30 * e;
  playerCamOffsetZ = GetNormalCamOffsetZ() - 2 * e;

  // The rest of this tick still runs after a crash; UpdatePlayerExplode takes over from the next
  // one.
  if (CarCollision::CarBillboardCollision(*this)) {
    InitPlayerExplode(1);
    plat::DebugLog::Write("explode-------1");
  }
  UpdateSolidEdge();
  // Comes after all of the tick's steering, so the object test below sees a bounded x. A half
  // width of 2000 allows 3000 either side.
  LimitCarToEdge(zpos, 1000);
  CarCollision::CarObjectCollision(*this);
  Player_SetBackgroundPos();
  CheckLap();
  EngineVolumeChange();
  UpdatePlayerCollideForces();
  // The lap is 0 until the start line is first crossed, so the run-up is left out. Ticks spent
  // spinning or crashing return earlier and add no position.
  if (DayRecordsRun() && currentLap >= 1 && playerRecording) {
    playerRecording->AddPos(xpos, ypos, zpos, static_cast<int32_t>(frame), xflip);
  }
}

// Without a road the width is 0, and any x but 0 counts as off the edge.
bool GameObj::IsOffEdge(double z) const {
  const double w = Game::road ? Game::road->GetRoadWidth(z) : 0;
  return xpos < -w || xpos > w;
}

void GameObj::LimitCarToEdge(double z, double margin) {
  const double w = (Game::road ? Game::road->GetRoadWidth(z) : 0) + margin;
  xpos = std::clamp(xpos, -w, w);
}

double GameObj::GetNormalCamOffsetZ() { return GameVars::normalCameraZOffset; }

// The road is at 0 and negative is up. Landing sets ypos to exactly 0, which Car_StartJump relies
// on. In a spin or crash UpdatePlayer returns before calling this, so the car's height is held
// until it drives again.
void GameObj::UpdateCarYvel() {
  yvel += GameVars::gravity_GO;
  ypos += yvel;
  yvel = std::min(yvel, static_cast<double>(GameVars::maxYVel));
  if (ypos >= 0) {
    ypos = 0;
    yvel = 0;
  }
}

}  // namespace torvane
