#include "road/RoadBlock_Edge.h"

#include "road/Road.h"
#include "road/RoadData.h"
#include "road/RoadSides.h"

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
  size_t i = colours.empty() ? 0 : static_cast<size_t>(span.before % static_cast<int64_t>(colours.size()));
  auto nextColour = [&]() -> uint32_t {
    if (colours.empty()) return 0;
    const uint32_t colour = colours[i];
    if (++i >= colours.size()) i = 0;
    return colour;
  };
  WriteRoadSides(road, z0, z1, side, nextColour, [index](RoadSeg& seg, uint32_t colour, bool left) {
    (left ? seg.colL : seg.colR) = colour;
    (left ? seg.edgeIndexL : seg.edgeIndexR) = index;
  });
}

}  // namespace torvane
