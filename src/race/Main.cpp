/*
 * Takes the game through start-up and then runs it frame by frame. The constructor registers a
 * listener; once Launch makes the object the stage's root, added_to_stage, start_game and
 * start_game2 follow one another, the last two as callbacks handed to GraphicObjects::InitOnce and
 * Game_Data_Manager::Load. MainLoop is registered at the very end, so no frame reaches Game
 * through it before Game::InitOnce has returned. Each frame then updates the game and draws it
 * into screenBD.
 */
#include "race/Main.h"

#include <string>

#include "frame/Defs.h"
#include "frame/Game_Data_Manager.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "items/Particles.h"
#include "pages/BasePage_Manger.h"
#include "pages/PauseMenu.h"
#include "platform/audio/SoundDevice.h"
#include "platform/base/DebugLog.h"
#include "platform/base/Heap.h"
#include "platform/display/Stage.h"
#include "platform/host/Clock.h"
#include "platform/host/Host.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/CrossPromotion.h"
#include "platform/store/Settings.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "race/RaceAhead.h"
#include "race/StartupSteps.h"
#include "sound/Audio.h"

namespace torvane {

Main* Main::theRoot = nullptr;
plat::Host* Main::theStage = nullptr;
bool Main::left1 = false;
bool Main::right1 = false;
bool Main::speed1 = false;
bool Main::up1 = false;
bool Main::down1 = false;

Main::Main() {
  // The window host stretches the 800 x 480 stage to the window, top-left
  // aligned, width and height independently.
  addedListener_ = on(plat::EventType::AddedToStage, [this](plat::Event&) { added_to_stage(); });
  log("Main");
  StartupSteps::Mark("CrossPromotion::Start");
  plat::CrossPromotion::Start(plat::Settings::GetInt(plat::Settings::kCrossPromoGameId));
}

std::shared_ptr<Main> Main::Launch(plat::Host& host) {
  plat::Heap::MapBigBlocksApart();
  plat::Stage::Connect(host);
  auto m = std::make_shared<Main>();
  plat::Stage::SetRoot(m);
  return m;
}

Main::~Main() {
  // The test keeps an older Main that is destroyed late from wiping the pointer to a newer one.
  if (theRoot == this) theRoot = nullptr;
}

void Main::added_to_stage() {
  // Removed first, so that adding the root to a stage again does not repeat the start-up.
  off(addedListener_);
  stop();
  if (plat::AnalyticsService::IsSupported()) {
    StartupSteps::Mark("Analytics screen view");
    plat::AnalyticsService::Shared()
        .GetTracker(plat::Settings::Get(plat::Settings::kAnalyticsAccount))
        .TrackScreenView("torvane_android");
  }
  init_api();
  // Set before GraphicObjects::InitOnce, so that start_game and the steps after it find both
  // pointers in place.
  theRoot = this;
  theStage = plat::Host::Current();
  // Low render quality: the host's rasteriser draws without smoothing.
  StartupSteps::Mark("GraphicObjects::InitOnce");
  GraphicObjects::InitOnce([this] { start_game(); });
  if (theStage) {
    theStage->onActivation = [this](bool active) {
      if (active) {
        handleactivate();
      } else {
        handleDeactivate();
      }
    };
  }
}

void Main::start_game() {
  StartupSteps::Mark("Audio::InitOnce");
  Audio::InitOnce();
  StartupSteps::Mark("PauseMenu::InitOnce");
  PauseMenu::InitOnce();
  StartupSteps::Mark("Particles::InitOnce");
  Particles::InitOnce(Defs::maxParticles);
  StartupSteps::Mark("GameObjects::InitOnce");
  GameObjects::InitOnce(Defs::maxGameObjects);
  StartupSteps::Mark("BasePage_Manger::InitOnce");
  BasePage_Manger::InitOnce();
  StartupSteps::Mark("Main::InitDrawScreen");
  InitDrawScreen();
  StartupSteps::Mark("Game_Data_Manager::Load");
  // Copied before Load so that the flag is in place while the data is read.
  Game_Data_Manager::onlyFinalLevels = Game::onlyFinalLevels;
  Game_Data_Manager::Load([this] { start_game2(); });
}

void Main::start_game2() {
  StartupSteps::Mark("Main::ClearStage");
  // Clears before Game::InitOnce, since anything that step adds to the stage would be removed
  // otherwise.
  ClearStage();
  StartupSteps::Mark("Game::InitOnce");
  Game::InitOnce(*this);
  StartupSteps::Mark("MainLoop registered");
  frameListener_ = on(plat::EventType::EnterFrame, [this](plat::Event&) { MainLoop(); });
}

void Main::InitDrawScreen() {
  screenBD = std::make_shared<plat::Bitmap>(Defs::displayarea_w, Defs::displayarea_h, false, 0xFF000000);
  screenB = std::make_shared<plat::BitmapNode>(screenBD);
}

void Main::ClearStage() {
  while (count() > 0) removeAt(count() - 1);
}

void Main::MainLoop() {
  Audio::UpdateOncePerFrame();
  RunLevel();
  RaceAhead::Step();
}

void Main::RunLevel() {
  const double t0 = plat::Clock::NowMs();
  Game::UpdateGameplay();
  if (screenBD) Render(*screenBD);
  secondCounter = 0;
  timeForUpdate = plat::Clock::NowMs() - t0;
}

void Main::Render(plat::Bitmap& bd) {
  x = 0;
  y = 0;
  Game::Render(bd);
}

void Main::handleDeactivate() {
  log("888deactiva=" + std::to_string(currentFrame()));
  plat::SoundDevice::SetGlobal({0, 0});
}

void Main::handleactivate() {
  log("999activa" + std::to_string(currentFrame()));
  // Sets full volume outright; whatever was in force before handleDeactivate is not remembered.
  plat::SoundDevice::SetGlobal({1, 0});
}

void Main::calcFrameTime() {
  const double now = plat::Clock::NowMs();
  double prev = currentTime;
  // A clock that ran backwards is treated as a 100 ms frame: with now 5000 and prev 5200, prev
  // becomes 4900.
  if (now < prev) prev = now - 100;
  double elapsed = now - prev;
  if (elapsed > 1000) elapsed = 1000;
  currentTime = now;
  timeForFrame = elapsed;
  // A value of 1 means a frame at 30 per second: 50 ms gives 1.5, and the 1000 ms cap limits it to
  // 30.
  ftime = elapsed / (1000.0 / 30.0);
  ++framecounter;
  secondCounter += elapsed;
  if (secondCounter > 1000) {
    // Counted from zero, frames of 25 ms pass 1000 on the 41st, at 1025 ms, and 41 / 1025 * 1000
    // gives 40.
    fps = framecounter / secondCounter * 1000;
    framecounter = 0;
    secondCounter = 0;
  }
}

void Main::DisplayStageNames() {
  for (int i = count() - 1; i >= 0; --i) {
    if (at(i)) Utils::trace(at(i)->name);
  }
}

void Main::log(std::string_view text) { plat::DebugLog::Write("Main: " + std::string(text)); }

}  // namespace torvane
