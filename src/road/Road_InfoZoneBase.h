#pragma once
// A named zone of the road; the built road keeps an empty list of them.
#include <cstdint>
#include <string>

namespace torvane {

struct Road_InfoZoneBase {
  std::string type;
  int32_t z0 = 0;
  int32_t z1 = 0;
};

}  // namespace torvane
