// Game: race start and stop, the level states and the skid marks.
#include <string>

#include "career/CarCollision.h"
#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "career/SaveData.h"
#include "frame/Defs.h"
#include "frame/LevelDobjCache.h"
#include "frame/Utils.h"
#include "items/Particles.h"
#include "objects/GameObj.h"
#include "pages/Achievements.h"
#include "pages/BasePage_Manger.h"
#include "pages/HintPopups.h"
#include "pages/HudController.h"
#include "platform/base/DebugLog.h"
#include "platform/base/Heap.h"
#include "platform/display/Clip.h"
#include "platform/host/Host.h"
#include "race/Camera.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "race/Main.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "road/RoadSurfaceDef.h"
#include "sound/Audio.h"

namespace torvane {

namespace {

constexpr const char* kEngineSound = "sound_engine_work";
constexpr const char* kNitroSound = "sound_nitro_1";

}  // namespace

void Game::PrepareRaceSounds() {
  for (const char* name : {kEngineSound, kNitroSound}) Audio::GetSoundDefByName(name);
  GameObj::PrepareContactSounds();
  HudController::PrepareSounds();
}

// Without a chosen day it returns before changing anything, so gameState and the objects stay as
// they were. Otherwise it prepares the road first, empties the pool, fills it from the road and
// the day, and then sets up the HUD and the skid marks.
void Game::StartLevel() {
  LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day) {
    // The calendar sets the day before it opens the race page.
    plat::DebugLog::Write("StartLevel: no event day chosen");
    return;
  }
  Levels::currentIndex = day->levelIndex;
  CarData::InitForLevel();
  road->InitForLevel(day->numLaps);
  LevelDobjCache::InitForLevel();

  gameState = gameState_Play;
  if (plat::Host* host = plat::Host::Current()) host->showCursor(true);
  QuietAllSounds();
  boundingRectangle = Defs::screenRect;

  // Alternates between 0 and 1: from 0 the sum 1 is kept, from 1 the sum 2 wraps back to 0.
  currentGameMusic = currentGameMusic + 1 >= 2 ? 0 : currentGameMusic + 1;
  Audio::PlayMusic("Sound_GameBG", 0.3);
  Audio::StartPitchControlSound(kEngineSound, 0, true);
  Audio::Loop(kNitroSound, 99999999, 0, 0, true);

  textFrameOffset = 0;
  // Drops the message of an earlier failed save, so it cannot be taken for the result of this
  // race.
  bookingNotSaved.clear();
  Particles::Reset();
  camera->ResetBounds();
  GameVars::InitForLevel();
  // Must come before the road and day set-up below, which place this race's objects; later, it
  // would free those as well.
  GameObjects::ClearAll();
  goPlayer = nullptr;  // the day's set-up places the new one
  InitLevelState(levelState_LevelStart);

  plat::DebugLog::Write("gamevars-------------=====");
  InitGameObjectsFromRoad_ManagerObjects();
  day->InitForLevel();

  pause = false;
  pauseGameplayInput = false;
  levelTimer = 0;
  levelScore = 0;
  if (currentMC && hudController->hudMC) currentMC->add(hudController->hudMC);
  scoreMultiplier = 1;
  InitLevelGameplay();
  currentBackground = Levels::currentIndex % 3;
  StartLevelSounds();
  hudController->SetupMuteButtons();
  hudController->Update();
  InitScroll();
  createdForegroundBitmaps = false;
  Achievements::ResetForLevel();
  HintPopups::InitForLevel();
  Game_Torvane::InitBendArrows();
  Game_Torvane::ResetAllCarsTouched();
  hudController->InitForLevel();
  AddSkids();
  InitTopDownMiniMap();
  CarCollision::ResetPlayerOvertakeCollision();
}

void Game::StopLevel() {
  HintPopups::ExitForLevel(main);
  LevelDobjCache::ExitForLevel();
  if (road) road->ExitForLevel();
  plat::Heap::ReturnFreePages();
  Audio::StopAllSFX();
  gameState = gameState_UI;
}

// currentLevelItemInfoPart is not touched here, so the same day starts again, passing through
// gameState_UI on the way.
void Game::RestartLevel() {
  Audio::StopAllSFX();
  StopLevel();
  StartLevel();
}

// The requested state is stored first, and a case may replace it: LevelStart ends as Play, and
// EndScreen as Null.
void Game::InitLevelState(int32_t state) {
  levelState = state;
  levelStateTimer = 0;
  switch (state) {
    case levelState_LevelStart:
      levelState = levelState_Play;
      break;
    case levelState_Play:
      levelStateTimer = 0;
      break;
    case levelState_Complete:
      // A lost race skips both the booking and the save. A failed save does not stop the state
      // change; its reason is kept in bookingNotSaved, which StartLevel clears.
      if (levelSuccessFlag) {
        DoEndLevelStuff();
        // The result page tells the player.
        if (!SaveData::Save()) bookingNotSaved = SaveData::lastFailure;
      }
      levelStateTimer = 0;
      break;
    case levelState_EndScreen:
      // Sets Null through a nested call before the page changes, so levelState no longer reads
      // EndScreen when the transition starts.
      InitLevelState(levelState_Null);
      BasePage_Manger::StartTransitionImmediate(levelSuccessFlag ? "levelcomplete" : "levelfailed");
      break;
    case levelState_PlayerDead:
      levelTimer = 45;
      break;
    case levelState_BonusSection:
      levelTimer = 300;
      break;
    default:
      break;
  }
}

void Game::LevelFailed() {
  InitLevelState(levelState_Null);
  BasePage_Manger::StartTransition("levelfailed");
}

void Game::scoreOverlay_EnterFrame(plat::Clip& clip) {
  if (clip.currentFrame() < clip.totalFrames()) return;
  clip.stop();
  clip.visible = false;
}

// Makes ten tries, and one that hits an unsuitable surface is dropped, not repeated, so a lap can
// end up with anything from no marked stretch to ten.
void Game::AddSkids() {
  const int32_t lap = road->GetLapLength();
  const int32_t segs = road->GetNumSegs();
  for (int tries = 0; tries < 10; ++tries) {
    // Keeps the longest stretch inside the lap: with a lap of 1000 the upper bound is 750, and 750
    // + 250 reaches exactly the end.
    const int32_t start = Utils::RandBetweenInt(0, lap - 250);
    const RoadSurfaceDef* def = road->GetRoadSurfaceDef(start);
    if (!def) continue;
    const std::string& name = def->name;
    if (name != "road_Blue" && name != "road_Biege" && name != "road_Dusty" && name != "road_normal")
      continue;
    const int32_t variant = Utils::RandBetweenInt(1, 3);
    const int32_t skid = RoadData::GetRoadSurfaceIndexByName(name + "_skid" + std::to_string(variant));
    const int32_t length = Utils::RandBetweenInt(50, 250);
    if (start < 0 || start >= segs) continue;
    const int32_t plain = road->roadSegs[static_cast<size_t>(start)].surfaceIndex;
    for (int32_t i = start; i < start + length && i < lap && i < segs; ++i) {
      RoadSeg& seg = road->roadSegs[static_cast<size_t>(i)];
      // Stops where the surface changes, which protects a different surface or an earlier skid:
      // from 100 with length 60 and a change at 130, segments 100 to 129 are marked.
      if (seg.surfaceIndex != plain) break;
      seg.surfaceIndex = skid;
    }
  }
  // The marked surfaces are shown under the track's light too, with their
  // smaller copies for the distance.
  RoadData::MakeTextureLevels(road->roadSegs);
}

}  // namespace torvane
