#pragma once
// A bend warning mark: the HUD's bend-arrow frame and the distance at which
// it is due.
#include <cstdint>

namespace torvane {

struct BendArrowMark {
  int32_t frame = 0;     // 1..6: left gentle, medium, sharp; right gentle, medium, sharp
  int32_t position = 0;  // distance along the road (segments), 300 before the bend
};

}  // namespace torvane
