#pragma once
// Half-width width_width over the block, ramped linearly over the width_changeDist segments before it.
#include "road/RoadBlockBase.h"

namespace torvane {

class RoadBlock_Width : public RoadBlockBase {
 public:
  RoadBlock_Width();
  void CreateRoadSegment(Road& road) override;
  void SetRandomSettings() override;
  void SetRandomOffset() override;
};

}  // namespace torvane
