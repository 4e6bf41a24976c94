#pragma once
// The one save slot, "torvane135534": every persisted holder under its key,
// written and read in one fixed order.
#include <cstdint>

namespace torvane {

class SaveData {
 public:
  static constexpr const char* slotName = "torvane135534";

  // Restores the career from the slot when it holds data; an empty slot or
  // no store changes nothing.
  static void Load();
  // Clears the slot and writes every key into it. False when the save
  // failed: the slot on disk is then the previous one.
  static bool Save();
  static bool Exists();

  static int32_t saveCount;  // saves asked for since start-up
};

}  // namespace torvane
