#pragma once
// The per-side writes of the verge and wall blocks.
#include <cstdint>
#include <string_view>

#include "road/Road.h"
#include "road/RoadSeg.h"

namespace torvane {

// Over the segments z0..z1 (z1 excluded) of the built road, in order:
// value() once per segment, then write(seg, value, left) for each side the
// side text names: "left" and "right" one side, any other text both.
template <class Value, class Write>
void WriteRoadSides(Road& road, int32_t z0, int32_t z1, std::string_view side, Value value, Write write) {
  const bool left = side != "right";
  const bool right = side != "left";
  const Road::Span span = road.SpanOf(z0, z1);
  for (int64_t s = span.lo; s < span.hi; ++s) {
    RoadSeg& seg = road.roadSegs[static_cast<size_t>(s)];
    const auto v = value();
    if (left) write(seg, v, true);
    if (right) write(seg, v, false);
  }
}

}  // namespace torvane
