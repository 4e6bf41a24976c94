#include "road/RoadBlock_Surface.h"

#include "road/Road.h"
#include "road/RoadData.h"
#include "road/TexturesDrawn.h"

namespace torvane {

RoadBlock_Surface::RoadBlock_Surface() {
  type = "surface";
  objParameters.Add("surface_type");
}

int32_t RoadBlock_Surface::SurfaceIndex() const {
  return RoadData::GetRoadSurfaceIndexByName(objParameters.GetValueString("surface_type").value_or(""));
}

void RoadBlock_Surface::CreateRoadSegment(Road& road) {
  const int32_t index = SurfaceIndex();
  const Road::Span span = road.SpanOf(z0, z1);
  for (int64_t s = span.lo; s < span.hi; ++s) road.roadSegs[static_cast<size_t>(s)].surfaceIndex = index;
}

void RoadBlock_Surface::MarkTexturesDrawn(TexturesDrawn& drawn) const { drawn.MarkSurface(SurfaceIndex()); }

}  // namespace torvane
