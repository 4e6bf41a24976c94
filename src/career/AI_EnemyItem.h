#pragma once
// One tick of a recorded run: the car's place, sprite frame and mirror flag.
#include <cstdint>

namespace torvane {

struct AI_EnemyItem {
  double xpos = 0;  // road units from the centre
  double ypos = 0;  // height, negative up
  double zpos = 0;  // distance along the road (segments), not wrapped to the lap
  int32_t frame = 0;
  bool xflip = false;
};

}  // namespace torvane
