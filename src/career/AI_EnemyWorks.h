#pragma once
// The recorded drives of the ghost car.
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
