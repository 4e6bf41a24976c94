/*
 * Keeps the game-wide state in statics with three lifetimes: career settings, counters of one
 * race, and the start procedures. ResetEverything begins a career and the save pair stores part of
 * it, while InitForLevel clears the race counters and leaves the start flags alone. The two starts
 * run on separate timers: the rolling start counts down and the standing start counts up.
 * Beginning a standing start ends a rolling one, but not the other way round. The sponsor and
 * paint lookups fall back to their first entry, so callers always get a usable result.
 */
#include "career/GameVars.h"

#include "frame/Defs.h"
#include "pages/HudController.h"
#include "platform/base/DebugLog.h"
#include "race/Game.h"

namespace torvane {

LevelItemInfoPart* GameVars::currentLevelItemInfoPart = nullptr;
LevelItemInfo* GameVars::currentLevelItemInfo = nullptr;

int32_t GameVars::levelPlayTime = 0;
int32_t GameVars::levelCash = 0;
bool GameVars::showPassedAward = false;
int32_t GameVars::raceTotalTimer = 0;
int32_t GameVars::raceTimer = 0;
int32_t GameVars::raceTimerMode = 0;
bool GameVars::playerFinishedRace = false;
bool GameVars::playerFailedRace = false;
double GameVars::playerFinalZ = 0;
bool GameVars::raceStartFlag = true;
int32_t GameVars::checkpointTimer = 300;
double GameVars::playerRot = 0;
double GameVars::playeryRot = 0;
int32_t GameVars::cars_overtaken = 0, GameVars::cars_lapped = 0, GameVars::cars_spunoff = 0;
int32_t GameVars::MyRoadBlockshit = 0;
int32_t GameVars::numGatesSuccess = 0, GameVars::numGatesFail = 0;
int32_t GameVars::coinsCollected = 0, GameVars::fruitCollected = 0;
int32_t GameVars::numRacersActive = 0;

int32_t GameVars::numLaps = 0;
double GameVars::StartCheckpointZ = 0;
double GameVars::FinalCheckpointZ = 0;
int32_t GameVars::pitlaneStartZ = 0, GameVars::pitlaneEndZ = 0, GameVars::pitlaneX = 0;

int32_t GameVars::currentMonth = 0;
int32_t GameVars::selectedCar = 0;
int32_t GameVars::gameMode = 0;
int32_t GameVars::trial_difficulty = 0;
std::vector<CarSponsor> GameVars::carSponsors;
std::string GameVars::playerName = "Player";
bool GameVars::levelSelectFirstTime = true, GameVars::championshipFirstTime = true;
std::array<double, 3> GameVars::levels0{0.2, 0.2, 0.2}, GameVars::levels1{0.2, 0.2, 0.2},
    GameVars::levels2{0.2, 0.2, 0.2};
std::array<int32_t, 3> GameVars::upgradeLevels{0, 0, 0};
std::array<bool, 3> GameVars::SeasonsAvailable{true, false, false};
std::array<int32_t, 3> GameVars::selectedColors{7, 7, 7};
double GameVars::player_roadpush = 46;
bool GameVars::bonusMode = false;

bool GameVars::doingRollingStart = false;
bool GameVars::doingRollingStartFinal = false;
int32_t GameVars::rollingStartTimer = 0;
bool GameVars::doingNormalStart = false;
int32_t GameVars::normalStartTimer = 0;

namespace {

// The row number is the paint colour's index, which is also what records and saves hold, so
// reordering rows would repaint saved cars.
constexpr std::array<std::array<int32_t, 3>, GameVars::numPaintColors> kPaintColors{{
    {255, 102, 0},
    {182, 48, 48},
    {241, 20, 20},
    {249, 176, 6},
    {248, 230, 7},
    {53, 202, 202},
    {130, 169, 227},
    {65, 83, 250},
    {162, 71, 243},
    {227, 74, 240},
    {179, 218, 97},
    {97, 221, 94},
    {65, 139, 91},
    {188, 188, 188},
    {131, 131, 131},
    {220, 220, 220},
}};

}  // namespace

void GameVars::ResetEverything() {
  bonusMode = false;
  currentMonth = 0;
  levelSelectFirstTime = championshipFirstTime = true;
  // Cleared first, or a second reset would append another seven entries behind the old ones.
  carSponsors.clear();
  carSponsors.push_back({"none", 1});
  // The position in the list is the sponsor level, which works because "none" was pushed first.
  // Level 3 lands at index 3 with multiplier 1.0 + 3 = 4.
  for (int i = 1; i <= 6; ++i) carSponsors.push_back({"sponsor " + std::to_string(i), 1.0 + i});
  gameMode = 0;
  selectedCar = 0;
  player_roadpush = 46;
  upgradeLevels = {0, 0, 0};
  selectedColors = {7, 7, 7};
  // Each season's three levels start at its first step (0.4) less the
  // average modifier (0.2).
  levels0 = levels1 = levels2 = {0.2, 0.2, 0.2};
  SeasonsAvailable = {true, false, false};
  playerName = "Player";
}

// Lap count, checkpoint distances and pit lane values are not touched here; they belong to whoever
// sets up the race.
void GameVars::InitForLevel() {
  levelPlayTime = 0;
  levelCash = 0;
  showPassedAward = false;
  raceTotalTimer = 0;
  raceTimer = 0;
  raceTimerMode = 0;
  playerFinishedRace = false;
  playerFailedRace = false;
  playerFinalZ = 0;
  raceStartFlag = true;
  checkpointTimer = 300;
  playerRot = 0;
  playeryRot = 0;
  cars_overtaken = cars_lapped = cars_spunoff = 0;
  MyRoadBlockshit = 0;
  numGatesSuccess = numGatesFail = 0;
  coinsCollected = fruitCollected = 0;
  numRacersActive = 0;
}

void GameVars::UpdateNormalStart() {
  if (!doingNormalStart) return;
  // At 30 ticks a second the limit is 60, so the 60th call after InitNormalStart ends the start.
  // The count then stays at 60 until InitNormalStart or EndNormalStart zeroes it.
  if (++normalStartTimer >= static_cast<int32_t>(Defs::fps * 2)) doingNormalStart = false;
}

void GameVars::UpdateRollingStart() {
  // The timer has to fall below 0, so a count of 60 lasts 60 calls and the 61st clears it. Calling
  // this with no rolling start is harmless: 0 becomes -1 and is set back to 0.
  if (--rollingStartTimer < 0) ClearRollingStart();
}

void GameVars::InitRollingStart() {
  // Done even when the intro is off, so that no flag or timer from an earlier rolling start
  // survives.
  ClearRollingStart();
  if (Game::doRaceIntro) {
    // About 28 hours of ticks, so in practice this phase ends through another call, such as
    // InitRollingStartFinal, and not by running out. At 30 ticks a second the product is
    // 2,999,970, well inside int32_t.
    rollingStartTimer = static_cast<int32_t>(Defs::fps * 99999);
    doingRollingStart = true;
  }
}

void GameVars::ClearRollingStart() {
  doingRollingStart = false;
  doingRollingStartFinal = false;
  rollingStartTimer = 0;
}

void GameVars::InitNormalStart() {
  doingNormalStart = true;
  normalStartTimer = 0;
  // Only the flags are dropped; rollingStartTimer keeps its value, which InitRollingStart or
  // InitRollingStartFinal overwrites before it matters again.
  doingRollingStart = false;
  doingRollingStartFinal = false;
  // Without a HUD the lights are skipped, but the start is still timed.
  if (Game::hudController) Game::hudController->StartStartLights();
}

void GameVars::EndNormalStart() {
  doingNormalStart = false;
  normalStartTimer = 0;
}

void GameVars::InitRollingStartFinal() {
  // Replaces the long first-phase count with two seconds. doingRollingStart is not set here, so
  // InitRollingStart must have run before for both flags to be true.
  rollingStartTimer = static_cast<int32_t>(Defs::fps * 2);
  doingRollingStartFinal = true;
}

const CarSponsor& GameVars::GetCarSponsor(int32_t level) {
  // Static, so the returned reference stays valid even when the table is empty. A reference into
  // carSponsors lasts only until ResetEverything rebuilds the list.
  static const CarSponsor none{"none", 1};
  if (level < 0 || level >= static_cast<int32_t>(carSponsors.size())) {
    plat::DebugLog::Write("GameVars: no car sponsor " + std::to_string(level) + ", sponsor 0 used");
    return carSponsors.empty() ? none : carSponsors[0];
  }
  return carSponsors[static_cast<size_t>(level)];
}

std::array<int32_t, 3> GameVars::GetColorRGBArrayByIndex(int32_t index) {
  if (index < 0 || index >= numPaintColors) {
    plat::DebugLog::Write("GameVars: no paint colour " + std::to_string(index) + ", colour 0 used");
    // Execution continues with the corrected index, so the lookup below stays in range.
    index = 0;
  }
  return kPaintColors[static_cast<size_t>(index)];
}

// Places count from 0, so the winner is place 0: place 4 still gives 2, and place 5 drops to 1. A
// negative place matches no range and gives 0.
int32_t GameVars::GetMedalFromPlace(int32_t place) {
  if (place == 0) return 3;
  if (place >= 1 && place <= 4) return 2;
  if (place >= 5 && place <= 14) return 1;
  return 0;
}

namespace {

template <class T, size_t N>
plat::StoreValue ToArray(const std::array<T, N>& a) {
  plat::StoreValue::Array out;
  for (const T& v : a) out.emplace_back(v);
  return out;
}

// Lays saved entries over the current ones. A missing key or a value that is not an array changes
// nothing; a shorter array fills only the front, so two saved entries leave a[2] as it was, and
// surplus entries are ignored. The overloads differ in the reader they call, since each element
// type needs its own.
template <size_t N>
void FromArray(const plat::StoreValue* v, std::array<double, N>& a) {
  const plat::StoreValue::Array* arr = v ? v->AsArray() : nullptr;
  if (!arr) return;
  for (size_t i = 0; i < N && i < arr->size(); ++i) a[i] = (*arr)[i].AsNumber(a[i]);
}

template <size_t N>
void FromArray(const plat::StoreValue* v, std::array<int32_t, N>& a) {
  const plat::StoreValue::Array* arr = v ? v->AsArray() : nullptr;
  if (!arr) return;
  for (size_t i = 0; i < N && i < arr->size(); ++i) a[i] = (*arr)[i].AsInt(a[i]);
}

template <size_t N>
void FromArray(const plat::StoreValue* v, std::array<bool, N>& a) {
  const plat::StoreValue::Array* arr = v ? v->AsArray() : nullptr;
  if (!arr) return;
  for (size_t i = 0; i < N && i < arr->size(); ++i) a[i] = (*arr)[i].AsBool(a[i]);
}

}  // namespace

// selectedCar, gameMode and the tuning values are left out, so they are not carried over by a
// save. The key strings must match those in FromSharedObject exactly.
plat::StoreValue GameVars::ToSharedObject() {
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("currentMonth", currentMonth);
  o.Set("levels0", ToArray(levels0));
  o.Set("levels1", ToArray(levels1));
  o.Set("levels2", ToArray(levels2));
  o.Set("upgradeLevels", ToArray(upgradeLevels));
  o.Set("SeasonsAvailable", ToArray(SeasonsAvailable));
  o.Set("selectedColors", ToArray(selectedColors));
  o.Set("playerName", playerName);
  o.Set("levelSelectFirstTime", levelSelectFirstTime);
  o.Set("championshipFirstTime", championshipFirstTime);
  return o;
}

// Each key is read on its own, unlike the all-or-nothing load in CarData, so an object lacking
// some keys leaves those settings at their current values. Run ResetEverything first if they
// should be a new career's defaults.
void GameVars::FromSharedObject(const plat::StoreValue* o) {
  if (!o || !o->IsObject()) return;
  if (const plat::StoreValue* v = o->Get("currentMonth")) currentMonth = v->AsInt(currentMonth);
  FromArray(o->Get("levels0"), levels0);
  FromArray(o->Get("levels1"), levels1);
  FromArray(o->Get("levels2"), levels2);
  FromArray(o->Get("upgradeLevels"), upgradeLevels);
  FromArray(o->Get("SeasonsAvailable"), SeasonsAvailable);
  FromArray(o->Get("selectedColors"), selectedColors);
  if (const plat::StoreValue* v = o->Get("playerName")) playerName = v->AsText(playerName);
  // The fallback here and on the next key is true, the new-career value, and not the current
  // setting.
  if (const plat::StoreValue* v = o->Get("levelSelectFirstTime")) levelSelectFirstTime = v->AsBool(true);
  if (const plat::StoreValue* v = o->Get("championshipFirstTime")) championshipFirstTime = v->AsBool(true);
}

}  // namespace torvane
