#pragma once
// Walls: wall_type definition index and wall_height on wall_side.
#include "road/RoadBlockBase.h"

namespace torvane {

class RoadBlock_Wall : public RoadBlockBase {
 public:
  RoadBlock_Wall();
  void CreateRoadSegment(Road& road) override;
  void RenderBlockExtra(const plat::Rect& rect, plat::Bitmap& target) override;
};

}  // namespace torvane
