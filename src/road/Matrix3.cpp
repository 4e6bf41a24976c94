/*
 * Sets the diagonal to one and the rest to zero.
 */
#include "road/Matrix3.h"

namespace torvane {

void Matrix3::Init() {
  x0 = y1 = z2 = 1;
  y0 = z0 = x1 = z1 = x2 = y2 = 0;
}

}  // namespace torvane
