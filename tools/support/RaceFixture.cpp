/*
 * Starts the whole game without a display and puts races into a known state through the static
 * members of Game, GameVars, Game_Torvane and Main. A HeadlessRun must exist first, since it sets
 * up the store, host and sound that the game is launched on. ResetRaceState then clears what an
 * earlier race left, a day is made or looked up, and StartDay hands it to Game::StartLevel.
 * LeavePlayerAlone works on the race started that way. As this state is static, only one race can
 * be under way at a time.
 */
#include "support/RaceFixture.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfo.h"
#include "career/LevelItemInfos.h"
#include "career/SaveData.h"
#include "frame/Utils.h"
#include "items/Particles.h"
#include "objects/GameObj.h"
#include "pages/Achievements.h"
#include "pages/PauseMenu.h"
#include "platform/audio/SoundDevice.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/LocalStore.h"
#include "race/Game.h"
#include "race/GameObjects.h"

namespace torvane::racefixture {

HeadlessRun::HeadlessRun(const char* folderPrefix) {
  // mkdtemp overwrites the six X's in place, so the template has to be a writable string that ends
  // in them.
  std::string tmpl = (std::filesystem::temp_directory_path() / folderPrefix).string() + "-XXXXXX";
  if (!::mkdtemp(tmpl.data())) std::abort();  // nothing can run without a store
  folder = tmpl;
  plat::LocalStore::SetFolder(folder);
  plat::UrlOpener::SetLogOnly(true);  // a headless run never starts a browser
  host = std::make_unique<plat::HeadlessHost>();
  // Opened under the host, which pumps it every tick: sounds play and end.
  plat::SoundDevice::OpenOffline({});
  game = Main::Launch(*host);
}

HeadlessRun::~HeadlessRun() {
  // The race stops while the game, sound and host still exist; the rest is undone in reverse order
  // of the constructor.
  if (Game::gameState == Game::gameState_Play) Game::StopLevel();
  game.reset();
  plat::SoundDevice::Close();
  host.reset();
  plat::UrlOpener::SetLogOnly(false);
  plat::LocalStore::SetFolder({});
  // With an error code, a failed removal leaves the folder behind instead of throwing out of the
  // destructor, which would end the process.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void ResetRaceState() {
  if (Game::gameState == Game::gameState_Play) Game::StopLevel();
  Game::ResetEverything();
  Game_Torvane::InitRacerProfiles();
  Game_Torvane::ResetRacerList();
  Game_Torvane::finalPositions.clear();
  Game_Torvane::rubberBandAISpeedOffset = 0;
  GameVars::doingNormalStart = false;
  GameVars::normalStartTimer = 0;
  GameVars::ClearRollingStart();
  GameVars::InitForLevel();
  GameVars::currentLevelItemInfo = nullptr;
  GameVars::currentLevelItemInfoPart = nullptr;
  GameObjects::ClearAll();
  Particles::Reset();
  Game::goPlayer = nullptr;
  Game::levelState = 0;
  Game::levelStateTimer = 0;
  Game::levelTimer = 0;
  Game::levelSuccessFlag = false;
  Game::bookingNotSaved.clear();
  SaveData::loadNotice.clear();
  SaveData::loadNoticeFile.clear();
  Game::pause = true;
  Game::zsortoffset = 0;
  if (PauseMenu::IsPaused()) PauseMenu::Unpause();
  Achievements::displayQueue.Clear();
  Main::left1 = Main::right1 = Main::speed1 = Main::up1 = Main::down1 = false;
}

LevelItemInfoPart& MakeDay(int32_t track, int32_t laps) {
  // The list holds the days through smart pointers, so don't use a reference from an earlier call
  // after this.
  LevelItemInfos::list.clear();
  LevelItemInfoPart& day = LevelItemInfos::AddGroup().AddDay(0, 0, track, LevelItemInfoType::type_RACE);
  day.levelIndex = track;
  day.numLaps = laps;
  day.Unlock();
  return day;
}

bool StartDay(LevelItemInfoPart& day, std::optional<uint64_t> seed) {
  // Only the address is kept, so the day must outlive its race.
  GameVars::currentLevelItemInfoPart = &day;
  GameVars::currentLevelItemInfo = day.parentEvent;
  // Tests for presence, not value: a seed of 0 still seeds.
  if (seed) Utils::SeedRandom(*seed);
  Game::StartLevel();
  return Game::gameState == Game::gameState_Play && Game::levelState == Game::levelState_Play;
}

LevelItemInfoPart* StartCalendarDay(int32_t month, int32_t day, std::optional<uint64_t> seed) {
  LevelItemInfoPart* found = LevelItemInfos::GetDayByDate(month, day);
  // StartDay's result is dropped, so a non-null return means the day exists, not that its race
  // runs.
  if (found) StartDay(*found, seed);
  return found;
}

LevelItemInfoPart* NthCalendarDay(int64_t n) {
  for (const auto& group : LevelItemInfos::list) {
    for (const auto& day : group->days) {
      // With groups of 3 and 4 days, n = 5 is down to 2 after the first group and reaches 0 on the
      // second group's second day. Zero or a negative n never matches and gives null.
      if (--n == 0) return day.get();
    }
  }
  return nullptr;
}

void LeavePlayerAlone() {
  GameObj* player = Game::goPlayer;
  if (!player) return;
  // Parked rather than freed: their slots stay taken, so objects made
  // later come after the player's car in the pool's update order.
  for (GameObj* go : Game_Torvane::racerList) {
    if (go == player) continue;
    go->Init(0);
    go->visible = false;
  }
  // Emptied only after the loop, which walks this same list.
  Game_Torvane::ResetRacerList();
  Game_Torvane::AddToRacerList(player);
  GameVars::ClearRollingStart();
  GameVars::EndNormalStart();
  GameVars::numRacersActive = 0;
  const GameObj* line = GameObjects::GetGameObjByName("checkpoint_start");
  // Both positions move together, so the jump leaves no difference between them; without the
  // marker the car goes to 0.
  player->zpos = player->oldzpos = line ? line->zpos : 0;
  player->xpos = 0;
  player->zvel = player->tozvel = 0;
  player->CheckLap();
}

}  // namespace torvane::racefixture
