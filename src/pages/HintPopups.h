#pragma once
// The hint pop-ups: the hint list and the queue of hints shown in a race.
// Today there are no hints: the list is empty, nothing is queued or shown.
#include <cstdint>

namespace torvane {

class Main;

class HintPopups {
 public:
  static int32_t queued;  // hints queued for the race

  static void InitOnce() { ResetEverything(); }
  // The hint list afresh; today only an empty queue.
  static void ResetEverything();
  // An empty queue for the race.
  static void InitForLevel() { queued = 0; }
  // Removes the clips of the queued hints from the container; today, with
  // no clips, it only empties the queue.
  static void ExitForLevel(Main* container);
};

}  // namespace torvane
