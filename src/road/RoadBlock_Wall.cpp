#include "road/RoadBlock_Wall.h"

#include "road/Road.h"
#include "road/RoadData.h"

namespace torvane {

RoadBlock_Wall::RoadBlock_Wall() {
  type = "wall";
  objParameters.Add("wall_side");
  objParameters.Add("wall_type");
  objParameters.Add("wall_height");
}

void RoadBlock_Wall::CreateRoadSegment(Road& road) {
  const std::string name = objParameters.GetValueString("wall_type").value_or("");
  const std::string side = objParameters.GetValueString("wall_side").value_or("");
  if (!RoadData::GetEdgeDefByName(name)) return;
  const int32_t index = RoadData::GetEdgeDefIndexByName(name);
  const double height = objParameters.GetValueNumber("wall_height");
  const bool left = side != "right";  // "left", "right", anything else both
  const bool right = side != "left";
  const Road::Span span = road.SpanOf(z0, z1);
  for (int64_t s = span.lo; s < span.hi; ++s) {
    RoadSeg& seg = road.roadSegs[static_cast<size_t>(s)];
    if (left) {
      seg.wallIndexL = index;
      seg.wallHeightL = height;
    }
    if (right) {
      seg.wallIndexR = index;
      seg.wallHeightR = height;
    }
  }
}

}  // namespace torvane
