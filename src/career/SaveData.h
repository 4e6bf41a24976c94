#pragma once
// The one save slot, "torvane135534": every persisted holder under its key,
// written and read in one fixed order. Each key is read value by value:
// every entry and field that passes its check for kind and range loads, one
// that fails (or is missing) keeps the new-career value, a list shorter than
// the game's table is filled with new-career entries and a longer one is
// read to the table's length, its length refused. A message names each
// refused field, and the slot file is copied aside before any save
// overwrites it; the title page then tells the player.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreValue.h"

namespace torvane {

class SaveData {
 public:
  static constexpr const char* slotName = "torvane135534";
  // The keys in the order they are written and read.
  static constexpr const char* keys[8] = {"gamevars",       "achievements",  "stats", "cardata",
                                          "LevelItemInfos", "racerProfiles", "cash",  "score"};

  // What the player is told, in the window and on standard error.
  static constexpr const char* kPartLoaded =
      "Part of your saved career could not be read; the rest is loaded.";
  static constexpr const char* kNewCareer = "Your saved career could not be read; a new career starts.";
  // "Your progress was not saved: the disk is full."
  static std::string NotSavedSentence(std::string_view reason);

  // Takes the save folder for this game, once at start before anything
  // reads the slot: one save folder serves one game at a time. A folder
  // that cannot be used is told on standard error and the game plays on
  // (each save that fails is told). "" when the game may go on, else the
  // message (already on standard error) that another game holds the
  // folder: the caller stops without touching the slot.
  static std::string ClaimFolder();
  // Restores the career from the slot when it holds data; an empty slot or
  // no store changes nothing. Run on the new-career state: a refused value
  // keeps that state.
  static void Load();
  // Clears the slot and writes every key into it. False when nothing was
  // written: the slot on disk is then the previous one, lastFailure says
  // why and the sentence goes to standard error.
  static bool Save();
  static bool Exists();
  // Clears the slot and writes the empty slot out (no path calls it).
  static void Clear();
  static void DontLoad() {}
  static void DontSave() {}

  // One stored key read for its holder (SaveData_Checks.cpp): `value` has the
  // shape the holder writes, each field as stored when it passes its check
  // (an integral real in range taken as the integer), else as the holder
  // has it now; `refused` names each field that was not taken, with why.
  struct Refusal {
    std::string field;  // "LevelItemInfos.days[5].result", "cash"
    std::string why;    // "holds 3, not 0 to 2"
  };
  struct Reading {
    plat::StoreValue value;
    std::vector<Refusal> refused;
  };
  static Reading ReadKey(std::string_view key, const plat::StoreValue* stored);

  static int32_t saveCount;             // saves asked for since start-up
  static std::vector<Refusal> refused;  // the fields the last Load did not take
  static std::string copiedAsideTo;     // where the last Load copied a refused slot, or ""
  // The sentence for the slot the last Load read (kPartLoaded or
  // kNewCareer) and the file the old slot is kept in ("" when it could not
  // be kept); no sentence when the slot loaded whole or was empty. The title
  // page shows it once and clears it.
  static std::string loadNotice, loadNoticeFile;
  static std::string lastFailure;  // why the last Save wrote nothing; "" after one that wrote
};

}  // namespace torvane
