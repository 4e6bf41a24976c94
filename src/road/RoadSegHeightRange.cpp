/*
 * Splits stretches of segments at their integer centre, for smoothing heights.
 */
#include "road/RoadSegHeightRange.h"

#include <sstream>

namespace torvane {

std::string RoadSegHeightRange::toString() const {
  std::ostringstream s;
  s << "z: " << z0 << " " << z1 << "   h: " << h0 << " " << h1;
  return s.str();
}

RoadSegHeightRange RoadSegHeightRange::SubdivideTwo(const RoadSegHeightRange& other) const {
  return RoadSegHeightRange(GetCentreZ(), other.GetCentreZ(), 0, 0);
}

RoadSegHeightRange RoadSegHeightRange::Subdivide(int32_t half) const {
  // Both halves share the centre and mean height. The centre rounds toward zero: z 3 to 4 splits
  // into 3 to 3 and 3 to 4.
  const double mid = (h0 + h1) / 2;
  if (half == 0) return RoadSegHeightRange(z0, GetCentreZ(), h0, mid);
  return RoadSegHeightRange(GetCentreZ(), z1, mid, h1);
}

}  // namespace torvane
