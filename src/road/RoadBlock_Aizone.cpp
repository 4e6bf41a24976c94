/*
 * Registers four AI parameters and inherits build passes that write nothing.
 */
#include "road/RoadBlock_Aizone.h"

namespace torvane {

RoadBlock_Aizone::RoadBlock_Aizone() {
  type = "aizone";
  for (const char* key : {"ai_max", "ai_group", "ai_density", "ai_xpos"}) objParameters.Add(key);
}

}  // namespace torvane
