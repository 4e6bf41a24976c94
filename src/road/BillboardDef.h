#pragma once
// A roadside sprite: one frame of a library clip, its scale, collision
// boxes and pass-by sound.
#include <cstdint>
#include <string>
#include <vector>

#include "items/SimpleCollision.h"

namespace torvane {

class DisplayObj;

struct BillboardDef {
  std::vector<SimpleCollision> collisions;
  std::string name;
  std::string mcName;          // library clip
  DisplayObj* dobj = nullptr;  // the cached clip; none when the library lacks it
  int32_t frame = 0;           // frame index from 0
  int32_t frameMin = -1;
  int32_t frameMax = -1;
  double yoffset = 0;
  std::string goBySoundName;  // played once when the player passes fast
  bool extendDown = false;
  double origScale = 10;  // every loaded billboard takes its scale attribute
  bool useXFlip = true;   // drawn mirrored when placed on the left
};

}  // namespace torvane
