#pragma once
// The one save slot, "torvane135534": every persisted holder under its key,
// written and read in one fixed order. Each key is checked for shape and
// range before its holder changes: a key that fails is left out whole (its
// holder keeps the new-career state), a message names it and why, and the
// slot file is copied aside before any save overwrites it.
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

  // Restores the career from the slot when it holds data; an empty slot or
  // no store changes nothing.
  static void Load();
  // Clears the slot and writes every key into it. False when nothing was
  // written: the slot on disk is then the previous one. No store at all is
  // told once on standard error.
  static bool Save();
  static bool Exists();
  // Clears the slot and writes the empty slot out (no path calls it).
  static void Clear();
  static void DontLoad() {}
  static void DontSave() {}

  // "" when the key's value has the shape and ranges the game keeps, else
  // why not (SaveData_Checks.cpp).
  static std::string CheckKey(std::string_view key, const plat::StoreValue* value);

  static int32_t saveCount;                     // saves asked for since start-up
  static std::vector<std::string> refusedKeys;  // the keys the last Load left out
  static std::string copiedAsideTo;             // where the last Load copied a refused slot, or ""
};

}  // namespace torvane
