#include "career/CarCollision.h"

namespace torvane {

void CarCollision::CarCarCollision() {}

void CarCollision::PlayerOvertakeCollision() {}

void CarCollision::ResetPlayerOvertakeCollision() {}

}  // namespace torvane
