/*
 * Writes one side code to the block's segments, replacing any earlier code. SpanOf limits the
 * writes to the segment array.
 */
#include "road/RoadBlock_SolidEdge.h"

#include "road/Road.h"

namespace torvane {

RoadBlock_SolidEdge::RoadBlock_SolidEdge() {
  type = "solidedge";
  objParameters.Add("solidedge_side");
}

void RoadBlock_SolidEdge::CreateRoadSegment(Road& road) {
  const std::string side = objParameters.GetValueString("solidedge_side").value_or("");
  // Text other than the three sides below, or an absent value, keeps 0.
  int32_t code = 0;
  if (side == "left") code = -1;
  if (side == "right") code = 1;
  if (side == "both") code = 2;
  const Road::Span span = road.SpanOf(z0, z1);
  for (int64_t s = span.lo; s < span.hi; ++s) road.roadSegs[static_cast<size_t>(s)].solidedge = code;
}

}  // namespace torvane
