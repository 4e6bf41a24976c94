#include "career/SaveData.h"

#include <optional>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfos.h"
#include "career/Stats.h"
#include "pages/Achievements.h"
#include "platform/store/LocalStore.h"
#include "race/Game.h"

namespace torvane {

int32_t SaveData::saveCount = 0;

void SaveData::Load() {
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(slotName);
  if (!slot) return;
  if (slot->Size() == 0) {
    slot->Close();
    return;
  }
  GameVars::FromSharedObject(slot->Get("gamevars"));
  Achievements::FromSharedObject(slot->Get("achievements"));
  Stats::FromSharedObject(slot->Get("stats"));
  CarData::FromSharedObject(slot->Get("cardata"));
  LevelItemInfos::FromSharedObject(slot->Get("LevelItemInfos"));
  Game_Torvane::FromSharedObject(slot->Get("racerProfiles"));
  Game::cash = slot->Get("cash") ? slot->Get("cash")->AsInt(0) : 0;
  Game::currentScore = slot->Get("score") ? slot->Get("score")->AsInt(0) : 0;
  slot->Close();
}

bool SaveData::Save() {
  ++saveCount;
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(slotName);
  if (!slot) return false;
  slot->Clear();
  slot->Set("gamevars", GameVars::ToSharedObject());
  slot->Set("achievements", Achievements::ToSharedObject());
  slot->Set("stats", Stats::ToSharedObject());
  slot->Set("cardata", CarData::ToSharedObject());
  slot->Set("LevelItemInfos", LevelItemInfos::ToSharedObject());
  slot->Set("racerProfiles", Game_Torvane::ToSharedObject());
  slot->Set("cash", Game::cash);
  slot->Set("score", Game::currentScore);
  return slot->Close();
}

bool SaveData::Exists() {
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(slotName);
  return slot && slot->Size() > 0;
}

}  // namespace torvane
