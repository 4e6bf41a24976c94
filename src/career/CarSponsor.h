#pragma once
// A car sponsor: its name and the prize-money multiplier it brings.
#include <string>

struct CarSponsor {
  std::string name;
  double cashMultiplier = 1;
};
