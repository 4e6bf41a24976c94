#pragma once
// One event sponsor of the calendar: "s1".."s19".
#include <cstdint>
#include <string>

namespace torvane {

struct LevelItemInfoSponsor {
  int32_t index = 0;
  std::string name;
  int32_t mcFrameIndex = 0;  // the logo's frame; equal to the index
};

}  // namespace torvane
