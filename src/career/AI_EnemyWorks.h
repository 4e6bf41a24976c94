#pragma once
// The recorded drives of the ghost car. Today there are none: InitOnce
// leaves an empty list and nothing records or replays a drive.
#include <vector>

namespace torvane {

class AI_EnemyWorks {
 public:
  static void InitOnce();  // an empty list of recordings
  static int Count() { return count; }

 private:
  static int count;
};

}  // namespace torvane
