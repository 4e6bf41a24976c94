// Game: the least of the frame render, the road-object placement and the
// race booking, so that start-up and a race run end to end. GameRender.cpp
// and RoadObjectPlacement.cpp take these over (remove this file from
// FRAME_GAME_FILES then).
#include <cmath>
#include <string>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/LevelItemInfo.h"
#include "career/LevelItemInfoPart.h"
#include "career/LevelItemInfos.h"
#include "career/Stats.h"
#include "frame/Game.h"
#include "frame/Utils.h"
#include "pages/PauseMenu.h"
#include "platform/Bitmap.h"

void Game::Render(plat::Bitmap& target) {
  // On this return and the next the target keeps whatever it held before; nothing clears it.
  if (gameState == gameState_UI || pause || PauseMenu::IsPaused()) return;
  if (levelState == levelState_EndScreen || levelState == levelState_Null || levelState == levelState_Editor)
    return;
  // The road renderer draws into the background; the frame is that picture.
  if (backgroundScreenBD) target.copyPixels(*backgroundScreenBD, {0, 0, 800, 480}, 0, 0);
}

void Game::InitGameObjectsFromRoad_ManagerObjects() { zsortoffset = 0; }

void Game::AddEdObj_Road(const EdObj& obj) {}

GameObj* Game::AddRoadGameObjectAt(std::string_view name, double x, double y, double z, double angleDeg,
                                   double scale, std::string_view instanceName, std::string_view params,
                                   std::string_view id) {
  return nullptr;
}

void Game::InitTopDownMiniMap() {}

// Timer and maximum start equal, so the timer can be read as a fraction of the full shake.
void Game::StartScreenShake(bool strong) { screenShakeTimer = screenShakeTimerMax = strong ? 4 : 2; }

// Drifts the camera offset from one random target to the next. Each call counts the timer down;
// when it runs out, a new leg of random length starts from the offset reached so far, so the
// camera does not jump. The speed passed in matters only when a leg starts, where it sets how far
// the target may lie on either axis.
void Game::UpdateSteadyCam(double speed) {
  if (--steadyCamTimer <= 0) {
    steadyCamTimer = Utils::RandBetweenInt(5, 20);
    steadyCamTimerMax = steadyCamTimer;
    const double amp = Utils::ScaleTo(2, 30, 0, 10, speed);
    steadyCamFromX = steadyCamX;
    steadyCamFromY = steadyCamY;
    steadyCamToX = Utils::RandBetweenFloat(-amp, amp);
    steadyCamToY = Utils::RandBetweenFloat(-amp, amp);
    steadyCamDX = (steadyCamToX - steadyCamFromX) / steadyCamTimer;
    steadyCamDY = (steadyCamToY - steadyCamFromY) / steadyCamTimer;
  }
  // With a leg of 5 calls, t runs 0, 0.2, 0.4, 0.6, 0.8; the next call starts a new leg, so the
  // target itself is not quite reached.
  const double t = 1.0 - static_cast<double>(steadyCamTimer) / steadyCamTimerMax;
  const double e = Ease::Power_InOut(t, 2);
  steadyCamX = steadyCamFromX + (steadyCamToX - steadyCamFromX) * e;
  steadyCamY = steadyCamFromY + (steadyCamToY - steadyCamFromY) * e;
}

// Returns true only when the car's sponsor level rises. The flag is wider: with a result, a day
// offering 2 and a car already at 3, it is set, yet the call returns false and the car stays at 3.
bool Game::TrySponsorAward() {
  playerSponsorshipAwarded = false;
  LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day || day->lastResult == 0) return false;
  if (day->sponsorship_awarded == 0) return false;
  playerSponsorshipAwarded = true;
  CarInfo* car = CarData::GetPlayerInfo();
  if (!car || car->currentSponsor >= day->sponsorship_awarded) return false;
  car->currentSponsor = day->sponsorship_awarded;
  return true;
}

// Books a finished race; without a current day nothing is booked. Each call pays the cash again,
// so call it once per race.
void Game::DoEndLevelStuff() {
  LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day) return;
  day->played = true;
  day->OnLevelComplete();
  Stats::Test("Total Events Completed", LevelItemInfos::GetCompletedCount());
  Stats::Add("Total Time Played", GameVars::levelPlayTime);
  if (day->lastResult != 0) LevelItemInfos::UnlockNextEvent(GameVars::currentLevelItemInfo, day);
  // Must come before the multiplier is read, so that a sponsor won in this race already raises its
  // payout.
  TrySponsorAward();
  const CarInfo* car = CarData::GetPlayerInfo();
  const double multiplier = GameVars::GetCarSponsor(car ? car->currentSponsor : 0).cashMultiplier;
  // An award of 250 plus 75 level cash at a multiplier of 1.5 gives 487.5, paid as 487. The bonus
  // string below shows the 75 without the multiplier.
  playerRaceCash = Utils::NumberToInt(std::trunc((day->GetCashAward() + GameVars::levelCash) * multiplier));
  playerRaceCashString = "$" + std::to_string(playerRaceCash);
  playerRaceHitBonusString = "$" + std::to_string(GameVars::levelCash);
  cash += playerRaceCash;
  currentScore += playerRaceCash;
  CalculateScore();
  Stats::Test("Most Money In Bank", cash);
  SubmitStats();
}
