#pragma once
// A straight segment in the plane (y down) with its direction, unit
// normal (the direction turned by -pi/2), length and a bounding rectangle
// one unit wider and taller than its extent.
#include "platform/base/Geometry.h"

namespace torvane {

class Line {
 public:
  double x0 = 0, y0 = 0;  // start
  double x1 = 0, y1 = 0;  // end
  double nx = 0, ny = 0;  // unit normal (cos normalDir, sin normalDir)
  double dir = 0;         // atan2(dy, dx), radians
  double normalDir = 0;   // dir - pi/2
  double length = 0;
  double dx = 0, dy = 0;    // x1 - x0, y1 - y0
  double udx = 0, udy = 0;  // unit direction (cos dir, sin dir)
  plat::Rect boundingRect;  // (min x, min y, extent x + 1, extent y + 1)

  Line() = default;
  Line(double x0, double y0, double x1, double y1);

  void CalcNormal();
  void CalcBoundingRect();
};

}  // namespace torvane
