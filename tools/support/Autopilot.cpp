#include "support/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "objects/GameObj.h"
#include "race/Main.h"
#include "road/Road.h"

namespace torvane {

namespace {

constexpr double kSteerEase = 0.1;      // the car's xvel closes this share of the gap a tick
constexpr double kLineGain = 0.08;      // sideways speed per road unit off the line
constexpr double kLookAhead = 45;       // segments of road read for braking
constexpr double kBendMargin = 0.8;     // share of the steering a bend may take at speed
constexpr double kBoostStraight = 120;  // segments that must be gentle to boost
constexpr double kBoostFrom = 0.3;      // charge at which a boost begins

constexpr double kTrafficAhead = 60;  // segments ahead in which a car is steered round
constexpr double kPassGap = 190;      // sideways distance kept from a car being passed
constexpr double kLaneShare = 0.75;   // share of the half-width a passing line may use

}  // namespace

double Autopilot::PassingX(const GameObj& car, double x, double width) {
  // The nearest car ahead within reach that overlaps the line at x.
  const GameObj* nearest = nullptr;
  for (const GameObj* go : Game_Torvane::racerList) {
    if (go == &car) continue;
    const double dz = go->zpos - car.zpos;
    if (dz <= 0 || dz > kTrafficAhead || std::fabs(go->xpos - x) >= kPassGap) continue;
    if (!nearest || dz < nearest->zpos - car.zpos) nearest = go;
  }
  if (!nearest) return x;
  const double limit = width * kLaneShare;
  const double leftX = nearest->xpos - kPassGap, rightX = nearest->xpos + kPassGap;
  const bool leftFits = leftX >= -limit, rightFits = rightX <= limit;
  if (leftFits && (!rightFits || std::fabs(leftX - car.xpos) < std::fabs(rightX - car.xpos))) return leftX;
  if (rightFits) return rightX;
  return x;  // no room beside it: follow
}

void Autopilot::ReleaseAll() { Main::up1 = Main::down1 = Main::left1 = Main::right1 = Main::speed1 = false; }

double Autopilot::SteeringStrength(const GameObj& car) {
  double limit = CarData::maxTurnVel;
  if (car.zvel < 5) limit *= 1.3 - 0.06 * car.zvel;
  return 5 + (limit - 5) * std::min(car.zvel + car.turboVel, 3.0) / 3;
}

double Autopilot::PushAt(const Road& road, double z, double speed) {
  const int32_t n = static_cast<int32_t>(speed);
  double sum = 0;
  for (int32_t i = 0; i < n; ++i) sum += road.GetRoadChangeX(z + i);
  return sum * GameVars::player_roadpush;
}

void Autopilot::Press(const GameObj* car, const Road* road) {
  ReleaseAll();
  if (!car || !road) return;
  const double speed = car->zvel + car->turboVel;
  const double strength = SteeringStrength(*car);
  const double width = road->GetRoadWidth(car->zpos);

  // Steering: the sideways speed that cancels this tick's push and closes
  // on the road's centre line, reached by the press that comes nearest.
  const double push = PushAt(*road, car->zpos, speed);
  const double target = PassingX(*car, line * width, width);
  const double wanted = std::clamp(push + (target - car->xpos) * kLineGain, -strength, strength);
  const double left = car->xvel + (-strength - car->xvel) * kSteerEase;
  const double none = car->xvel + (0 - car->xvel) * kSteerEase;
  const double right = car->xvel + (strength - car->xvel) * kSteerEase;
  const double dl = std::fabs(left - wanted), dn = std::fabs(none - wanted), dr = std::fabs(right - wanted);
  if (dr < dn && dr < dl) Main::right1 = true;
  if (dl < dn && dl <= dr) Main::left1 = true;

  // Speed: brake where a bend ahead would need more steering than the car
  // has at this speed, or where the car already runs wide.
  double worst = 0;
  for (double z = car->zpos; z < car->zpos + kLookAhead; z += 1) {
    worst = std::max(worst, std::fabs(PushAt(*road, z, std::max(speed, 1.0))));
  }
  const bool tooFast = worst > strength * kBendMargin;
  const bool runningWide =
      line == 0 && std::fabs(car->xpos) > width * 0.8 && car->xpos * (car->xvel - push) > 0;
  if (tooFast || runningWide) {
    Main::down1 = car->zvel > 2;
  } else {
    Main::up1 = true;
  }

  // Boost on a gentle stretch with charge to spend, once begun until empty.
  if (!boost || !Main::up1) return;
  double ahead = 0;
  const double fast = car->zvel + CarData::turboMaxVel;
  for (double z = car->zpos; z < car->zpos + kBoostStraight; z += 2) {
    ahead = std::max(ahead, std::fabs(PushAt(*road, z, fast)));
  }
  const bool gentle = ahead < strength * 0.5 && std::fabs(car->xpos) < width * 0.5;
  if (gentle && (car->turboVel > 0 || car->turboChargeLevel >= kBoostFrom)) Main::speed1 = true;
}

}  // namespace torvane
