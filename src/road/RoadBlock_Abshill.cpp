/*
 * Ramps the road's hill angle linearly to hill_angle. The start angle is road.lastHillAngle, which
 * the previous block left there, so the order in which blocks are built matters.
 */
#include "road/RoadBlock_Abshill.h"

#include <algorithm>

#include "road/Road.h"
#include "road/RoadData.h"

namespace torvane {

RoadBlock_Abshill::RoadBlock_Abshill() {
  type = "abshill";
  objParameters.Add("hill_angle");
}

void RoadBlock_Abshill::CreateRoadSegment(Road& road) {
  const int64_t count = static_cast<int64_t>(z1) - z0;
  // An empty range would divide by zero below; it leaves the carried angle alone.
  if (count <= 0) return;
  const double a = objParameters.GetValueNumber("hill_angle");
  const double step = (a - road.lastHillAngle) / static_cast<double>(count);
  const double changeY = step * RoadData::globalHill;

  // Segments outside the array write nothing but still carry the angle on.
  const Road::Span span = road.SpanOf(z0, z1);
  if (span.before > 0) road.lastHillAngle += step * static_cast<double>(span.before);
  for (int64_t s = span.lo; s < span.hi; ++s) {
    RoadSeg& seg = road.roadSegs[static_cast<size_t>(s)];
    seg.changeY = changeY;
    // The step is added before storing: going from 2 to 6 over four segments stores 3, 4, 5, 6.
    road.lastHillAngle += step;
    seg.abshill = road.lastHillAngle;
  }
  if (span.after > 0) road.lastHillAngle += step * static_cast<double>(span.after);
}

}  // namespace torvane
