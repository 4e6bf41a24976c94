/*
 * Moves points through a matrix in place and projects them; projection must follow, since the
 * matrix step leaves x1, y1 and z1 as they were.
 */
#include "road/V3.h"

#include "road/Matrix3.h"

namespace torvane {

void V3::PerspectiveTransform(double cx, double cy, double fov) {
  z1 = z;
  const double s = 1.0 / (1.0 + z1) * fov;
  x1 = cx + x * s;
  y1 = cy + y * s;
}

void V3::MatrixTransform(const Matrix3& m) {
  const double nx = x * m.x0 + y * m.x1 + z * m.x2;
  const double ny = x * m.y0 + y * m.y1 + z * m.y2;
  const double nz = x * m.z0 + y * m.z1 + z * m.z2;
  x = nx;
  y = ny;
  z = nz;
}

}  // namespace torvane
