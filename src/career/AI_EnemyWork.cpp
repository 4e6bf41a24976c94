/*
 * Adds samples at the end of one vector and hands out pointers into it, which stop being valid
 * once the vector has to grow.
 */
#include "career/AI_EnemyWork.h"

namespace torvane {

AI_EnemyWork::AI_EnemyWork(int32_t level, int32_t car) : levelIndex(level), carIndex(car) {
  items.reserve(kReserveTicks);
}

void AI_EnemyWork::AddPos(double x, double y, double z, int32_t frame, bool xflip) {
  items.push_back({x, y, z, frame, xflip});
}

const AI_EnemyItem* AI_EnemyWork::GetItem(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &items[static_cast<size_t>(index)];
}

}  // namespace torvane
