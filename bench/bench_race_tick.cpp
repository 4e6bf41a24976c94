// One race tick (UpdateGameplay, no drawing) over a whole calendar day
// driven by the autopilot from the rolling start to the finish: day 4, a
// 40-car championship round (target: a median under 0.15 ms), and day 30's
// 80 cars beside it. Each tick is timed on its own; the counters give the
// median, the ticks driven and the operator new calls per tick after the
// first tick, which must be 0. A crash that stops the race ends the run
// early (the ticks counter shows it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "career/GameVars.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "support/AllocationCounter.h"
#include "support/Autopilot.h"
#include "support/RaceFixture.h"

using namespace torvane;

namespace {

constexpr int kTickLimit = 20000;

void BM_RaceTickOverADay(benchmark::State& state) {
  static racefixture::HeadlessRun run{"torvane-bench"};
  std::vector<double> times;
  times.reserve(kTickLimit);
  std::size_t allocs = 0;
  for (auto _ : state) {
    racefixture::ResetRaceState();
    GameVars::championshipFirstTime = false;  // no hint pausing the race
    LevelItemInfoPart* day = racefixture::NthCalendarDay(state.range(0));
    if (!day || !racefixture::StartDay(*day, 7)) std::abort();
    Autopilot pilot;
    times.clear();
    allocs = 0;
    for (int t = 0;
         t < kTickLimit && Game::goPlayer && Game::levelState == Game::levelState_Play && Game::RaceRuns();
         ++t) {
      pilot.Press(Game::goPlayer, Game::road.get());
      const std::size_t before = testsupport::Allocations();
      const auto t0 = std::chrono::steady_clock::now();
      Game::UpdateGameplay();
      const auto t1 = std::chrono::steady_clock::now();
      // The finish tick books and saves the race: not a race tick's cost.
      if (t > 0 && Game::levelState == Game::levelState_Play) allocs += testsupport::Allocations() - before;
      times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    Autopilot::ReleaseAll();
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
  state.counters["ticks"] = static_cast<double>(times.size());
  state.counters["allocs"] =
      times.empty() ? 0 : static_cast<double>(allocs) / static_cast<double>(times.size());
}

}  // namespace

BENCHMARK(BM_RaceTickOverADay)->Arg(4)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
