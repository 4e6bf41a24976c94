#pragma once
// Places billboards of the bb_type group every bb_freq segments, on the bb_side side(s), with the random
// spreads the block asks for.
#include "road/RoadBlockBase.h"

namespace torvane {

class RoadBlock_Billboard : public RoadBlockBase {
 public:
  RoadBlock_Billboard();
  void CreateRoadSegment(Road& road) override;
  int64_t ForwardReach() const override;
  void SetRandomSettings() override;
  void SetRandomOffset() override;
  void RenderBlockExtra(const plat::Rect& rect, plat::Bitmap& target) override;
};

}  // namespace torvane
