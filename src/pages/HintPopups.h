#pragma once
// The hint pop-ups: the hint list and the queue of hints shown in a race.
#include <cstdint>

namespace torvane {

class Main;

class HintPopups {
 public:
  static int32_t queued;  // hints queued for the race

  static void InitOnce() { ResetEverything(); }
  // The hint list afresh.
  static void ResetEverything();
  // An empty queue for the race.
  static void InitForLevel() { queued = 0; }
  // Removes the clips of the queued hints from the container.
  static void ExitForLevel(Main* container);
};

}  // namespace torvane
