#pragma once
// One event group of the career calendar: its days in order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "career/LevelItemInfoPart.h"

namespace torvane {

class LevelItemInfo {
 public:
  std::string name;
  std::vector<std::unique_ptr<LevelItemInfoPart>> parts;  // the days, in calendar order

  // Appends a day owned by this group and returns it.
  LevelItemInfoPart& AddPart();
};

}  // namespace torvane
