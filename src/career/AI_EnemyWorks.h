#pragma once
// The registry of recorded runs, a static holder. Nothing adds to it or
// reads it: a race's recording lives on the player's car.
#include <memory>
#include <vector>

#include "career/AI_EnemyWork.h"

namespace torvane {

class AI_EnemyWorks {
 public:
  static std::vector<std::shared_ptr<AI_EnemyWork>> recordings;

  static void InitOnce() { recordings.clear(); }
  static void Add(std::shared_ptr<AI_EnemyWork> work) { recordings.push_back(std::move(work)); }
};

}  // namespace torvane
