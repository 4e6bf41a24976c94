#pragma once
// A physics body of a definition, kept for editing tools. A definition
// with bodies is never placed from a track.
#include <string>
#include <vector>

#include "items/PhysObj_Graphic.h"
#include "items/PhysObj_Shape.h"
#include "platform/base/Geometry.h"

namespace torvane {

class PhysObj_Body {
 public:
  std::string name;
  std::vector<PhysObj_Shape> shapes;
  std::vector<PhysObj_Graphic> graphics;
  bool fixed = true;
  bool sensor = false;
  double linearDamping = 0.1;
  double angularDamping = 1;
  plat::Point pos;
};

}  // namespace torvane
