// GameObj: the lanes across the road and a car's lane keeping and changes.
// No look-ahead: a lane change ignores other cars.
#include <algorithm>
#include <cmath>

#include "career/GameVars.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "road/Road.h"

namespace torvane {

namespace {

constexpr double kEdgeInset = 250;   // the outer lanes' distance inside the edges
constexpr double kFullStepAt = 250;  // distance from which the step is whole

}  // namespace

double GameObj::GetLaneXPos(int32_t lane) const {
  const double w = Game::road ? Game::road->GetRoadWidth(std::trunc(zpos)) : 0;
  return -w + kEdgeInset + lane * (2 * w - 2 * kEdgeInset) / (GameVars::numLanes - 1);
}

void GameObj::InitChangeLane(int32_t min, int32_t max, double xvel) {
  carChangeLaneMin = min;
  carChangeLaneMax = max;
  carChangeLaneXvel = xvel;
  changeLaneTimer = Utils::RandBetweenInt(min, max);
  changeLaneState = 0;
}

bool GameObj::LaneStepToward(double x) {
  const double d = std::clamp(std::abs(x - xpos), 0.0, kFullStepAt);
  const double step = carChangeLaneXvel * (0.1 + 0.9 * d / kFullStepAt);
  if (std::abs(x - xpos) <= step) {
    xpos = x;
    return true;
  }
  xpos += x > xpos ? step : -step;
  return false;
}

void GameObj::UpdateChangeLane() {
  toPosX = GetLaneXPos(carLane);
  if (changeLaneState == 0) {
    LaneStepToward(toPosX);
    if (--changeLaneTimer <= 0) {
      changeLaneState = 1;
      carLane =
          Utils::RandBetweenInt(std::max(carLane - 1, 0), std::min(carLane + 1, GameVars::numLanes - 1));
      changeLaneTimer = Utils::RandBetweenInt(carChangeLaneMin, carChangeLaneMax);
    }
    return;
  }
  if (LaneStepToward(toPosX)) changeLaneState = 0;
}

}  // namespace torvane
