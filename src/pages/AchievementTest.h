#pragma once
// One test of an achievement: a test function by name with its parameter
// text, split once into names and values when the document is read.
#include <optional>
#include <string>
#include <vector>

#include "pages/AchievementTestFunctions.h"

namespace torvane {

struct AchievementTest {
  std::string functionName;
  std::string functionParams;
  std::vector<std::string> paramNames;
  std::vector<std::optional<std::string>> paramValues;
  AchievementTestFunctions::TestFn function = nullptr;  // none for a name that is not a test

  // Splits functionParams and finds the function by name.
  void PreCalc();
};

}  // namespace torvane
