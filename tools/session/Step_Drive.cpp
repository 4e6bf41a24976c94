// Session steps that drive the player's car with the autopilot: drive (to
// the day's end, checked and reported), pilot (a stretch of it), drive to
// (up to a place in the lap) and tracks, and the car's names of `set`
// (condition, turbo, offroad).
#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "career/SaveData.h"
#include "objects/GameObj.h"
#include "pages/PauseMenu.h"
#include "race/Game.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "session/Session.h"
#include "sound/Audio.h"
#include "support/Autopilot.h"
#include "support/RaceFixture.h"

namespace session {
namespace {

using torvane::Game;
using torvane::GameObj;
using torvane::GameVars;

constexpr int64_t kTicksPerLapLimit = 20000;  // a lap slower than this has stalled
constexpr int64_t kPilotLimit = 3000;         // ticks `pilot hit` waits for a hit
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

bool DayEnded() { return Game::levelState == Game::levelState_Complete; }

// What the day is judged on, as the end line gives it.
std::string Hits(const torvane::LevelItemInfoPart& day) {
  namespace T = torvane;
  if (day.eventType == T::LevelItemInfoType::type_MyRoadBlockS)
    return std::to_string(GameVars::MyRoadBlockshit);
  if (day.eventType == T::LevelItemInfoType::type_GATES)
    return std::to_string(GameVars::numGatesSuccess) + " (" + std::to_string(GameVars::numGatesFail) +
           " bad)";
  if (day.eventType == T::LevelItemInfoType::type_OVERTAKE) return std::to_string(GameVars::cars_overtaken);
  if (day.eventType == T::LevelItemInfoType::type_GRUDGE) return std::to_string(GameVars::cars_spunoff);
  return "0";
}

// How the day ended, read in the tick it ended.
std::string HowEnded(const torvane::LevelItemInfoPart& day) {
  namespace T = torvane;
  if (GameVars::playerFinishedRace) return "the finish";
  if (day.eventType == T::LevelItemInfoType::type_GRUDGE && GameVars::cars_spunoff > 0) return "a spin-off";
  if (day.eventType == T::LevelItemInfoType::type_OVERTAKE && day.overtakeTimer < 0)
    return "the overtake countdown";
  return "the countdown";
}

// What the career held before the drive, to check the day's end against.
struct Before {
  int32_t saves = 0;
  int32_t cash = 0;
};

// The end of the day: its kind, how and when it ended, what it was judged
// on, the grade, the prize and the cash; "" or why the end is not one
// completed day, graded, paid and saved once.
std::string RaceEnd(const Before& before, const std::string& how, int64_t ticks) {
  const torvane::LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day) return "the race ended without a day";
  static const char* const kGrades[] = {"failed", "passed", "gold"};
  const int32_t grade = std::clamp(day->lastResult, 0, 2);
  std::string place;
  if (day->IsRaceKind()) {
    place = ", place " + std::to_string(torvane::Game_Torvane::GetFinalPlayerPosition() + 1) + " of " +
            std::to_string(torvane::Game_Torvane::racerList.size());
  }
  const int32_t saves = torvane::SaveData::saveCount - before.saves;
  std::printf(
      "drive: %s ended by %s after %lld ticks (race clock %d)%s, hits %s, grade %s, prize $%d, "
      "hit cash $%d, cash after $%d\n",
      day->eventType.c_str(), how.c_str(), static_cast<long long>(ticks), GameVars::raceTotalTimer,
      place.c_str(), Hits(*day).c_str(), kGrades[grade], Game::playerRaceCash, GameVars::levelCash,
      Game::cash);
  if (!Game::levelSuccessFlag) return "the day ended without its success flag";
  if (!day->played) return "the day ended but is not marked played";
  if (day->lastResult < 0 || day->lastResult > 2)
    return "the day ended with grade " + std::to_string(day->lastResult);
  if (saves != 1) return "the day's end saved " + std::to_string(saves) + " times, not once";
  const int64_t paid = static_cast<int64_t>(Game::cash) - before.cash;
  if (paid != Game::playerRaceCash && Game::cash != INT32_MAX)
    return "the day paid $" + std::to_string(paid) + ", not its prize of $" +
           std::to_string(Game::playerRaceCash);
  if (Game::playerRaceCash <= 0) return "the day's end paid no prize";
  return {};
}

// drive [LAPS|finish]: LAPS laps from the start line (the first crossing
// comes first when the car stands before it), or to the day's end by
// default (the finish, or a timed kind's own end); each lap's ticks
// printed; a day that ends while driving ends the drive with its end line.
// Then every touch released.
std::string DriveStep(Session& s, const Args& a) {
  GameObj* car = RaceCar();
  if (!car) return "no race runs (start one with day N)";
  if (DayEnded()) return "the day has ended already";
  const bool toFinish = a.empty() || a[0] == "finish";
  const int64_t laps = toFinish ? 0 : *ToInt(a[0]);
  torvane::Autopilot pilot;
  Drive d;
  const Before before{torvane::SaveData::saveCount, Game::cash};
  // Laps run line to line: before the first crossing the lap to come is
  // lap 1.
  const int64_t lastLap = std::max<int64_t>(car->currentLap, 1) + laps;
  int32_t lap = car->currentLap;
  std::string how;
  while (how.empty() && (toFinish || car->currentLap < lastLap)) {
    if (s.host().quitRequested()) return "the game quit while driving";
    if (Game::goPlayer != car || Game::gameState != Game::gameState_Play)
      return "the race ended while driving";
    if (torvane::PauseMenu::active)
      return car->state == GameObj::carState_Wreck ? "the car is a wreck: the race waits on the pause overlay"
                                                   : "the race is paused";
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
    if (DayEnded() && GameVars::currentLevelItemInfoPart) how = HowEnded(*GameVars::currentLevelItemInfoPart);
  }
  offRoadFrom = -1;
  torvane::Autopilot::ReleaseAll();
  std::printf("drive: %lld ticks, %s (%lld ticks off the road), condition %.2f\n",
              static_cast<long long>(d.ticks), d.offRoad == 0 ? "on the road throughout" : "off the road",
              static_cast<long long>(d.offRoad), car->health);
  if (!how.empty()) return RaceEnd(before, how, d.ticks);
  return {};
}

// The one-shots heard by the running `pilot`, listed while a Listening lives.
std::vector<std::string> heard;
struct Listening {
  Listening() {
    heard.clear();
    torvane::Audio::oneShotListener = [](std::string_view name) {
      if (std::find(heard.begin(), heard.end(), name) == heard.end()) heard.emplace_back(name);
    };
  }
  ~Listening() { torvane::Audio::oneShotListener = nullptr; }
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;
};

// The kinds' counts together: targets hit, gates judged, cars spun off.
int64_t KindCount() {
  return int64_t{GameVars::MyRoadBlockshit} + GameVars::numGatesSuccess + GameVars::numGatesFail +
         GameVars::cars_spunoff;
}

// pilot T|hit: T ticks under the autopilot, or until the next target hit,
// gate judged or car spun off (at most kPilotLimit ticks); early when the
// day ends. Prints the ticks, the day's counts and the effect sounds started
// meanwhile.
std::string PilotStep(Session& s, const Args& a) {
  GameObj* car = RaceCar();
  if (!car) return "no race runs (start one with day N)";
  const bool untilHit = a[0] == "hit";
  const int64_t ticks = untilHit ? kPilotLimit : *ToInt(a[0]);
  const int64_t count = KindCount();
  torvane::Autopilot pilot;
  Drive d;
  const Listening listening;
  while (d.ticks < ticks && !DayEnded()) {
    if (s.host().quitRequested()) return "the game quit while driving";
    if (Game::goPlayer != car || Game::gameState != Game::gameState_Play)
      return "the race ended while driving";
    DriveTick(&s, pilot, *car, d);
    if (untilHit && KindCount() != count) break;
  }
  torvane::Autopilot::ReleaseAll();
  std::string sounds;
  for (const std::string& n : heard) sounds += (sounds.empty() ? "" : ", ") + n;
  std::printf("pilot: %lld ticks, targets hit %d, gates %d good %d bad, spin-offs %d%s; sounds: %s\n",
              static_cast<long long>(d.ticks), GameVars::MyRoadBlockshit, GameVars::numGatesSuccess,
              GameVars::numGatesFail, GameVars::cars_spunoff, DayEnded() ? ", the day has ended" : "",
              sounds.empty() ? "none" : sounds.c_str());
  if (untilHit && KindCount() == count && !DayEnded())
    return "nothing hit in " + std::to_string(kPilotLimit) + " ticks";
  return {};
}

// drive to Z: under the autopilot until the car passes lap position Z (at
// most a lap's tick limit); early when the day ends.
std::string DriveToStep(Session& s, const Args& a) {
  GameObj* car = RaceCar();
  if (!car) return "no race runs (start one with day N)";
  const double z = static_cast<double>(*ToInt(a[0]));
  if (z >= Game::road->GetLapLength())
    return "the lap is only " + std::to_string(Game::road->GetLapLength()) + " long";
  torvane::Autopilot pilot;
  Drive d;
  while (!(car->lapOldZpos < z && car->lapZpos >= z) && !DayEnded()) {
    if (s.host().quitRequested()) return "the game quit while driving";
    if (Game::goPlayer != car || Game::gameState != Game::gameState_Play)
      return "the race ended while driving";
    if (d.ticks > kTicksPerLapLimit) return "not there after " + std::to_string(kTicksPerLapLimit) + " ticks";
    DriveTick(&s, pilot, *car, d);
  }
  torvane::Autopilot::ReleaseAll();
  std::printf("drive to: %lld ticks%s\n", static_cast<long long>(d.ticks),
              DayEnded() ? ", the day has ended" : "");
  return {};
}

// drive for T: T ticks under the autopilot, then every touch released and
// the player's place printed; the race may end first.
std::string DriveForStep(Session& s, const Args& a) {
  GameObj* car = RaceCar();
  if (!car) return "no race runs (start one with day N)";
  torvane::Autopilot pilot;
  Drive d;
  for (int64_t t = *ToInt(a[0]); t > 0; --t) {
    if (s.host().quitRequested()) return "the game quit while driving";
    if (Game::goPlayer != car || Game::gameState != Game::gameState_Play) break;
    DriveTick(&s, pilot, *car, d);
  }
  torvane::Autopilot::ReleaseAll();
  std::printf("drive for: %lld ticks, place %d of %d (%lld ticks off the road)\n",
              static_cast<long long>(d.ticks), torvane::Game_Torvane::GetCurrentPlayerPosition() + 1,
              static_cast<int>(torvane::Game_Torvane::racerList.size()), static_cast<long long>(d.offRoad));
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
static const StepRegistration sessionStep_drive_for(
    {"drive for", "drive for T", 1, 1, [](const Args& a) { return CheckInt("T", a[0], 1, 1000000); },
     DriveForStep});
SESSION_STEP(
    pilot, "pilot T|hit", 1, 1,
    [](const Args& a) { return a[0] == "hit" ? std::string() : CheckInt("T", a[0], 1, 1000000); }, PilotStep);
static const StepRegistration sessionStep_drive_to(
    {"drive to", "drive to Z", 1, 1, [](const Args& a) { return CheckInt("Z", a[0], 0, 1000000); },
     DriveToStep});
SESSION_STEP(
    tracks, "tracks", 0, 0, [](const Args&) { return std::string(); }, TracksStep);

}  // namespace session
