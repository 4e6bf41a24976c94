/*
 * Rotates a polygon's points in place, so a second call would turn them again.
 */
#include "items/PhysObj_Shape.h"

#include <cmath>

namespace torvane {

void PhysObj_Shape::Caclulate() {
  if (type != Type_Poly) return;
  const double c = std::cos(poly_rot);
  const double s = std::sin(poly_rot);
  for (plat::Point& p : poly_points) p = {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace torvane
