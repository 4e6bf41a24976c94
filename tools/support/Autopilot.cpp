#include "support/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "frame/Defs.h"
#include "objects/GameObj.h"
#include "race/GameObjects.h"
#include "race/Main.h"
#include "road/Road.h"

namespace torvane {

namespace {

constexpr double kSteerEase = 0.1;      // the car's xvel closes this share of the gap a tick
constexpr double kLineGain = 0.08;      // sideways speed per road unit off the line
constexpr double kKindGain = 0.2;       // the same toward a target, gate or opponent, or round a car
constexpr double kLookAhead = 45;       // segments of road read for braking
constexpr double kBendMargin = 0.8;     // share of the steering a bend may take at speed
constexpr double kBoostStraight = 120;  // segments that must be gentle to boost
constexpr double kBoostFrom = 0.3;      // charge at which a boost begins

constexpr double kTrafficAhead = 60;   // segments ahead in which a car is steered round
constexpr double kTrafficBehind = 15;  // segments behind in which a faster car is let by
constexpr double kClosing = 0.2;       // how much slower a car behind may be and still close in
constexpr double kOnTail = 8;          // segments behind within which a car shunts this one
constexpr double kPassGap = 190;       // sideways distance kept from a car being passed
constexpr double kLaneShare = 0.75;    // share of the half-width a passing line may use

constexpr double kTargetsAhead = 500;  // segments in which the next target is sought
constexpr double kTargetShare = 0.85;  // share of the half-width a target or gate line may use
constexpr double kGateOutside = 70;    // how far outside a gate's x the car passes
constexpr double kShoveReach = 6;      // segments within which the opponent is shoved
constexpr double kShoveOverlap = 50;   // sideways gap steered for in a shove (cars are 160 wide)
constexpr double kAlongside = 150;     // sideways distance held while coming up beside it
constexpr double kFlank = 1.5;         // segments behind the opponent the car coasts at
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Distance ahead from lap position a to lap position b, within one lap.
double LapAhead(double a, double b, int32_t lap) {
  double d = b - a;
  if (lap > 0) {
    d = std::fmod(d, lap);
    if (d < 0) d += lap;
  }
  return d;
}

}  // namespace

double Autopilot::TargetX(const GameObj& car, int32_t lap, double width) {
  // The nearest target ahead that still reacts.
  const GameObj* best = nullptr;
  double bestAhead = kTargetsAhead;
  for (int32_t i = 0; i < Defs::maxGameObjects; ++i) {
    const GameObj* go = GameObjects::GetGOByIndex(i);
    if (!go || !go->active || go->isRacer || !go->colFlag_canHitPlayer || !go->onHitFunction ||
        go->hitPlayerStatName.empty())
      continue;
    const double ahead = LapAhead(car.lapZpos, GameObj::LapPosition(go->zpos, lap), lap);
    if (ahead < 1 || ahead >= bestAhead) continue;
    best = go;
    bestAhead = ahead;
  }
  if (!best) return kNone;
  // A moving sign is met where it will be when the car gets there.
  const double ticks = bestAhead / std::max(car.zvel + car.turboVel, 1.0);
  const double x = best->xpos + best->xvel * std::min(ticks, 10.0) * (best->type == 1 ? 1 : 0);
  return std::clamp(x, -width * kTargetShare, width * kTargetShare);
}

double Autopilot::GateX(double width) {
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day) return kNone;
  for (int32_t i = 0; i < Defs::maxGameObjects; ++i) {
    const GameObj* go = GameObjects::GetGOByIndex(i);
    if (!go || !go->active || go->gateSide == 0 || go->gateIndex != day->currentActiveGate || go->isRacer)
      continue;
    const double x = go->xpos + go->gateSide * kGateOutside;
    return std::clamp(x, -width * kTargetShare, width * kTargetShare);
  }
  return kNone;
}

const GameObj* Autopilot::GrudgeOpponent(const GameObj& car) {
  for (const GameObj* go : Game_Torvane::racerList) {
    if (go != &car && go->state == 0) return go;
  }
  return nullptr;
}

double Autopilot::GrudgeX(const GameObj& car) {
  const GameObj* go = GrudgeOpponent(car);
  if (!go) return kNone;
  // A shove turns it only from the side (more across than along, and the
  // depth gap counts twenty-fold): level with it on the car's own side,
  // steering into its flank; further back, coming up beside it.
  const double side = car.xpos < go->xpos ? -1 : 1;
  if (std::fabs(go->zpos - car.zpos) < kShoveReach) return go->xpos + side * kShoveOverlap;
  return go->xpos + side * kAlongside;
}

bool Autopilot::IsGrudgeDay() {
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  return day && day->eventType == LevelItemInfoType::type_GRUDGE;
}

double Autopilot::KindX(const GameObj& car, const Road& road, double width) {
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day) return kNone;
  if (day->eventType == LevelItemInfoType::type_MyRoadBlockS) return TargetX(car, road.GetLapLength(), width);
  if (day->eventType == LevelItemInfoType::type_GATES) return GateX(width);
  if (day->eventType == LevelItemInfoType::type_GRUDGE) return GrudgeX(car);
  return kNone;
}

double Autopilot::PassingX(const GameObj& car, double x, double width) {
  // The nearest car ahead within reach that overlaps the line at x; or,
  // with none, one closing in from just behind, which would shunt the car.
  const GameObj* nearest = nullptr;
  const GameObj* behind = nullptr;
  for (const GameObj* go : Game_Torvane::racerList) {
    if (go == &car) continue;
    const double dz = go->zpos - car.zpos;
    if (dz <= 0 && dz > -kTrafficBehind && go->zvel > car.zvel - kClosing &&
        std::fabs(go->xpos - car.xpos) < kPassGap) {
      if (!behind || dz > behind->zpos - car.zpos) behind = go;
    }
    if (dz <= 0 || dz > kTrafficAhead || std::fabs(go->xpos - x) >= kPassGap) continue;
    if (!nearest || dz < nearest->zpos - car.zpos) nearest = go;
  }
  // A car on the tail comes first: the shunts are what wear the car out.
  if (behind && (!nearest || behind->zpos - car.zpos > -kOnTail)) nearest = behind;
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
  double target = line * width, gain = kLineGain;
  const bool grudge = line == 0 && eventKinds && IsGrudgeDay();
  if (line == 0 && eventKinds) {
    const double kind = KindX(*car, *road, width);
    if (!std::isnan(kind)) {
      target = kind;
      gain = kKindGain;
    }
  }
  if (!grudge) {  // the grudge opponent is there to be hit
    const double around = PassingX(*car, target, width);
    if (around != target) gain = kKindGain;
    target = around;
  }
  const double wanted = std::clamp(push + (target - car->xpos) * gain, -strength, strength);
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
  const GameObj* rival = grudge ? GrudgeOpponent(*car) : nullptr;
  if (tooFast || runningWide) {
    // Slowed to a crawl, it creeps on rather than standing in the bend.
    Main::down1 = car->zvel > 2;
    Main::up1 = car->zvel < 2;
  } else if (rival) {
    // Held just behind its flank: pressed on while it is ahead, coasting
    // beside it, braking once past it.
    const double dz = rival->zpos - car->zpos;
    Main::up1 = dz > kFlank;
    Main::down1 = dz < 0 && car->zvel > 1;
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
