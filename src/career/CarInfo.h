#pragma once
// One car record: name, cost, owned, paint colour, car-sponsor level and
// six upgrade levels.
#include <array>
#include <cstdint>
#include <string>

namespace torvane {

struct CarInfo {
  std::string name;
  int32_t cost = 0;
  bool owned = false;
  int32_t colorIndex = 0;
  int32_t currentSponsor = 0;  // car-sponsor level 0..6
  std::array<int32_t, 6> upgradeLevels{};
};

}  // namespace torvane
