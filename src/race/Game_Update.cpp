// Game: one tick of a race.
#include "career/CarCollision.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "objects/GameObj.h"
#include "pages/Achievements.h"
#include "pages/HudController.h"
#include "pages/PauseMenu.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/Levels.h"

namespace torvane {

// Decides whether a tick may change anything. Both a pause flag and an open pause menu hold the
// race.
bool Game::RaceRuns() {
  return gameState != gameState_UI && !pause && !PauseMenu::IsPaused() &&
         levelState != levelState_EndScreen && levelState != levelState_Null;
}

// Objects move first, then places and collisions are worked out, then the day, the camera and the
// end of the race. Each step works on the positions the earlier ones left.
void Game::UpdateGameplay() {
  if (!RaceRuns()) return;
  LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;

  if (levelState == levelState_Play) ++levelStateTimer;

  if (levelState == levelState_Play || levelState == levelState_LevelStart ||
      levelState == levelState_Complete || levelState == levelState_BonusSection ||
      levelState == levelState_BonusSectionStart) {
    // The add list is emptied before the update and worked through only after the removals, which
    // keeps additions apart from the running update.
    GameObjects::ClearAddList();
    GameObjects::Update();
    GameObjects::KillObjects();
    GameObjects::DoAddList();
  }

  if (levelState == levelState_Play || levelState == levelState_LevelStart) {
    Game_Torvane::CalculateRacePositions();
    Game_Torvane::UpdatePlayerRacePositionStuff();
    GameVars::UpdateNormalStart();
    GameVars::UpdateRollingStart();
    CarCollision::CarCarCollision();
    CarCollision::PlayerOvertakeCollision();
    if (hudController) hudController->Update();
  }

  if (levelState != levelState_Complete && day) day->OnUpdate();

  // Also counts while the finished race waits for its end screen, whereas levelTimer counts only
  // in levelState_Play.
  ++GameVars::levelPlayTime;

  // A day whose set-up placed no player car still ticks; only the camera
  // stands still.
  if (goPlayer) {
    goPlayer->PlayerUpdateCameraAfterCollision();
    UpdateSteadyCam(goPlayer->zvel);
  }

  if (levelState == levelState_Play) {
    ++levelTimer;
    if (doLevelEndTests) {
      if (GameVars::playerFinishedRace) {
        Game_Torvane::CalculateRacePositions(true);
        // Both the success flag and the track's mark must be set before InitLevelState, which
        // books and saves a won race within the call.
        levelSuccessFlag = true;
        if (Level* track = Levels::GetCurrent()) track->complete = true;
        InitLevelState(levelState_Complete);
      }
      if (GameVars::playerFailedRace) {
        Game_Torvane::CalculateRacePositions(true);
        levelSuccessFlag = false;
        InitLevelState(levelState_Complete);
      }
    }
    // Achievements are held back for the first 50 ticks of play.
    if (levelTimer > 50) {
      Achievements::TestAll();
      Achievements::UpdateDisplayQueue();
    }
  }

  // Already entered in the tick that ended the race, so levelStateTimer goes from 0 to 1 at once.
  // The end screen opens at 31, or later while an achievement popup is still showing.
  if (levelState == levelState_Complete) {
    Achievements::TestAll();
    const bool popupShowing = Achievements::UpdateDisplayQueue();
    ++levelStateTimer;
    if (levelStateTimer > 30 && !popupShowing) InitLevelState(levelState_EndScreen);
  }
}

}  // namespace torvane
