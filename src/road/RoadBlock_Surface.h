#pragma once
// Road surface index of the surface_type definition (0 when none has the name).
#include "road/RoadBlockBase.h"

namespace torvane {

class RoadBlock_Surface : public RoadBlockBase {
 public:
  RoadBlock_Surface();
  void CreateRoadSegment(Road& road) override;
  void RenderBlockExtra(const plat::Rect& rect, plat::Bitmap& target) override;
};

}  // namespace torvane
