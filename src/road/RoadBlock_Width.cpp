#include "road/RoadBlock_Width.h"

#include <algorithm>
#include <cmath>

#include "road/Road.h"

namespace torvane {

RoadBlock_Width::RoadBlock_Width() {
  type = "width";
  objParameters.Add("width_width");
  objParameters.Add("width_changeDist");
}

void RoadBlock_Width::CreateRoadSegment(Road& road) {
  const int64_t n = road.GetNumSegs();
  if (n == 0) return;
  const double w = objParameters.GetValueNumber("width_width");
  const double d = objParameters.GetValueNumber("width_changeDist");

  const int64_t lo = std::max<int64_t>(z0, 0);
  const int64_t hi = std::min<int64_t>(z1, n);
  for (int64_t s = lo; s < hi; ++s) road.roadSegs[static_cast<size_t>(s)].width = w;

  // Ramp over the d segments before the block, from what the road has at
  // the ramp start to the block's width at z0.
  if (!(d > 0)) return;
  const int64_t end = z0;
  int64_t start = static_cast<int64_t>(std::trunc(static_cast<double>(z0) - std::min(d, 1e12)));
  if (start < 0) start = 0;
  if (start >= end) return;
  const double w0 = road.GetRoadSeg(static_cast<double>(start)).width;
  const double w1 = road.GetRoadSeg(static_cast<double>(z0)).width;  // clamped at the array's end
  const double step = (w1 - w0) / static_cast<double>(end - start);
  const int64_t rampHi = std::min(end, n);
  for (int64_t s = start; s < rampHi; ++s) {
    road.roadSegs[static_cast<size_t>(s)].width = w0 + static_cast<double>(s - start) * step;
  }
}

}  // namespace torvane
