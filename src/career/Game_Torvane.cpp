/*
 * Keeps the field of a race in three lists of car pointers: racerList is filled at set-up,
 * currentPositions is sorted from it by distance run, and finalPositions is a copy taken on a
 * freeze. The rubber-band offset, the player's place and the championship points are read from
 * these lists. Points reach a profile through a car's racerID, an index into racerProfiles, so
 * InitRacerProfiles has to run before points are stored or a save is loaded. The bend marks are a
 * separate queue, built from the road layout and consumed by a single forward index.
 */
#include "career/Game_Torvane.h"

#include <algorithm>
#include <string>

#include "career/GameVars.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "pages/HudController.h"
#include "platform/base/DebugLog.h"
#include "race/Game.h"
#include "road/Level.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadLayout.h"

namespace torvane {

namespace {

// Room for the largest field without growing in a race.
constexpr size_t kListRoom = 128;
constexpr int32_t kTracks = 20;

}  // namespace

std::vector<GameObj*> Game_Torvane::racerList;
std::vector<GameObj*> Game_Torvane::currentPositions;
std::vector<GameObj*> Game_Torvane::finalPositions;
double Game_Torvane::rubberBandAISpeedOffset = 0;
std::vector<RacerProfile> Game_Torvane::racerProfiles;
std::vector<RacerLevelTime> Game_Torvane::racerLevelTimes;
std::optional<std::vector<BendArrowMark>> Game_Torvane::bendArrowPositions;
int32_t Game_Torvane::bendArrowNext = 0;

void Game_Torvane::InitRacerProfiles() {
  racerProfiles.clear();
  racerProfiles.reserve(numProfiles);
  racerProfiles.emplace_back("PLAYER", 0).isPlayer = true;
  // Counting from 2 gives "PLAYER2" at index 1 and "PLAYER40" at index 39, 40 profiles with the
  // player's.
  for (int32_t i = 2; i <= numProfiles; ++i) racerProfiles.emplace_back("PLAYER" + std::to_string(i), 0);
  racerLevelTimes.clear();
  racerLevelTimes.reserve(static_cast<size_t>(kTracks * numProfiles));
  for (int32_t level = 0; level < kTracks; ++level) {
    for (int32_t racer = 0; racer < numProfiles; ++racer) {
      // Rows run level by level, so a racer's entry sits at level * 40 + racer: level 2, racer 5
      // is entry 85 of 800.
      racerLevelTimes.push_back({racer, level, Utils::RandBetweenInt(10000, 20000)});
    }
  }
  racerList.reserve(kListRoom);
  currentPositions.reserve(kListRoom);
  finalPositions.reserve(kListRoom);
}

// Leaves finalPositions alone; only a freeze replaces that order.
void Game_Torvane::ResetRacerList() {
  racerList.clear();
  currentPositions.clear();
}

void Game_Torvane::AddToRacerList(GameObj* car) {
  // Null is dropped here because the loops over the lists dereference each entry unchecked.
  if (car) racerList.push_back(car);
}

void Game_Torvane::CalculateRacePositions(bool freeze) {
  currentPositions.assign(racerList.begin(), racerList.end());
  // Insertion sort: stable and, unlike std::stable_sort, without a buffer;
  // from one tick to the next the order is nearly sorted already.
  for (size_t i = 1; i < currentPositions.size(); ++i) {
    GameObj* go = currentPositions[i];
    size_t j = i;
    // The strict comparison stops at an equal distance, which keeps ties in list order: zpos 5, 9,
    // 9 becomes second car, third car, first car.
    for (; j > 0 && currentPositions[j - 1]->zpos < go->zpos; --j)
      currentPositions[j] = currentPositions[j - 1];
    currentPositions[j] = go;
  }
  if (freeze) finalPositions.clear();
  for (size_t i = 0; i < currentPositions.size(); ++i) {
    GameObj* go = currentPositions[i];
    go->racePosition = static_cast<int32_t>(i);
    if (freeze) {
      go->finalRacePosition = static_cast<int32_t>(i);
      // The race clock at the moment of the freeze, so each car in the list gets the same time.
      go->finalRaceTime = GameVars::raceTimer;
      finalPositions.push_back(go);
    }
  }
}

void Game_Torvane::UpdatePlayerRacePositionStuff() {
  const GameObj* player = Game::goPlayer;
  // Start values beyond any expected distance; with an empty list they stay crossed, and the test
  // below then takes the early way out.
  double lowest = 999999999, highest = -999999999;
  for (const GameObj* go : racerList) {
    lowest = std::min(lowest, go->zpos);
    highest = std::max(highest, go->zpos);
  }
  // A lone car, a field standing level or no player car: no easing off.
  if (!player || !(highest > lowest)) {
    rubberBandAISpeedOffset = 1;
    return;
  }
  // With the rearmost car at 100, the foremost at 300 and the player at 150 this gives 0.25. The
  // clamp matters if goPlayer is not itself in racerList.
  rubberBandAISpeedOffset = std::clamp((player->zpos - lowest) / (highest - lowest), 0.0, 1.0);
}

namespace {

int32_t PlayerIndex(const std::vector<GameObj*>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->colFlag_isPlayer) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace

int32_t Game_Torvane::GetFinalPlayerPosition() { return PlayerIndex(finalPositions); }

int32_t Game_Torvane::GetCurrentPlayerPosition() { return PlayerIndex(currentPositions); }

// The pointer goes into the racerProfiles vector, so it is invalid once InitRacerProfiles rebuilds
// it.
RacerProfile* Game_Torvane::GetPlayerProfile() {
  for (RacerProfile& p : racerProfiles) {
    if (p.isPlayer) return &p;
  }
  return nullptr;
}

// Reads the frozen order, so CalculateRacePositions(true) must have run for this race first.
void Game_Torvane::StoreChampionshipRaceResults(int32_t round) {
  if (round < 0 || round >= numRounds) {
    plat::DebugLog::Write("Game_Torvane: no championship round " + std::to_string(round) +
                          ", no points kept");
    return;
  }
  int32_t points = 100;
  for (const GameObj* go : finalPositions) {
    if (go->racerID < 0 || go->racerID >= static_cast<int32_t>(racerProfiles.size())) {
      plat::DebugLog::Write("Game_Torvane: no racer profile " + std::to_string(go->racerID) +
                            ", its points skipped");
    } else {
      racerProfiles[static_cast<size_t>(go->racerID)].SetChampionshipScore(round, points);
    }
    // Lowered for a skipped car too, so points follow the place: third still gets 96 when second
    // has no profile.
    points -= 2;
  }
}

int32_t Game_Torvane::BendArrowFrame(double c) {
  if (!(c <= -2 || c >= 2)) return 0;  // gentle bends, and no number
  if (c <= -5) return 3;
  if (c <= -3) return 2;
  // The first test has already removed everything between -2 and 2, so the order of the tests sets
  // the bands: -4 gives 2, -2 gives 1, 2 gives 4 and 4 gives 5.
  if (c <= -2) return 1;
  if (c < 3) return 4;
  if (c < 5) return 5;
  return 6;
}

void Game_Torvane::InitBendArrows() {
  bendArrowNext = 0;
  // Replaces any old marks with an empty list, so the early return below leaves a list that is
  // present but has no marks.
  bendArrowPositions.emplace();
  Level* level = Levels::GetCurrent();
  if (!level || !level->roadLayout) return;
  const int32_t lap = Game::road ? Game::road->GetLapLength() : 0;
  const auto& blocks = level->roadLayout->GetBlocks();
  for (int32_t n = 0; n < kBendArrowLaps; ++n) {
    for (const auto& block : blocks) {
      if (!block || !block->active || block->type != "bend") continue;
      const int32_t frame = BendArrowFrame(block->objParameters.GetValueNumber("bend_curve"));
      if (frame == 0) continue;
      // A bend at z0 1000 on a lap of 4000 gets its third mark (n = 2) at 1000 + 8000 - 300 =
      // 8700.
      bendArrowPositions->push_back({frame, block->z0 + lap * n - kBendArrowLead});
    }
  }
}

void Game_Torvane::UpdateBendArrows() {
  HudController* hud = Game::hudController.get();
  if (hud) hud->UpdateBendArrow();
  if (!bendArrowPositions || bendArrowNext >= static_cast<int32_t>(bendArrowPositions->size())) return;
  if (!Game::goPlayer) return;
  const BendArrowMark& mark = (*bendArrowPositions)[bendArrowNext];
  // Only the next mark is tested, so one lying further on holds back those after it, and marks
  // passed together show on successive ticks.
  if (Game::goPlayer->zpos < mark.position) return;
  if (hud) hud->SetBendArrow(mark.frame);
  ++bendArrowNext;
}

void Game_Torvane::ResetAllCarsTouched() {
  for (GameObj* go : racerList) {
    if (!go->colFlag_isPlayer) go->touchedPlayer = false;
  }
}

bool Game_Torvane::AreAllCarsTouched() {
  // The player counts as touched, so a list that is empty or holds only the player gives true.
  return std::all_of(racerList.begin(), racerList.end(),
                     [](const GameObj* go) { return go->colFlag_isPlayer || go->touchedPlayer; });
}

plat::StoreValue Game_Torvane::ToSharedObject() {
  plat::StoreValue::Array profiles;
  for (const RacerProfile& p : racerProfiles) {
    plat::StoreValue::Array rounds;
    // Only the round results are saved, by profile position; names and the lap-record table are
    // not.
    for (int32_t v : p.championshipResults) rounds.emplace_back(v);
    profiles.emplace_back(std::move(rounds));
  }
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("profiles", std::move(profiles));
  return o;
}

void Game_Torvane::FromSharedObject(const plat::StoreValue* o) {
  const plat::StoreValue* p = o ? o->Get("profiles") : nullptr;
  const plat::StoreValue::Array* arr = p ? p->AsArray() : nullptr;
  if (!arr) return;
  // Stops at the shorter of the two lists, here and for the rounds, so a shorter save leaves the
  // remaining results as they were and surplus entries are ignored.
  for (size_t i = 0; i < racerProfiles.size() && i < arr->size(); ++i) {
    const plat::StoreValue::Array* rounds = (*arr)[i].AsArray();
    if (!rounds) continue;
    auto& results = racerProfiles[i].championshipResults;
    for (size_t r = 0; r < results.size() && r < rounds->size(); ++r) {
      results[r] = (*rounds)[r].AsInt(results[r]);
    }
  }
}

}  // namespace torvane
