// Session steps that drive the player's car with the autopilot: drive and
// tracks, and the car's names of `set` (condition, turbo, offroad).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "session/Session.h"
#include "support/Autopilot.h"
#include "support/RaceFixture.h"

namespace session {
namespace {

using torvane::Game;
using torvane::GameObj;
using torvane::GameVars;

constexpr int64_t kTicksPerLapLimit = 20000;  // a lap slower than this has stalled
constexpr int64_t kOffRoadTicks = 150;        // the stretch `set offroad` drives beside the road
constexpr double kOffRoadLine = -1.15;        // its line, a share of the half-width (left)

// The tick of the next drive at which it leaves the road, or -1.
int64_t offRoadFrom = -1;

// The car of the running race, or none.
GameObj* RaceCar() {
  if (Game::gameState != Game::gameState_Play || !Game::road) return nullptr;
  return Game::goPlayer;
}

// How one stretch of driving went.
struct Drive {
  int64_t ticks = 0;     // ticks driven
  int64_t offRoad = 0;   // of them beyond the road's edge
  int64_t lapTicks = 0;  // of the current lap
};

// One tick under the autopilot, through the session (frames and sheet
// recorded) or, for `tracks`, the race update alone.
void DriveTick(Session* s, torvane::Autopilot& pilot, GameObj& car, Drive& d) {
  pilot.Press(&car, Game::road.get());
  if (s) {
    s->Tick(1);
  } else {
    Game::UpdateGameplay();
  }
  ++d.ticks;
  ++d.lapTicks;
  if (car.IsOffEdge(car.zpos)) ++d.offRoad;
}

std::string CheckDrive(const Args& a) {
  if (a.empty() || a[0] == "finish") return {};
  return CheckInt("LAPS", a[0], 1, 100);
}

// The end of the race: how and at which race tick it ended, the player's
// place and the day's grade.
void PrintRaceEnd() {
  const torvane::LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  static const char* const kGrades[] = {"failed", "passed", "gold"};
  const int32_t grade = day ? std::clamp(day->lastResult, 0, 2) : 0;
  std::printf("drive: %s at race tick %d, place %d of %d, grade %s\n",
              GameVars::playerFailedRace ? "failed" : "finished", GameVars::raceTotalTimer,
              torvane::Game_Torvane::GetFinalPlayerPosition() + 1,
              static_cast<int>(torvane::Game_Torvane::racerList.size()), kGrades[grade]);
}

// drive [LAPS|finish]: LAPS laps from the start line (the first crossing
// comes first when the car stands before it), or to the finish by default;
// each lap's ticks printed; then every touch released.
std::string DriveStep(Session& s, const Args& a) {
  GameObj* car = RaceCar();
  if (!car) return "no race runs (start one with day N)";
  const bool toFinish = a.empty() || a[0] == "finish";
  const int64_t laps = toFinish ? 0 : *ToInt(a[0]);
  torvane::Autopilot pilot;
  Drive d;
  // Laps run line to line: before the first crossing the lap to come is
  // lap 1.
  const int64_t lastLap = std::max<int64_t>(car->currentLap, 1) + laps;
  int32_t lap = car->currentLap;
  auto done = [&] {
    if (toFinish) return car->state == GameObj::carState_Finished || GameVars::playerFinishedRace;
    return car->currentLap >= lastLap;
  };
  while (!done()) {
    if (s.host().quitRequested()) return "the game quit while driving";
    if (Game::goPlayer != car || Game::gameState != Game::gameState_Play)
      return "the race ended while driving";
    if (d.lapTicks > kTicksPerLapLimit)
      return "lap " + std::to_string(lap) + " not done after " + std::to_string(kTicksPerLapLimit) + " ticks";
    const bool beside = offRoadFrom >= 0 && d.ticks >= offRoadFrom && d.ticks < offRoadFrom + kOffRoadTicks;
    pilot.line = beside ? kOffRoadLine : 0;
    DriveTick(&s, pilot, *car, d);
    if (car->currentLap != lap) {
      if (lap > 0) std::printf("drive: lap %d in %lld ticks\n", lap, static_cast<long long>(d.lapTicks));
      lap = car->currentLap;
      d.lapTicks = 0;
    }
  }
  offRoadFrom = -1;
  torvane::Autopilot::ReleaseAll();
  std::printf("drive: %lld ticks, %s (%lld ticks off the road)\n", static_cast<long long>(d.ticks),
              d.offRoad == 0 ? "on the road throughout" : "off the road", static_cast<long long>(d.offRoad));
  if (toFinish) PrintRaceEnd();
  return {};
}

// tracks: a lap of every track, line to line, on a race of its own; fails
// when the car leaves the road on any. The race left running is stopped.
std::string TracksStep(Session&, const Args&) {
  torvane::LevelItemInfoPart* const chosen = GameVars::currentLevelItemInfoPart;
  torvane::LevelItemInfo* const group = GameVars::currentLevelItemInfo;
  if (Game::gameState == Game::gameState_Play) Game::StopLevel();
  std::string failed;
  const int32_t count = static_cast<int32_t>(torvane::Levels::list.size());
  for (int32_t t = 0; t < count; ++t) {
    torvane::LevelItemInfoPart day;
    day.levelIndex = t;
    day.numLaps = 2;
    day.eventType = torvane::LevelItemInfoType::type_NULL;  // the player's car alone
    if (!torvane::racefixture::StartDay(day) || !RaceCar()) {
      failed.append(" ").append(std::to_string(t)).append(" (no race)");
      continue;
    }
    GameObj& car = *Game::goPlayer;
    torvane::Autopilot pilot;
    Drive d;
    while (car.currentLap < 1 && d.ticks < kTicksPerLapLimit) DriveTick(nullptr, pilot, car, d);
    d = Drive{};
    while (car.currentLap < 2 && d.ticks < kTicksPerLapLimit) DriveTick(nullptr, pilot, car, d);
    const bool lapped = car.currentLap >= 2;
    std::printf("tracks: track %2d, lap of %d segments in %lld ticks, %s\n", t, Game::road->GetLapLength(),
                static_cast<long long>(d.ticks),
                !lapped          ? "not completed"
                : d.offRoad == 0 ? "on the road"
                                 : "off the road");
    if (!lapped || d.offRoad != 0) failed.append(" ").append(std::to_string(t));
    torvane::Autopilot::ReleaseAll();
    Game::StopLevel();
  }
  GameVars::currentLevelItemInfoPart = chosen;
  GameVars::currentLevelItemInfo = group;
  if (!failed.empty()) return "tracks that failed:" + failed;
  return {};
}

std::string CheckShare(const std::string& what, const std::string& v) {
  const std::optional<double> x = ToReal(v);
  if (!x || *x < 0 || *x > 1) return what + " must be a number from 0 to 1, not \"" + v + "\"";
  return {};
}

const SettingRegistration condition({"condition", "the player's car health 0..1 (its damage layers)",
                                     [](const std::string& v) { return CheckShare("condition", v); },
                                     [](const std::string& v) {
                                       GameObj* car = RaceCar();
                                       if (!car) return std::string("no race runs");
                                       car->health = *ToReal(v);
                                       return std::string();
                                     }});
const SettingRegistration offroad({"offroad",
                                   "the next drive leaves the road at this tick of it for 150 ticks",
                                   [](const std::string& v) { return CheckInt("offroad", v, 0, 1000000); },
                                   [](const std::string& v) {
                                     offRoadFrom = *ToInt(v);
                                     return std::string();
                                   }});
const SettingRegistration turbo({"turbo", "the player's turbo charge 0..1",
                                 [](const std::string& v) { return CheckShare("turbo", v); },
                                 [](const std::string& v) {
                                   GameObj* car = RaceCar();
                                   if (!car) return std::string("no race runs");
                                   car->turboChargeLevel = *ToReal(v);
                                   return std::string();
                                 }});

}  // namespace

SESSION_STEP(drive, "drive [LAPS|finish]", 0, 1, CheckDrive, DriveStep);
SESSION_STEP(
    tracks, "tracks", 0, 0, [](const Args&) { return std::string(); }, TracksStep);

}  // namespace session
