#pragma once
// A car sponsor: its name and the prize-money multiplier it brings.
#include <string>

namespace torvane {

struct CarSponsor {
  std::string name;
  double cashMultiplier = 1;
};

}  // namespace torvane
