// Building the longest track's road for 10 laps, as a race start does. The
// budget is 20 ms a build. The road object lives for the whole run, as the
// game's does, so only the first build of a run also maps its memory; that
// one is reported apart (first_build_ms).
#include <benchmark/benchmark.h>

#include <chrono>

#include "frame/EmbeddedDocument.h"
#include "items/ObjectParameters.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadData.h"

using namespace torvane;

namespace {

constexpr double kBudgetMs = 20;

// The registry, the road definitions and the track list, read once.
Level* LongestTrack() {
  static ObjectParameters registry;
  static Level* longest = [] {
    pugi::xml_document objects;
    EmbeddedDocument::Parse("Game_Data_object1", objects);
    registry.LoadObjectParams(objects.child("data"));
    ObjectParameters::Install(&registry);
    RoadData::InitOnce();
    Levels::LoadAll();
    Level* best = nullptr;
    for (Level& l : Levels::list) {
      if (l.roadLayout && (!best || l.roadLayout->GetHighestZ() > best->roadLayout->GetHighestZ())) best = &l;
    }
    return best;
  }();
  return longest;
}

void BM_BuildLongestTrackTenLaps(benchmark::State& state) {
  Level* track = LongestTrack();
  if (!track) {
    state.SkipWithError("no track with a road layout");
    return;
  }
  static Road road;
  static double firstMs = -1;
  if (firstMs < 0) {
    const auto t0 = std::chrono::steady_clock::now();
    road.CreateRoadFromBlocks(*track->roadLayout, 10);
    firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  double totalMs = 0;
  int64_t builds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    road.CreateRoadFromBlocks(*track->roadLayout, 10);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(road.roadSegs.data());
    totalMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    ++builds;
  }
  const double meanMs = builds ? totalMs / static_cast<double>(builds) : 0;
  state.counters["lap_segments"] = road.GetLapLength();
  state.counters["segments"] = road.GetNumSegs();
  state.counters["mean_ms"] = meanMs;
  state.counters["first_build_ms"] = firstMs;
  state.counters["budget_ms"] = kBudgetMs;
  if (meanMs > kBudgetMs) state.SkipWithError("a build takes longer than the 20 ms budget");
}
BENCHMARK(BM_BuildLongestTrackTenLaps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
