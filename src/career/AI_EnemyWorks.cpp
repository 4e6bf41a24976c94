/*
 * Defines the one shared list of recordings, empty at program start.
 */
#include "career/AI_EnemyWorks.h"

namespace torvane {

std::vector<std::shared_ptr<AI_EnemyWork>> AI_EnemyWorks::recordings;

}  // namespace torvane
