#include "career/CarCollision.h"

void CarCollision::CarCarCollision() {}

void CarCollision::PlayerOvertakeCollision() {}

void CarCollision::ResetPlayerOvertakeCollision() {}
