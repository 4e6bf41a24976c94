#pragma once
// AI settings that nothing builds from; the block only counts for the lap length.
#include "road/RoadBlockBase.h"

namespace torvane {

class RoadBlock_Aizone : public RoadBlockBase {
 public:
  RoadBlock_Aizone();
};

}  // namespace torvane
