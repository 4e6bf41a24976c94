/*
 * Writes one constant changeX over the block, replacing any earlier value. The range is cut to the
 * road's array, so a part outside it is dropped.
 */
#include "road/RoadBlock_Bend.h"

#include <algorithm>
#include <cmath>

#include "road/Road.h"
#include "road/RoadData.h"

namespace torvane {

RoadBlock_Bend::RoadBlock_Bend() {
  type = "bend";
  objParameters.Add("bend_curve");
}

void RoadBlock_Bend::CreateRoadSegment(Road& road) {
  const double change = objParameters.GetValueNumber("bend_curve") * RoadData::globalCurve;
  const int64_t lo = std::max<int64_t>(z0, 0);
  const int64_t hi = std::min<int64_t>(z1, road.GetNumSegs());
  for (int64_t s = lo; s < hi; ++s) road.roadSegs[static_cast<size_t>(s)].changeX = change;
}

}  // namespace torvane
