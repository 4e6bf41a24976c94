#include "road/RoadBlock_Edge.h"

#include "road/Road.h"
#include "road/RoadData.h"

namespace torvane {

RoadBlock_Edge::RoadBlock_Edge() {
  type = "edge";
  objParameters.Add("edge_side");
  objParameters.Add("edge_type");
  objParameters.Add("edge_splash");
}

void RoadBlock_Edge::CreateRoadSegment(Road& road) {
  const std::string name = objParameters.GetValueString("edge_type").value_or("");
  const std::string side = objParameters.GetValueString("edge_side").value_or("");
  objParameters.GetValueString("edge_splash");  // read, changes nothing
  const RoadEdgeDef* def = RoadData::GetEdgeDefByName(name);
  if (!def) return;
  const int32_t index = RoadData::GetEdgeDefIndexByName(name);
  const std::vector<uint32_t>& colours = def->colorList;

  // The band pattern starts at the block's first segment, even when that
  // lies before the array. A definition without colours paints no verge.
  // "left" and "right" write one side, any other text both.
  const Road::Span span = road.SpanOf(z0, z1);
  const bool left = side != "right";
  const bool right = side != "left";
  size_t i = colours.empty() ? 0 : static_cast<size_t>(span.before % static_cast<int64_t>(colours.size()));
  for (int64_t s = span.lo; s < span.hi; ++s) {
    uint32_t colour = 0;
    if (!colours.empty()) {
      colour = colours[i];
      if (++i >= colours.size()) i = 0;
    }
    RoadSeg& seg = road.roadSegs[static_cast<size_t>(s)];
    if (left) {
      seg.colL = colour;
      seg.edgeIndexL = index;
    }
    if (right) {
      seg.colR = colour;
      seg.edgeIndexR = index;
    }
  }
}

}  // namespace torvane
