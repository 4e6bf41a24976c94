/*
 * Writes one surface index over the block. A name without a definition yields index 0 and is still
 * written, so the block then sets the first surface.
 */
#include "road/RoadBlock_Surface.h"

#include "road/Road.h"
#include "road/RoadData.h"

namespace torvane {

RoadBlock_Surface::RoadBlock_Surface() {
  type = "surface";
  objParameters.Add("surface_type");
}

void RoadBlock_Surface::CreateRoadSegment(Road& road) {
  const int32_t index =
      RoadData::GetRoadSurfaceIndexByName(objParameters.GetValueString("surface_type").value_or(""));
  const Road::Span span = road.SpanOf(z0, z1);
  for (int64_t s = span.lo; s < span.hi; ++s) road.roadSegs[static_cast<size_t>(s)].surfaceIndex = index;
}

}  // namespace torvane
