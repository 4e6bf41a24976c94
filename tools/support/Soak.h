#pragma once
// The soak driver of tools and benchmarks (never the game): the whole game
// on a headless host under RandomInput, with the autopilot driving some
// races (chosen at random as each begins, and taking over a race that
// random input has kept going too long). It logs every page change and
// every race begun and ended, and after each burst of random input, with
// nothing down, checks that no steering, brake or boost flag of Main is
// left set. Seeded: the game's random generator and the input both follow
// the seed, so a run repeats tick for tick.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "support/Autopilot.h"
#include "support/RandomInput.h"

namespace plat {
class HeadlessHost;
}

namespace torvane {

class Soak {
 public:
  Soak(plat::HeadlessHost& host, uint64_t seed);

  // Each log line (page changes, races), without a newline; none: quiet.
  std::function<void(const std::string&)> log;

  // Input for the tick about to run; call once before each tick.
  void BeforeTick();
  // What the tick just run did; "" or the fault it showed.
  std::string AfterTick();

  // Whether the tick just run was a race tick in play.
  bool RaceTick() const { return raceTick_; }
  // Whether the last BeforeTick fed input to the host.
  bool FedInput() const { return input_.FedThisTick(); }
  // Pages and days visited, races and who drove them.
  std::string Summary() const;

  static constexpr int64_t kRandomRaceTicks = 2700;  // race ticks random input drives before the autopilot

 private:
  void Log(const std::string& line) const;
  void RaceBegan();
  void RaceEnded(const char* how);

  plat::HeadlessHost& host_;
  RandomInput input_;
  Autopilot pilot_;
  uint64_t ticks_ = 0;
  bool autopilot_ = false;  // the autopilot drives the race under way
  bool inRace_ = false;
  bool raceTick_ = false;
  int32_t lastLevelTimer_ = 0;
  const void* lastPlayer_ = nullptr;
  std::string page_;
  std::map<std::string, int> pages_;  // visits by page name
  std::map<int32_t, int> days_;       // races by calendar day (month * 100 + day)
  int races_ = 0, byAutopilot_ = 0, takenOver_ = 0, finished_ = 0;
};

}  // namespace torvane
