/*
 * Moves the career between the static state of its holders and one slot of the local store. On the
 * way in, each key passes through ReadKey, which puts the holder's present value in place of what
 * it refuses, and Read hands the result to the holder. On the way out, Save rebuilds the whole
 * slot from the holders. The holders must therefore be reset before Load, or refused fields would
 * keep leftovers of an earlier career. The outcome stays in the static strings for other code to
 * show.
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
std::vector<SaveData::Refusal> SaveData::refused;
std::string SaveData::copiedAsideTo;
std::string SaveData::loadNotice;
std::string SaveData::loadNoticeFile;
std::string SaveData::lastFailure;

namespace {

// A message no more than this many refused fields long names the rest by
// their count.
constexpr size_t kFieldsNamed = 12;

// ClaimFolder, Load and Save can each find no store; this flag keeps the message to one line per
// run.
bool noStoreTold = false;

void NoStore() {
  if (noStoreTold) return;
  noStoreTold = true;
  std::fprintf(stderr, "torvane: no save folder is available; progress will not be kept\n");
}

// The keys differ, so at most one branch runs, and an unknown key changes nothing.
void Read(std::string_view key, const plat::StoreValue& v) {
  if (key == "gamevars") GameVars::FromSharedObject(&v);
  if (key == "achievements") Achievements::FromSharedObject(&v);
  if (key == "stats") Stats::FromSharedObject(&v);
  if (key == "cardata") CarData::FromSharedObject(&v);
  if (key == "LevelItemInfos") LevelItemInfos::FromSharedObject(&v);
  if (key == "racerProfiles") Game_Torvane::FromSharedObject(&v);
  if (key == "cash") Game::cash = v.AsInt(Game::cash);
  if (key == "score") Game::currentScore = v.AsInt(Game::currentScore);
}

// `"LevelItemInfos" days[5].result holds 3, not 0 to 2; "cash" is missing`.
std::string Named(const std::vector<SaveData::Refusal>& refused) {
  std::string out;
  for (size_t i = 0; i < refused.size() && i < kFieldsNamed; ++i) {
    const std::string& field = refused[i].field;
    // Splits the path at its first dot or bracket: "LevelItemInfos.days[5].result" gives the
    // quoted key LevelItemInfos and the rest days[5].result. A plain "cash" has neither, so the
    // whole field is quoted and nothing follows it.
    const size_t dot = field.find_first_of(".[");
    if (i > 0) out += "; ";
    out += '"';
    out.append(field, 0, dot);
    out += '"';
    if (dot != std::string::npos) {
      out += ' ';
      // A dot is only a separator and is dropped; a bracket belongs to the index and stays.
      out.append(field, field[dot] == '.' ? dot + 1 : dot);
    }
    out += ' ';
    out += refused[i].why;
  }
  // With 15 refusals, 12 are named and the text ends in "; and 3 more".
  if (refused.size() > kFieldsNamed)
    out += "; and " + std::to_string(refused.size() - kFieldsNamed) + " more";
  return out;
}

}  // namespace

std::string SaveData::NotSavedSentence(std::string_view reason) {
  return "Your progress was not saved: " + std::string(reason) + ".";
}

// An unusable folder is reported but still returns "", so the game starts without saving. Only a
// busy folder gives the caller a message to stop on.
std::string SaveData::ClaimFolder() {
  std::string why;
  const plat::LocalStore::Claim claim = plat::LocalStore::ClaimFolder(slotName, &why);
  const std::string folder = plat::LocalStore::Folder();
  if (claim == plat::LocalStore::Claim::Unusable) {
    if (folder.empty()) {
      NoStore();
    } else {
      plat::LocalStore::Report("The save folder " + folder + " cannot be used (" + why +
                               "); progress will not be kept.");
    }
  }
  if (claim != plat::LocalStore::Claim::Busy) return {};
  const std::string message = "Another game is running on the save folder " + folder +
                              ". One save folder serves one game at a time: close the other game first.";
  plat::LocalStore::Report(message);
  return message;
}

void SaveData::Load() {
  // The results describe one load only, so those of an earlier one go first, even when no store
  // opens.
  refused.clear();
  copiedAsideTo.clear();
  loadNotice.clear();
  loadNoticeFile.clear();
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(slotName);
  if (!slot) {
    NoStore();
    return;
  }
  // Comes before the empty-slot return below, so the player is still told of the file moved aside
  // when the opened slot holds nothing.
  if (!slot->MovedAsideTo().empty()) {
    loadNotice = kNewCareer;
    loadNoticeFile = slot->MovedAsideTo();
    plat::LocalStore::Report(kNewCareer);
  }
  // Without this return a first start would have all eight keys refused as missing and be told
  // that part of a career was lost.
  if (slot->Size() == 0) {
    slot->Close();
    return;
  }
  for (const char* key : keys) {
    // ReadKey takes its fallbacks from the holder's state at this moment, so it must run before
    // Read changes that holder. An absent key is refused whole and hands the holder its own values
    // back.
    Reading r = ReadKey(key, slot->Get(key));
    refused.insert(refused.end(), r.refused.begin(), r.refused.end());
    Read(key, r.value);
  }
  if (!refused.empty()) {
    // The copy is made during the load because the next Save clears the slot, and the refused
    // values would go with it.
    std::optional<std::string> copy = plat::LocalStore::CopyAside(*slot);
    if (copy) copiedAsideTo = *copy;
    loadNotice = kPartLoaded;
    loadNoticeFile = copiedAsideTo;
    plat::LocalStore::Report(std::string(kPartLoaded) + " Save slot \"" + slotName + "\": " + Named(refused) +
                             "; those keep a new career's values. " +
                             (copy ? "The slot was copied aside to " + *copy + "."
                                   : std::string("The slot could not be copied aside.")));
  }
  slot->Close();
}

// The count rises before the slot is opened, so failed saves count too.
bool SaveData::Save() {
  ++saveCount;
  lastFailure.clear();
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(slotName);
  if (!slot) {
    NoStore();
    lastFailure = "the save folder cannot be written";
    return false;
  }
  // Starts from an empty slot, so a key that is not set below does not linger from an earlier
  // save.
  slot->Clear();
  // These names must match the header's key list and the branches in Read; a key written here but
  // absent there would never be loaded.
  slot->Set("gamevars", GameVars::ToSharedObject());
  slot->Set("achievements", Achievements::ToSharedObject());
  slot->Set("stats", Stats::ToSharedObject());
  slot->Set("cardata", CarData::ToSharedObject());
  slot->Set("LevelItemInfos", LevelItemInfos::ToSharedObject());
  slot->Set("racerProfiles", Game_Torvane::ToSharedObject());
  slot->Set("cash", Game::cash);
  slot->Set("score", Game::currentScore);
  // Close decides whether the save succeeded; the Set calls before it report nothing.
  if (slot->Close()) return true;
  lastFailure = slot->LastFailure();
  plat::LocalStore::Report(NotSavedSentence(lastFailure));
  return false;
}

// False both when no store opens and when the slot is empty.
bool SaveData::Exists() {
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(slotName);
  return slot && slot->Size() > 0;
}

void SaveData::Clear() {
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(slotName);
  if (!slot) return;
  slot->Clear();
  slot->Close();
}

}  // namespace torvane
