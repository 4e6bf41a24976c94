/*
 * Moves the career between memory and one save slot, one key for each part of the state. Loading
 * checks each key and gives the accepted ones to their owners; saving empties the slot and writes
 * every part again. A refused key leaves its owner untouched, so a new career's state must be in
 * place before Load.
 */
#include "career/SaveData.h"

#include <cstdio>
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
std::vector<std::string> SaveData::refusedKeys;
std::string SaveData::copiedAsideTo;

namespace {

// Shared by Load and Save, so the message appears once per run however often they are called.
bool noStoreTold = false;

void NoStore() {
  if (noStoreTold) return;
  noStoreTold = true;
  std::fprintf(stderr, "torvane: no save folder is available; progress will not be kept\n");
}

// Call only with a key that CheckKey has accepted; cash and score read through v directly. A new
// key needs a line here and one in Save.
void Read(std::string_view key, const plat::StoreValue* v) {
  if (key == "gamevars") GameVars::FromSharedObject(v);
  if (key == "achievements") Achievements::FromSharedObject(v);
  if (key == "stats") Stats::FromSharedObject(v);
  if (key == "cardata") CarData::FromSharedObject(v);
  if (key == "LevelItemInfos") LevelItemInfos::FromSharedObject(v);
  if (key == "racerProfiles") Game_Torvane::FromSharedObject(v);
  if (key == "cash") Game::cash = v->AsInt(0);
  if (key == "score") Game::currentScore = v->AsInt(0);
}

}  // namespace

void SaveData::Load() {
  refusedKeys.clear();
  copiedAsideTo.clear();
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(slotName);
  if (!slot) {
    NoStore();
    return;
  }
  // An empty slot ends the load before the key checks, so nothing is refused or reported.
  if (slot->Size() == 0) {
    slot->Close();
    return;
  }
  std::string reasons;
  for (const char* key : keys) {
    const plat::StoreValue* v = slot->Get(key);
    // Each key is judged alone: one refused does not keep the others from loading.
    if (std::string why = CheckKey(key, v); !why.empty()) {
      refusedKeys.emplace_back(key);
      reasons += std::string(reasons.empty() ? "" : "; ") + "\"" + key + "\" " + why;
      continue;
    }
    Read(key, v);
  }
  if (!refusedKeys.empty()) {
    // The copy must be made now, because the next Save clears the slot and the refused values with
    // it.
    std::optional<std::string> copy = plat::LocalStore::CopyAside(*slot);
    if (copy) copiedAsideTo = *copy;
    plat::LocalStore::Report("Save slot \"" + std::string(slotName) + "\": left out " + reasons +
                             "; those keep a new career's state. " +
                             (copy ? "The slot was copied aside to " + *copy + "."
                                   : std::string("The slot could not be copied aside.")));
  }
  slot->Close();
}

bool SaveData::Save() {
  // Counts attempts, including those that find no store.
  ++saveCount;
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(slotName);
  if (!slot) {
    NoStore();
    return false;
  }
  slot->Clear();
  slot->Set("gamevars", GameVars::ToSharedObject());
  slot->Set("achievements", Achievements::ToSharedObject());
  slot->Set("stats", Stats::ToSharedObject());
  slot->Set("cardata", CarData::ToSharedObject());
  slot->Set("LevelItemInfos", LevelItemInfos::ToSharedObject());
  slot->Set("racerProfiles", Game_Torvane::ToSharedObject());
  slot->Set("cash", Game::cash);
  slot->Set("score", Game::currentScore);
  // The result of closing the slot is the result of the save.
  return slot->Close();
}

// A slot that opens but holds no keys counts as no save.
bool SaveData::Exists() {
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(slotName);
  return slot && slot->Size() > 0;
}

// Empties the slot only; the career in memory stays, and a later Save writes it back.
void SaveData::Clear() {
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(slotName);
  if (!slot) return;
  slot->Clear();
  slot->Close();
}

}  // namespace torvane
