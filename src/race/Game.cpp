// Game: the shared race state and the start-up of every manager.
#include "race/Game.h"
#include "frame/Defs.h"

#include "career/AI_EnemyWorks.h"
#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfos.h"
#include "career/SaveData.h"
#include "career/Stats.h"
#include "frame/Game_Data_Manager.h"
#include "frame/LevelDobjCache.h"
#include "frame/Utils.h"
#include "frame/Vars.h"
#include "items/ObjectParameters.h"
#include "items/Particles.h"
#include "items/PhysObjs.h"
#include "items/PolyMaterials.h"
#include "pages/Achievements.h"
#include "pages/BasePage_Manger.h"
#include "pages/HintPopups.h"
#include "pages/HudController.h"
#include "platform/gfx/Bitmap.h"
#include "platform/services/AdvertService.h"
#include "platform/store/Settings.h"
#include "race/Camera.h"
#include "race/GameObjects.h"
#include "race/Main.h"
#include "race/RaceAhead.h"
#include "race/StartupSteps.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "sound/Audio.h"

namespace torvane {

Main* Game::main = nullptr;
std::shared_ptr<plat::Clip> Game::currentMC;
int32_t Game::gameState = Game::gameState_UI;
int32_t Game::levelState = 0;
int32_t Game::levelStateTimer = 0;
bool Game::levelSuccessFlag = false;
int32_t Game::levelTimer = 0;
bool Game::pause = false;
GameObj* Game::goPlayer = nullptr;
// The header only forward-declares the types held by these unique_ptrs. Destroying them needs the
// full types, so this file must keep including their headers.
std::unique_ptr<Road> Game::road;
std::unique_ptr<Camera> Game::camera;
std::unique_ptr<HudController> Game::hudController;
std::unique_ptr<PhysObjs> Game::objectDefs;
std::unique_ptr<ObjectParameters> Game::objectParameters;
int32_t Game::cash = 0;
int32_t Game::currentScore = 0;
int32_t Game::playerRaceCash = 0;
std::string Game::playerRaceCashString;
std::string Game::playerRaceHitBonusString;
bool Game::playerSponsorshipAwarded = false;
std::string Game::bookingNotSaved;
int32_t Game::playerFinalPosition = 0;
int32_t Game::playerFinalTime = 0;
std::shared_ptr<plat::Bitmap> Game::backgroundScreenBD;
std::shared_ptr<plat::Bitmap> Game::copyScreenBD;
std::shared_ptr<plat::Bitmap> Game::scrollScreenBD;
std::shared_ptr<plat::Clip> Game::fillScreenMC;
std::shared_ptr<plat::Clip> Game::fillScreenMC1;
plat::Rect Game::boundingRectangle = Defs::screenRect;
plat::AdvertService* Game::interstitialAds = nullptr;
double Game::screenTilt = 0, Game::screenTiltMax = 0.03;
double Game::zsortoffset = 0;
int32_t Game::currentGameMusic = 0;
int32_t Game::levelScore = 0, Game::scoreMultiplier = 1, Game::numLevels = 0, Game::numLives = 0,
        Game::currentBackground = 0;
bool Game::pauseGameplayInput = false, Game::scrollFirstTime = true, Game::createdForegroundBitmaps = false;
int32_t Game::textFrameOffset = 0;
double Game::steadyCamFromX = 0, Game::steadyCamFromY = 0, Game::steadyCamToX = 0, Game::steadyCamToY = 0,
       Game::steadyCamX = 0, Game::steadyCamY = 0, Game::steadyCamDX = 0, Game::steadyCamDY = 0;
int32_t Game::steadyCamTimer = 50, Game::steadyCamTimerMax = 50;
int32_t Game::screenShakeTimer = 0, Game::screenShakeTimerMax = 0;

// Start-up runs straight down, and each Mark names a step before that step begins. The managers
// come first and InitGame last, because the career reset inside InitGame works on Stats, CarData,
// GameVars and LevelItemInfos, which are set up here. A new manager that the reset touches belongs
// above the InitGame call.
void Game::InitOnce(Main& m) {
  main = &m;
  currentScore = 0;
  scoreMultiplier = 1;
  numLevels = 8;
  Levels::currentIndex = 0;

  StartupSteps::Mark("HudController::InitOnce");
  hudController = std::make_unique<HudController>();
  hudController->InitOnce();
  // The state changes twice more before start-up ends: InitGame sets gameState_Play, and
  // StartTitleScreen returns it to gameState_UI.
  gameState = gameState_UI;
  RaceAhead::Reset();

  backgroundScreenBD =
      std::make_shared<plat::Bitmap>(Defs::displayarea_w, Defs::displayarea_h, false, 0xFF000000);
  copyScreenBD = std::make_shared<plat::Bitmap>(Defs::displayarea_w, Defs::displayarea_h, false, 0xFF000000);
  fillScreenMC = std::make_shared<plat::Clip>();
  fillScreenMC1 = std::make_shared<plat::Clip>();

  StartupSteps::Mark("Camera");
  camera = std::make_unique<Camera>();
  StartupSteps::Mark("Vars::InitOnce");
  Vars::InitOnce();
  StartupSteps::Mark("LevelItemInfos::InitOnce");
  LevelItemInfos::InitOnce();
  StartupSteps::Mark("AI_EnemyWorks::InitOnce");
  AI_EnemyWorks::InitOnce();
  StartupSteps::Mark("Game_Torvane::InitRacerProfiles");
  Game_Torvane::InitRacerProfiles();
  StartupSteps::Mark("LevelDobjCache::InitOnce");
  LevelDobjCache::InitOnce();
  StartupSteps::Mark("ObjectParameters::LoadObjectParams");
  objectParameters = std::make_unique<ObjectParameters>();
  objectParameters->LoadObjectParams();
  // Install receives a plain pointer while objectParameters keeps ownership. Replacing or
  // resetting objectParameters later would end the life of the object that was installed.
  ObjectParameters::Install(objectParameters.get());
  StartupSteps::Mark("RoadData::InitOnce");
  RoadData::InitOnce();
  StartupSteps::Mark("PhysObjs::InitFromXml");
  objectDefs = std::make_unique<PhysObjs>();
  // This step and PolyMaterials::InitOnce both take Game_Data_Manager::xml, so the documents have
  // to be loaded by this point; InitOnce itself makes no call to Load.
  objectDefs->InitFromXml(Game_Data_Manager::xml);
  StartupSteps::Mark("PolyMaterials::InitOnce");
  PolyMaterials::InitOnce(Game_Data_Manager::xml);
  StartupSteps::Mark("GameVars::InitOnce");
  GameVars::InitOnce();
  StartupSteps::Mark("Stats::InitOnce");
  Stats::InitOnce();
  StartupSteps::Mark("CarData::InitOnce");
  CarData::InitOnce();
  StartupSteps::Mark("Road::InitOnce");
  road = std::make_unique<Road>();
  road->InitOnce();
  StartupSteps::Mark("interstitialAds");
  // A borrowed pointer to the shared service; Game does not own it and must not delete it.
  interstitialAds = &plat::AdvertService::Shared();
  // A setting missing from the document arrives here as empty text, not as an error.
  interstitialAds->SetInterstitialUnit(plat::Settings::Get(plat::Settings::kInterstitialUnit));
  InitGame();
}

// Builds the career in layers: tracks and achievements, then the state of a new career, then the
// save slot over it, and the first page last, once that data is in place.
void Game::InitGame() {
  gameState = gameState_Play;
  numLives = 3;
  Levels::currentIndex = 0;
  // Race update and render stay suspended from here on; neither this method nor StartTitleScreen
  // lifts the pause.
  pause = true;
  currentGameMusic = 0;
  StartupSteps::Mark("Levels::LoadAll");
  // Must precede ResetEverything, which opens the first track through Levels::GetLevel(0) and
  // skips that step when it gets no track.
  Levels::LoadAll();
  StartupSteps::Mark("Achievements::InitOnce");
  Achievements::InitOnce();
  StartupSteps::Mark("Particles::Reset");
  Particles::Reset();
  Particles::Reset();
  StartupSteps::Mark("GameObjects::ClearAll");
  GameObjects::ClearAll();
  StartupSteps::Mark("HintPopups::InitOnce");
  HintPopups::InitOnce();
  StartupSteps::Mark("Game::ResetEverything");
  // Must run before SaveData::Load. In the other order the reset would put cash, score and the
  // first track's flags back to their starting values after the slot had been read.
  ResetEverything();
  StartupSteps::Mark("SaveData::Load");
  SaveData::Load();
  SubmitStats();
  StartupSteps::Mark("Audio::PlayMusic Sound_MenuBG");
  Audio::PlayMusic("Sound_MenuBG");
  // The race music is decoded now: at the first race's start it would hold
  // up the wipe for some frames.
  Audio::GetSoundDefByName("Sound_GameBG");
  StartupSteps::Mark("Game::StartTitleScreen");
  StartTitleScreen();
}

// Loads the documents again but has no step that rebuilds objectDefs or reruns
// PolyMaterials::InitOnce, which took their data during InitOnce.
void Game::Reload() { Game_Data_Manager::Load({}); }

void Game::StartTitleScreen() {
  gameState = gameState_UI;
  // main is null until InitOnce has run; the stage is then left alone, but the page change still
  // starts.
  if (main) main->ClearStage();
  BasePage_Manger::StartTransition(skipUI ? "gamescreen" : "preparingscreen");
}

// Puts the career back to its beginning in memory: first the tracks, then statistics, cars,
// achievements and the other managers, and the money and score at the end. The tracks must be
// loaded and the managers initialised beforehand, as InitOnce and InitGame arrange.
void Game::ResetEverything() {
  Utils::trace("Reset everything");
  Levels::ClearAll();
  // Opens the first track so that a new career has a race to enter. This follows ClearAll so that
  // the clearing cannot undo the three flags.
  if (Level* first = Levels::GetLevel(0)) {
    first->available = true;
    first->locked = false;
    first->newlyAvailable = true;
  }
  Levels::currentIndex = 0;
  Stats::ResetStats();
  CarData::ResetEverything();
  CalculateScore();
  Achievements::ClearAll();
  GameVars::ResetEverything();
  HintPopups::ResetEverything();
  LevelItemInfos::ResetEverything();
  // Set after the managers' resets, so the opening balance is this one whatever they did to cash:
  // 0 with lotsOfCash off, 1000000 with it on.
  cash = lotsOfCash ? 1000000 : 0;
  currentScore = 0;
}

}  // namespace torvane
