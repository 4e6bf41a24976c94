#pragma once
// One achievement of the achievements document: its texts, its tests (all
// must hold), the pass function run once when it is earned, and what the
// achievements page shows of it.
#include <cstdint>
#include <string>
#include <vector>

#include "pages/AchievementTest.h"

namespace torvane {

struct Achievement {
  int32_t index = 0;  // position in the document, from 0
  std::string name = "undefined";
  std::string description = "undefined";
  std::string toUnlockText = "undefined";
  bool complete = false;  // earned
  std::vector<AchievementTest> testList;
  std::string completeFunction;
  std::string completeFunctionParams;
  int32_t specificLevel = -1;  // the 0-based track it is bound to; -1 for any
  int32_t target = 0;          // the last test's ttarget, shown on the page
  std::string per;             // the statistic the page shows as progress
};

}  // namespace torvane
