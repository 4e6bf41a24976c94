#pragma once
// Horizontal curvature: changeX = bend_curve * globalCurve over the block.
#include "road/RoadBlockBase.h"

namespace torvane {

class RoadBlock_Bend : public RoadBlockBase {
 public:
  RoadBlock_Bend();
  void CreateRoadSegment(Road& road) override;
  void SetRandomSettings() override;
  void SetRandomOffset() override;
  void RenderBlockExtra(const plat::Rect& rect, plat::Bitmap& target) override;
};

}  // namespace torvane
