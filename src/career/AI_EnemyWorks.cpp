#include "career/AI_EnemyWorks.h"

namespace torvane {

int AI_EnemyWorks::count = 0;

void AI_EnemyWorks::InitOnce() {
  // Stand-in: no recordings are read.
  count = 0;
}

}  // namespace torvane
