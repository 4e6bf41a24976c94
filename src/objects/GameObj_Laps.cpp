// GameObj: the player's sky angles, its finish and start states and its
// overtake callbacks.
#include <algorithm>

#include "career/GameVars.h"
#include "career/LevelItemInfoPart.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/Road.h"
#include "sound/Audio.h"

namespace torvane {

namespace {

constexpr double kSkyTurn = 1280;     // the sky's horizontal angle wraps here
constexpr double kSkyRise = 560;      // its vertical offset at the hill limit
constexpr double kHillLimit = 30;     // hill angle mapped onto the full rise
constexpr double kSwoopHeight = 500;  // start swoop's camera height and depth

}  // namespace

// The sky turns by the bend under the car times its speed, so a standing car leaves it still. One
// add or subtract is enough to wrap while a tick's change stays below 1280: from 1270, a bend of
// -1 at zvel 4 gives 1290, stored as 10.
void GameObj::Player_SetBackgroundPos() const {
  if (!Game::road) return;
  const double bend = zvel == 0 ? 0 : Game::road->GetRoadChangeX(zpos);
  double rot = GameVars::playerRot - bend * 5 * zvel;
  if (rot > kSkyTurn) rot -= kSkyTurn;
  if (rot < 0) rot += kSkyTurn;
  GameVars::playerRot = rot;
  // An angle of 15 is negated to -15 and gives -280; steeper than 30 either way, the offset holds
  // at 560 or -560.
  const double hill = std::clamp(-Game::road->GetRoadHillAngleAbsHeight(zpos), -kHillLimit, kHillLimit);
  GameVars::playeryRot = hill / kHillLimit * kSkyRise;
}

// The camera offset gives back what the car gains in z, so their sum stays put while the car
// drives away from it.
void GameObj::UpdatePlayer_CrossedLine() {
  zpos += zvel + turboVel;
  playerCamOffsetY += 10;
  playerCamOffsetZ -= zvel + turboVel;
}

void GameObj::UpdatePlayer_RaceStart() {
  GameVars::raceStartFlag = true;
  // Uses the timer before this tick's decrement. The countdown that follows leaves the camera
  // offsets as the last swoop tick set them.
  const double f = std::clamp(1 - timer / GameVars::start_swoop_time, 0.0, 1.0);
  const double e = Ease::Power_InOut(f, 2);
  playerCamOffsetX = -2 * xpos * (1 - e);
  playerCamOffsetY = kSwoopHeight - GameVars::normalCameraYOffset * e;
  playerCamOffsetZ = GameVars::normalCameraZOffset + kSwoopHeight * (1 - e);
  timer -= 1;
  if (timer <= 0) {
    state = carState_StartCountdown;
    timer = GameVars::start_countdown_time;
  }
}

void GameObj::UpdatePlayer_RaceStartB() {
  GameVars::raceStartFlag = true;
  timer -= 1;
  if (timer <= 0) {
    state = carState_Driving;
    timer = 0;
    GameVars::raceStartFlag = false;
  }
}

void GameObj::OnOvertakenCar(GameObj& racer) {
  ++GameVars::cars_overtaken;
  LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day || day->eventType != LevelItemInfoType::type_OVERTAKE) return;
  racer.InitPlayerSpin(Utils::RandBool(), this);
  // Must follow InitPlayerSpin, which has just set carState_Spin; the spin's direction, speed and
  // frames flag stay set.
  racer.state = carState_Driving;
  racer.isKnockedOut = true;
  day->overtakeTimer = day->overtakeTimerMax;
  racer.AddPopup("Popup_Overtaken");
  Audio::OneShot("sound_right1");
}

void GameObj::OnLappedCar(GameObj&) { ++GameVars::cars_lapped; }

void GameObj::AddPopup(std::string_view clipName) {
  GameObj* popup = GameObjects::AddObj(xpos, ypos, zpos + 7);
  if (!popup) return;
  // The popup gets the player's speed, turbo included, not that of the car it rises from.
  const GameObj* player = Game::goPlayer;
  popup->InitOnRoadPopup(clipName, player ? player->zvel + player->turboVel : 0);
}

}  // namespace torvane
