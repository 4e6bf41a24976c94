#pragma once
// The achievements: their completion, the tests run during play and the
// queue of pop-ups announcing new ones.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/store/StoreValue.h"

namespace torvane {

// Per-race flags that the driving and collision code set for the tests.
struct AchievementTestFunctions {
  bool used_brake = false;            // the player braked this race
  bool released_accelerator = false;  // the player let go of the accelerator this race
  bool crashed = false;               // the player's car crashed this race
  int32_t num_crashes = 0;            // crashes started this race (a restarted wreck counts again)
  bool hit_another_car = false;       // the player touched another car this race
  int32_t numNitroOvertakes = 0;      // 0 at each race start

  void ResetForLevel() { *this = AchievementTestFunctions{}; }
};

struct Achievement {
  std::string name;
  bool complete = false;
};

class Achievements {
 public:
  static std::vector<Achievement> list;     // document order
  static std::deque<int32_t> displayQueue;  // ticks left of each queued pop-up, the front one showing
  static AchievementTestFunctions testFunctions;

  // Reads the achievements document; an empty pop-up queue. Today the list
  // stays empty.
  static void InitOnce();
  // No achievement is complete.
  static void ClearAll();
  // Empties the pop-up queue and resets the per-race test flags.
  static void ResetForLevel();
  // Tests every open achievement and queues a pop-up for each newly
  // complete; today it tests nothing.
  static void TestAll();
  // One tick of the pop-up queue; true while a pop-up is queued or showing.
  static bool UpdateDisplayQueue();

  // The save slot's key "achievements".
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);
};

}  // namespace torvane
