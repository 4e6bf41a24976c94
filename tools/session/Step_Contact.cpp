// Session steps for car contact: cars N (AI cars beside and ahead of the
// player), beside K|ahead (a car of the field put by the player's side),
// press FLAGS T (touch flags held, no autopilot; while
// `set hold_cars 1` the cars of the latest `cars` or `beside` are held at their places
// by the player before every tick, so a contact lasts) and drive off left|right
// (the autopilot leaves the road to that side).
#include <cstdio>
#include <string>
#include <vector>

#include "career/CarCollision.h"

#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "race/Main.h"
#include "session/Session.h"
#include "support/Autopilot.h"

namespace session {
namespace {

using torvane::Game;
using torvane::GameObj;
using torvane::Main;

constexpr double kBeside = 100;      // road units between cars side by side
constexpr double kAhead = 0.8;       // segments between cars nose to tail
constexpr double kBesideBack = 0.5;  // segments a car beside stands behind the player
constexpr double kOffLine =
    3.0;  // the line beyond the road, a share of the half-width (well out among the scenery)
constexpr int64_t kOffRoadLimit = 3000;  // ticks a drive off may take to meet something

// An AI car placed by the latest `cars` or `beside` and its place against
// the player.
struct Placed {
  GameObj* car = nullptr;
  double dx = 0, dz = 0;  // road units across, segments along
};
std::vector<Placed> placed;
bool holdCars = false;
int64_t touching = 0;  // ticks in a row with a contact of the player's, over press steps

GameObj* RaceCar() {
  if (Game::gameState != Game::gameState_Play || !Game::road) return nullptr;
  return Game::goPlayer;
}

// cars N: car k stands beside the player (right, then left; half a
// segment back, so the side force on the player has one sign) when k is
// even, nose to tail ahead of it when odd.
std::string CarsStep(Session&, const Args& a) {
  GameObj* player = RaceCar();
  if (!player) return "no race runs (start one with day N)";
  const int64_t n = *ToInt(a[0]);
  placed.clear();
  touching = 0;
  for (int64_t k = 0; k < n; ++k) {
    const int64_t row = k / 2;
    const bool beside = k % 2 == 0;
    const double x = beside ? player->xpos + (row % 2 == 0 ? kBeside : -kBeside) : player->xpos;
    const double z = player->zpos + (beside ? -kBesideBack : kAhead * static_cast<double>(row + 1));
    GameObj* car = torvane::GameObjects::AddObj(x, 0, z);
    if (!car) return "the pool is full after " + std::to_string(k) + " cars";
    car->InitAIRacer(static_cast<int32_t>(k + 1), static_cast<int32_t>(n), 0);
    placed.push_back({car, x - player->xpos, z - player->zpos});
  }
  std::printf("cars: %lld AI cars\n", static_cast<long long>(n));
  return {};
}

// beside K|ahead: a car of the field put by the player's right side, half a
// segment back, and held there by press as the cars of `cars` are.
std::string BesideStep(Session&, const Args& a) {
  GameObj* player = RaceCar();
  if (!player) return "no race runs (start one with day N)";
  std::string why;
  GameObj* car = FindAICar(a[0], why);
  if (!car) return why;
  placed.assign(1, {car, kBeside, -kBesideBack});
  touching = 0;
  car->xpos = player->xpos + kBeside;
  car->zpos = car->oldzpos = player->zpos - kBesideBack;
  std::printf("beside: car %d\n", car->racerID);
  return {};
}

// The named flags of a comma-separated list; false for an unknown name.
bool SetFlags(const std::string& list, bool apply) {
  bool up = false, down = false, left = false, right = false, speed = false;
  size_t begin = 0;
  while (begin <= list.size()) {
    const size_t end = list.find(',', begin);
    const std::string name = list.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (name == "up") {
      up = true;
    } else if (name == "down") {
      down = true;
    } else if (name == "left") {
      left = true;
    } else if (name == "right") {
      right = true;
    } else if (name == "speed") {
      speed = true;
    } else if (name != "none") {
      return false;
    }
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  if (apply) {
    Main::up1 = up;
    Main::down1 = down;
    Main::left1 = left;
    Main::right1 = right;
    Main::speed1 = speed;
  }
  return true;
}

std::string CheckPress(const Args& a) {
  if (!SetFlags(a[0], false))
    return "FLAGS is a comma-separated list of up, down, left, right, speed or none, not \"" + a[0] + "\"";
  return CheckInt("T", a[1], 1, 100000);
}

// Each placed AI car still racing or spinning goes back to its place by
// the player and takes the player's speed for the coming tick.
void HoldPlaces(const GameObj& player) {
  for (const Placed& p : placed) {
    GameObj& car = *p.car;
    if (!car.active || car.name != "airacer" || car.isKnockedOut) continue;
    if (car.state != GameObj::aiState_Racing && car.state != GameObj::aiState_Spin) continue;
    car.xpos = player.xpos + p.dx;
    car.zpos = car.oldzpos = player.zpos + p.dz;
    car.zvel = car.tozvel = player.zvel + player.turboVel;
    car.racerChangeSpeedTimer = 2;  // no speed target of its own meanwhile
  }
}

// press FLAGS T: the flags held for T ticks, then released. Tells on which
// tick of an unbroken contact (counted over consecutive press steps) the
// player began to spin.
std::string PressStep(Session& s, const Args& a) {
  GameObj* player = RaceCar();
  if (!player) return "no race runs (start one with day N)";
  const int64_t ticks = *ToInt(a[1]);
  int64_t spunOn = 0;
  for (int64_t t = 0; t < ticks && Game::goPlayer == player; ++t) {
    SetFlags(a[0], true);
    if (holdCars) HoldPlaces(*player);
    const bool wasDriving = player->state == GameObj::carState_Driving;
    s.Tick(1);
    touching = torvane::CarCollision::collisionsThisFrame.empty() ? 0 : touching + 1;
    if (wasDriving && player->state == GameObj::carState_Spin && spunOn == 0) spunOn = touching;
  }
  torvane::Autopilot::ReleaseAll();
  if (spunOn > 0)
    std::printf("press: the player spun on tick %lld of contact\n", static_cast<long long>(spunOn));
  return {};
}

const SettingRegistration holdSetting({"hold_cars", "press holds the cars of `cars` at their places (0 or 1)",
                                       [](const std::string& v) {
                                         return v == "0" || v == "1" ? ""
                                                                     : "must be 0 or 1, not \"" + v + "\"";
                                       },
                                       [](const std::string& v) {
                                         holdCars = v == "1";
                                         return std::string();
                                       }});

std::string CheckDriveOff(const Args& a) {
  if (a[0] != "left" && a[0] != "right") return "drive off takes left or right, not \"" + a[0] + "\"";
  return {};
}

// drive off left|right: the autopilot holds a line beyond that edge until
// the car leaves driving (a crash or a spin), then the flags are released.
std::string DriveOffStep(Session& s, const Args& a) {
  GameObj* car = RaceCar();
  if (!car) return "no race runs (start one with day N)";
  torvane::Autopilot pilot;
  pilot.boost = false;
  pilot.line = a[0] == "left" ? -kOffLine : kOffLine;
  int64_t t = 0;
  while (car->state == GameObj::carState_Driving && t < kOffRoadLimit) {
    if (Game::goPlayer != car || Game::gameState != Game::gameState_Play)
      return "the race ended while driving";
    pilot.Press(car, Game::road.get());
    s.Tick(1);
    ++t;
  }
  torvane::Autopilot::ReleaseAll();
  if (car->state == GameObj::carState_Driving)
    return "the car met nothing in " + std::to_string(kOffRoadLimit) + " ticks off the road";
  std::printf("drive off: left driving after %lld ticks (state %d)\n", static_cast<long long>(t), car->state);
  return {};
}

}  // namespace

SESSION_STEP(
    cars, "cars N", 1, 1, [](const Args& a) { return CheckInt("N", a[0], 1, 500); }, CarsStep);
SESSION_STEP(press, "press FLAGS T", 2, 2, CheckPress, PressStep);
SESSION_STEP(
    beside, "beside K|ahead", 1, 1, [](const Args& a) { return CheckAICar(a[0]); }, BesideStep);
static const StepRegistration sessionStep_drive_off({"drive off", "drive off left|right", 1, 1, CheckDriveOff,
                                                     DriveOffStep});

}  // namespace session
