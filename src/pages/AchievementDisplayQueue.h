#pragma once
// The pop-ups waiting to be shown, in order; only the head is on screen.
#include <deque>
#include <utility>

#include "pages/AchievementPopup.h"

namespace torvane {

class AchievementDisplayQueue {
 public:
  std::deque<AchievementPopup> queue;

  void Add(const Achievement& a) {
    AchievementPopup p;
    p.achievement = &a;
    queue.push_back(std::move(p));
  }
  bool IsDisplayQueueActive() const { return !queue.empty(); }
  // Takes a shown head's clip off the screen and empties the queue.
  void Clear();
  // One step: shows the head, counts its timer down, plays it out at 0 and
  // removes it below -10. False for an empty queue.
  bool Update();
};

}  // namespace torvane
