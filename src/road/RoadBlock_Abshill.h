#pragma once
// Hill angle ramped from the previous abshill block's angle to hill_angle, with constant changeY over the
// block.
#include "road/RoadBlockBase.h"

namespace torvane {

class RoadBlock_Abshill : public RoadBlockBase {
 public:
  RoadBlock_Abshill();
  void CreateRoadSegment(Road& road) override;
  void SetRandomSettings() override;
  void SetRandomOffset() override;
  void RenderBlockExtra(const plat::Rect& rect, plat::Bitmap& target) override;
};

}  // namespace torvane
