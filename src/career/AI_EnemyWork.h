#pragma once
// One recorded run, a sample a tick in order; the ghost cars replay it by
// index. Room for kReserveTicks samples is made with the recording, so the
// samples of a run of up to that length are added without allocating.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "career/AI_EnemyItem.h"

namespace torvane {

class AI_EnemyWork {
 public:
  static constexpr size_t kReserveTicks = 30 * 60 * 10;  // ten minutes

  AI_EnemyWork(int32_t levelIndex, int32_t carIndex);

  int32_t levelIndex = 0;  // track it was made on
  int32_t carIndex = 0;    // car that made it (0 for the player)
  std::vector<AI_EnemyItem> items;

  void AddPos(double x, double y, double z, int32_t frame, bool xflip);
  // The sample at the index; none below 0 or at the count and beyond.
  const AI_EnemyItem* GetItem(int32_t index) const;
  int32_t Count() const { return static_cast<int32_t>(items.size()); }
};

}  // namespace torvane
