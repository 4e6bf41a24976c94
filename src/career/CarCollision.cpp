#include "career/CarCollision.h"

namespace torvane {

void CarCollision::CarCarCollision() {
  // Stand-in: cars pass through each other.
}

void CarCollision::PlayerOvertakeCollision() {
  // Stand-in: no overtake is counted.
}

void CarCollision::ResetPlayerOvertakeCollision() {
  // Stand-in: nothing to reset while no overtake is counted.
}

}  // namespace torvane
