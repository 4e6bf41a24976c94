#include "career/Game_Torvane.h"

#include <algorithm>

#include "career/GameVars.h"
#include "objects/GameObj.h"

namespace torvane {

std::vector<GameObj*> Game_Torvane::racerList;
double Game_Torvane::rubberBandOffset = 0;
std::vector<std::array<int32_t, Game_Torvane::numRounds>> Game_Torvane::racerProfiles;
std::vector<GameObj*> Game_Torvane::order;

void Game_Torvane::InitRacerProfiles() {
  std::array<int32_t, numRounds> none;
  none.fill(-1);
  racerProfiles.assign(numProfiles, none);
  racerList.reserve(128);
  order.reserve(128);
}

void Game_Torvane::AddToRacerList(GameObj* car) {
  // Stand-in: a plain append.
  racerList.push_back(car);
}

void Game_Torvane::CalculateRacePositions(bool final) {
  order.assign(racerList.begin(), racerList.end());
  order.erase(std::remove(order.begin(), order.end(), nullptr), order.end());
  // Insertion sort: stable and, unlike std::stable_sort, without a buffer.
  for (size_t i = 1; i < order.size(); ++i) {
    GameObj* go = order[i];
    size_t j = i;
    for (; j > 0 && order[j - 1]->zpos < go->zpos; --j) order[j] = order[j - 1];
    order[j] = go;
  }
  for (size_t i = 0; i < order.size(); ++i) {
    order[i]->racePosition = static_cast<int32_t>(i);
    if (final) {
      order[i]->finalRacePosition = static_cast<int32_t>(i);
      order[i]->finalRaceTime = GameVars::raceTotalTimer;
    }
  }
}

void Game_Torvane::UpdatePlayerRacePositionStuff() {
  // Stand-in: the place is not shown.
}

void Game_Torvane::InitBendArrows() {
  // Stand-in: no arrows.
}

void Game_Torvane::ResetAllCarsTouched() {
  for (GameObj* go : racerList) {
    if (go) go->touchedPlayer = false;
  }
}

plat::StoreValue Game_Torvane::ToSharedObject() {
  plat::StoreValue::Array profiles;
  for (const auto& p : racerProfiles) {
    plat::StoreValue::Array rounds;
    for (int32_t v : p) rounds.emplace_back(v);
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
  for (size_t i = 0; i < racerProfiles.size() && i < arr->size(); ++i) {
    const plat::StoreValue::Array* rounds = (*arr)[i].AsArray();
    if (!rounds) continue;
    for (size_t r = 0; r < racerProfiles[i].size() && r < rounds->size(); ++r) {
      racerProfiles[i][r] = (*rounds)[r].AsInt(racerProfiles[i][r]);
    }
  }
}

}  // namespace torvane
