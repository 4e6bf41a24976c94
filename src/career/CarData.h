#pragma once
// The car records, the player's handling values for the current race and
// the AI speed constants.
#include <cstdint>
#include <vector>

#include "career/CarInfo.h"
#include "platform/store/StoreValue.h"

namespace torvane {

class CarData {
 public:
  static std::vector<CarInfo> list;

  static void InitOnce() { ResetEverything(); }
  // The car records afresh.
  static void ResetEverything();
  // The player's handling values and the AI speeds of this race.
  static void InitForLevel();
  // The selected car's record; none when the list is empty.
  static CarInfo* GetPlayerInfo();

  // The save slot's key "cardata".
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);
};

}  // namespace torvane
