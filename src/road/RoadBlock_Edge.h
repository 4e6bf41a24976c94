#pragma once
// Verges: the edge_type definition's index and its band colours, cycling from the block's first segment, on
// edge_side.
#include "road/RoadBlockBase.h"

namespace torvane {

class RoadBlock_Edge : public RoadBlockBase {
 public:
  RoadBlock_Edge();
  void CreateRoadSegment(Road& road) override;
  void RenderBlockExtra(const plat::Rect& rect, plat::Bitmap& target) override;
};

}  // namespace torvane
