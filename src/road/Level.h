#pragma once
// A track record with the lap count of its racing-parameters element.
#include <cstdint>

#include "road/LevelBase.h"

namespace torvane {

class Level : public LevelBase {
 public:
  int32_t laps = 1;  // `Torvane` laps; the career day gives the real lap count
};

}  // namespace torvane
