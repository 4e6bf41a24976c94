#pragma once
// How a surface drives: its top-speed factor and the dust it raises.
#include <string>

namespace torvane {

struct RoadPhysicalSurface {
  std::string name;
  std::string dust;             // library name of the dust effect
  double topSpeedModifier = 1;  // top-speed factor
  double accelModifier = 1;     // read by nothing
};

}  // namespace torvane
