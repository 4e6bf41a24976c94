#include "career/Game_Torvane.h"

#include <algorithm>

#include "career/GameVars.h"
#include "objects/GameObj.h"
#include "pages/HudController.h"
#include "race/Game.h"
#include "road/Level.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadLayout.h"

namespace torvane {

std::vector<GameObj*> Game_Torvane::racerList;
double Game_Torvane::rubberBandOffset = 0;
std::vector<std::array<int32_t, Game_Torvane::numRounds>> Game_Torvane::racerProfiles;
std::vector<GameObj*> Game_Torvane::order;
std::optional<std::vector<BendArrowMark>> Game_Torvane::bendArrowPositions;
int32_t Game_Torvane::bendArrowNext = 0;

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

int32_t Game_Torvane::BendArrowFrame(double c) {
  if (!(c <= -2 || c >= 2)) return 0;  // gentle bends, and no number
  if (c <= -5) return 3;
  if (c <= -3) return 2;
  if (c <= -2) return 1;
  if (c < 3) return 4;
  if (c < 5) return 5;
  return 6;
}

void Game_Torvane::InitBendArrows() {
  bendArrowNext = 0;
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
  if (Game::goPlayer->zpos < mark.position) return;
  if (hud) hud->SetBendArrow(mark.frame);
  ++bendArrowNext;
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
