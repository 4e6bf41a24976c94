#include "road/RoadBlock_Bend.h"

#include <algorithm>
#include <cmath>

#include "frame/Utils.h"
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

void RoadBlock_Bend::SetRandomSettings() {
  objParameters.SetValueNumber("bend_curve", RandomSign(Utils::RandBetweenFloat(1, 2.5)));
}

void RoadBlock_Bend::SetRandomOffset() {
  objParameters.SetValueNumber(
      "bend_curve", objParameters.GetValueNumber("bend_curve") + Utils::RandBetweenFloat(-0.5, 0.5));
}

void RoadBlock_Bend::RenderBlockExtra(const plat::Rect&, plat::Bitmap&) {
  // The editor preview is not part of the game.
}

}  // namespace torvane
