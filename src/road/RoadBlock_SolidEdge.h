#pragma once
// Solid edges that keep cars on the road: -1 left, 1 right, 2 both, 0 clears.
#include "road/RoadBlockBase.h"

namespace torvane {

class RoadBlock_SolidEdge : public RoadBlockBase {
 public:
  RoadBlock_SolidEdge();
  void CreateRoadSegment(Road& road) override;
};

}  // namespace torvane
