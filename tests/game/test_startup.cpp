/*
 * Launches the whole game once on a headless host and checks what start-up did, in what order, and
 * what the first frames change. A listener records each step by name and, at chosen steps, checks
 * that earlier work is already in place. The checks gather their complaints in a list instead of
 * using test assertions, because they run in a separate child process. That process hands its
 * verdict back as an exit code and prints the complaints to stderr.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "career/GameVars.h"
#include "frame/Defs.h"
#include "frame/Game_Data_Manager.h"
#include "frame/GraphicObjects.h"
#include "items/ObjectParameters.h"
#include "items/Particles.h"
#include "pages/BasePage_Manger.h"
#include "pages/HudController.h"
#include "platform/audio/SoundDevice.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/base/DebugLog.h"
#include "platform/display/Stage.h"
#include "platform/host/HeadlessHost.h"
#include "platform/services/CrossPromotion.h"
#include "platform/store/LocalStore.h"
#include "race/Camera.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "race/Main.h"
#include "race/StartupSteps.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "sound/Audio.h"
#include "test_page_fixture.h"

using namespace torvane;

namespace {

// The start-up order: the document class, then start_game, start_game2,
// the race controller's InitOnce and its InitGame.
const std::vector<std::string> kOrder = {
    "CrossPromotion::Start",    "Analytics screen view",
    "GraphicObjects::InitOnce", "Audio::InitOnce",
    "PauseMenu::InitOnce",      "Particles::InitOnce",
    "GameObjects::InitOnce",    "BasePage_Manger::InitOnce",
    "Main::InitDrawScreen",     "Game_Data_Manager::Load",
    "Main::ClearStage",         "Game::InitOnce",
    "HudController::InitOnce",  "Camera",
    "Vars::InitOnce",           "LevelItemInfos::InitOnce",
    "AI_EnemyWorks::InitOnce",  "Game_Torvane::InitRacerProfiles",
    "LevelDobjCache::InitOnce", "ObjectParameters::LoadObjectParams",
    "RoadData::InitOnce",       "PhysObjs::InitFromXml",
    "PolyMaterials::InitOnce",  "GameVars::InitOnce",
    "Stats::InitOnce",          "CarData::InitOnce",
    "Road::InitOnce",           "interstitialAds",
    "Levels::LoadAll",          "Achievements::InitOnce",
    "Particles::Reset",         "GameObjects::ClearAll",
    "HintPopups::InitOnce",     "Game::ResetEverything",
    "SaveData::Load",           "Audio::PlayMusic Sound_MenuBG",
    "Game::StartTitleScreen",   "MainLoop registered",
};

// Runs in a fresh process, so every holder starts as a launched game finds
// it; returns what went wrong.
std::vector<std::string> StartFreshAndCheck() {
  std::vector<std::string> problems;
  // Adds a message and carries on, so one run reports every failed check rather than just the
  // first.
  auto expect = [&](bool ok, std::string what) {
    if (!ok) problems.push_back(std::move(what));
  };
  char tmpl[] = "/tmp/torvane-startup-XXXXXX";
  if (!mkdtemp(tmpl)) return {"no temporary folder"};
  // The store folder, the offline sound device and the page fixture have to be in place before
  // Main::Launch, which runs all of start-up, including the loading of saved data.
  plat::LocalStore::SetFolder(tmpl);
  plat::SoundDevice::OpenOffline({});
  page_fixture::Install();

  std::vector<std::string> steps;
  // At some steps the work of the earlier ones must already be visible.
  StartupSteps::listener = [&](std::string_view step) {
    // Recorded before the checks below, so the list holds each reported step even when its check
    // fails.
    steps.emplace_back(step);
    const std::string at = std::string(step) + ": ";
    if (step == "Audio::InitOnce")
      expect(GraphicObjects::graphicobjs.size() >= 4, at + "the four fonts are built");
    // The step names mark moments in the order. Here the object pool and the page table must be
    // complete before the game data is loaded.
    if (step == "Game_Data_Manager::Load") {
      expect(GameObjects::numobjs == Defs::maxGameObjects, at + "the pool of 600 is made");
      expect(!BasePage_Manger::screenTemplates.empty(), at + "the page table is filled");
    }
    if (step == "Game::InitOnce")
      expect(Game_Data_Manager::xml.first_child(), at + "the object data is parsed");
    if (step == "RoadData::InitOnce")
      expect(ObjectParameters::Installed() != nullptr, at + "the registry is in use");
    if (step == "PhysObjs::InitFromXml")
      expect(!RoadData::roadSurfaces.empty(), at + "road definitions are read");
    // The road, camera and HUD controller come from earlier steps, so all three must exist by the
    // time the levels are loaded.
    if (step == "Levels::LoadAll")
      expect(Game::road && Game::camera && Game::hudController, at + "managers made");
    if (step == "SaveData::Load") expect(Game::cash == 0, at + "a career reset came first");
  };
  plat::HeadlessHost host;
  std::shared_ptr<Main> game = Main::Launch(host);
  // The listener refers to local variables of this function, so it is cleared once the launch is
  // over.
  StartupSteps::listener = nullptr;

  // Compares the complete lists, so a missing, extra, repeated or swapped step fails, and the
  // message prints the order that was seen.
  expect(steps == kOrder, "start-up order: " + ::testing::PrintToString(steps));

  // Nothing has ticked, yet the first page is made and started under its
  // wipe, and the music asked for.
  expect(host.ticks() == 0, "a tick ran during start-up");
  // During a wipe the incoming page is held in nextScreen, while CurrentName still reads empty.
  expect(BasePage_Manger::isInTransition && BasePage_Manger::nextScreen &&
             BasePage_Manger::nextScreen->templ->name == "preparingscreen",
         "the first page comes in by a wipe");
  expect(BasePage_Manger::CurrentName().empty(), "no page is current under the wipe");
  // Checked only when sound is allowed and the library has this track, so a build without the
  // audio still passes.
  if (Audio::soundAllowed && plat::SoundLibrary::Find("Sound_MenuBG")) {
    expect(Audio::GetActiveMusic() && Audio::GetActiveMusic()->name == "Sound_MenuBG", "menu music plays");
  }
  // The race music is decoded already: the first race's start would stall on it.
  const bool raceMusicDecoded = std::any_of(Audio::soundDefs.begin(), Audio::soundDefs.end(),
                                            [](const SoundEffectDef& d) { return d.name == "Sound_GameBG"; });
  // Passes if the track was decoded, or if the library has no such sound to decode.
  expect(raceMusicDecoded || !plat::SoundLibrary::Find("Sound_GameBG"), "the race music decoded at start-up");
  expect(plat::CrossPromotion::Started(), "cross-promotion started");
  expect(Main::theRoot == game.get() && plat::Stage::Root().get() == game.get(), "Main is the root");
  // The pixel value is alpha, red, green, blue: FF alpha with zero colour is opaque black. The
  // sample point is the middle of the bitmap, 400 of 800 across and 240 of 480 down.
  expect(game->screenBD && game->screenBD->width() == 800 && game->screenBD->height() == 480 &&
             !game->screenBD->transparent() && game->screenBD->getPixel32(400, 240) == 0xFF000000u,
         "an opaque black 800 x 480 screen bitmap");
  expect(!Levels::list.empty(), "the track list is read");

  // Before the first race: menus, paused, no player's car, no level state.
  expect(Game::gameState == Game::gameState_UI, "gameState_UI");
  expect(Game::pause, "paused");
  expect(Game::goPlayer == nullptr, "no player's car");
  expect(Game::levelState == 0, "no level state");

  // Frames before the first race only update sound; the loading page is
  // current on the wipe's last frame.
  host.runTicks(page_fixture::kWipeFrames - 1);
  expect(BasePage_Manger::CurrentName() == "preparingscreen",
         "first page: " + BasePage_Manger::CurrentName());
  // The ticks run are kWipeFrames - 1, so this also pins the wipe length at four.
  expect(host.ticks() == 3, "three ticks");
  expect(GameVars::levelPlayTime == 0, "no race time counted");
  // The same middle pixel as before the ticks, still black because no race has been rendered.
  expect(game->screenBD->getPixel32(400, 240) == 0xFF000000u, "nothing drawn");

  // The game is released while the sound device is still open; the device and the store folder go
  // afterwards.
  game.reset();
  plat::SoundDevice::Close();
  plat::LocalStore::SetFolder({});
  std::filesystem::remove_all(tmpl);
  return problems;
}

}  // namespace

TEST(Startup, RunsEveryInitialisationInTheFixedOrderAndOpensTheFirstPageBeforeTheFirstFrame) {
  // In this style the test binary is started again for the child, so state left by earlier tests
  // in this process cannot reach it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a re-executed, fresh process
  // The block runs in the child. It leaves through _Exit, which skips static destructors, so the
  // exit code depends on the list of problems alone: 0 when it is empty, 1 otherwise.
  EXPECT_EXIT(
      {
        const std::vector<std::string> problems = StartFreshAndCheck();
        for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        std::_Exit(problems.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
