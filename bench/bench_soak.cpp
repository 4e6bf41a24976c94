// The soak's random driver (tools/support/Soak.h) over the whole game on
// the headless host: after a warm-up, a fixed number of ticks of pages and
// races under random input and the autopilot. Counters: the growth of
// resident memory over the measured ticks, and from its peak over the first
// half to its peak over the second (target: under 10 MB), taken on the
// ticks no race runs, less the last race's road (a race gives its track's
// copies and sky back when it ends, and its road stays built for the
// failure page until the next: so each half's peak weighs the same state;
// pages and sounds met for the first time fill the first half, a leak
// grows both); operator new calls per
// race tick in play (target: 0; a restart is a race start and left out),
// over all of them and over the quiet ones
// that took no input (a touch's handlers are an event, not a tick's
// cost); the race ticks and the races begun.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "race/Game.h"
#include "road/Road.h"
#include "support/AllocationCounter.h"
#include "support/RaceFixture.h"
#include "support/ResidentMemory.h"
#include "support/Soak.h"

using namespace torvane;

namespace {

constexpr uint64_t kSeed = 3;
constexpr int kWarmUpTicks = 6000;

constexpr double kMB = 1024.0 * 1024.0;

double ResidentMB() { return static_cast<double>(ResidentMemory::Now()) / kMB; }

// The built road's segments and the billboards placed on them, counted
// again only when the road changes.
double RoadMB() {
  static const RoadSeg* counted = nullptr;
  static size_t countedSize = 0;
  static double mb = 0;
  const std::vector<RoadSeg>& segs = Game::road->roadSegs;
  if (segs.data() != counted || segs.size() != countedSize) {
    size_t bytes = segs.capacity() * sizeof(RoadSeg);
    for (const RoadSeg& seg : segs) bytes += seg.objs.capacity() * sizeof(RoadObj);
    counted = segs.data();
    countedSize = segs.size();
    mb = static_cast<double>(bytes) / kMB;
  }
  return mb;
}

bool InPlay() {
  return Game::gameState == Game::gameState_Play && Game::goPlayer &&
         Game::levelState == Game::levelState_Play;
}

void BM_Soak(benchmark::State& state) {
  static racefixture::HeadlessRun run{"torvane-bench-soak"};
  Soak soak(*run.host, kSeed);
  int races = 0;
  soak.log = [&races](const std::string& line) {
    if (line.find(": race of ") != std::string::npos) ++races;
  };
  for (int t = 0; t < kWarmUpTicks; ++t) {
    soak.BeforeTick();
    run.host->runTicks(1);
    soak.AfterTick();
  }
  const double before = ResidentMB();
  double peak[2] = {0, 0};  // of each half, between races, less the road
  std::size_t allocs = 0, quietAllocs = 0;
  int64_t raceTicks = 0, quietTicks = 0;
  races = 0;
  for (auto _ : state) {
    for (int64_t t = 0; t < state.range(0); ++t) {
      soak.BeforeTick();
      const bool wasInPlay = InPlay();
      const int32_t timer = Game::levelTimer;
      const std::size_t a0 = testsupport::Allocations();
      run.host->runTicks(1);
      const std::size_t n = testsupport::Allocations() - a0;
      // A tick that started the race again (the pause overlay's replay) is
      // a race start, not a race tick.
      if (wasInPlay && InPlay() && Game::levelTimer > timer) {
        allocs += n;
        ++raceTicks;
        if (!soak.FedInput()) {
          quietAllocs += n;
          ++quietTicks;
        }
      }
      if (!soak.AfterTick().empty()) std::abort();
      if (Game::gameState != Game::gameState_Play) {
        double& p = peak[t < state.range(0) / 2 ? 0 : 1];
        p = std::max(p, ResidentMB() - RoadMB());
      }
    }
  }
  const double after = ResidentMB();
  auto per = [](std::size_t a, int64_t ticks) {
    return ticks ? static_cast<double>(a) / static_cast<double>(ticks) : 0;
  };
  state.counters["rss_growth_MB"] = after - before;
  state.counters["rss_growth_2nd_half_MB"] = peak[1] - peak[0];
  state.counters["allocs_per_race_tick"] = per(allocs, raceTicks);
  state.counters["allocs_per_quiet_race_tick"] = per(quietAllocs, quietTicks);
  state.counters["race_ticks"] = static_cast<double>(raceTicks);
  state.counters["races"] = races;
}

}  // namespace

BENCHMARK(BM_Soak)->Arg(30000)->Arg(120000)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
