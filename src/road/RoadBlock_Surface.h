#pragma once
// Road surface index of the surface_type definition (0 when none has the name).
#include <cstdint>

#include "road/RoadBlockBase.h"

namespace torvane {

class RoadBlock_Surface : public RoadBlockBase {
 public:
  RoadBlock_Surface();
  void CreateRoadSegment(Road& road) override;
  void MarkTexturesDrawn(TexturesDrawn& drawn) const override;
  void RenderBlockExtra(const plat::Rect& rect, plat::Bitmap& target) override;

 private:
  int32_t SurfaceIndex() const;  // of surface_type
};

}  // namespace torvane
