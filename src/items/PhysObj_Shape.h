#pragma once
// A collision shape of a definition's body, kept for editing tools.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace torvane {

class PhysObj_Shape {
 public:
  static constexpr int32_t Type_Poly = 0;
  static constexpr int32_t Type_Circle = 1;

  int32_t type = Type_Poly;
  std::string name;
  int32_t collisionCategory = 0;
  int32_t collisionMask = 0;
  std::string materialName;
  double density = 0;
  double friction = 0;
  double restitution = 0;
  std::vector<plat::Point> poly_points;
  double poly_rot = 0;  // radians
  plat::Point circle_pos;
  double circle_radius = 0;

  // A polygon's points are turned about the origin by poly_rot, once.
  void Caclulate();
};

}  // namespace torvane
