// Every car's hit tests of one tick: 41 cars, each against the road objects
// (CarObjectCollision) and the billboards (CarBillboardCollision) it passed,
// among 300 other objects, with 20 hittable objects spread over the lap (a
// race) or 200 (far more than any day places with a full field). Target:
// under 0.05 ms a tick with 200, so a race tick of 41 cars fits its 0.15 ms.
// The "allocs" counter counts operator new calls per tick; it must be 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "career/CarCollision.h"
#include "career/GameVars.h"
#include "frame/Utils.h"
#include "items/SimpleCollision.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/Road.h"
#include "support/AllocationCounter.h"
#include "support/RaceFixture.h"

using namespace torvane;

namespace {

constexpr int kCars = 41;
constexpr int kOthers = 300;

struct Race {
  std::vector<GameObj*> cars;
  int hits = 0;

  explicit Race(int targets) {
    racefixture::ResetRaceState();
    if (!racefixture::StartDay(racefixture::MakeDay(0, 3))) std::abort();
    const double lap = Game::road->GetLapLength();
    Utils::SeedRandom(5);
    for (int k = 0; k < kOthers; ++k) {
      GameObj* go = GameObjects::AddObj(0, 0, Utils::RandBetweenFloat(0, lap));
      if (go) go->is3DObject = true;
    }
    for (int k = 0; k < targets; ++k) {
      GameObj* go = Game::AddRoadGameObjectAt("obj_pitmen", Utils::RandBetweenFloat(-900, 900), 0,
                                              Utils::RandBetweenFloat(0, lap), 0, 1);
      if (!go) std::abort();
      go->InitRoadObject_SmallObstacle();
      go->onHitFunction = [this](GameObj&) { ++hits; };
    }
    for (int k = 0; k < kCars; ++k) {
      GameObj* car = GameObjects::AddObj(Utils::RandBetweenFloat(-500, 500), 0, lap + 40 * k);
      if (!car) std::abort();
      car->collisionData.assign(1, SimpleCollision{});
      car->collisionData[0].rect = {-80, -50, 160, 50};
      car->colFlag_isPlayer = k == kCars - 1;
      cars.push_back(car);
    }
  }
  void Tick() {
    ++GameVars::levelPlayTime;
    const double lap = Game::road->GetLapLength();
    for (GameObj* car : cars) {
      if (car->zpos > 3 * lap) car->zpos -= 2 * lap;  // stay on the built road
      car->oldzpos = car->zpos;
      car->zpos += 8;
      car->zvel = 8;
      CarCollision::CarObjectCollision(*car);
      benchmark::DoNotOptimize(CarCollision::CarBillboardCollision(*car));
    }
  }
};

void BM_CarHitsOfOneTick(benchmark::State& state) {
  static racefixture::HeadlessRun run{"torvane-bench"};
  Race race(static_cast<int>(state.range(0)));
  for (int i = 0; i < 30; ++i) race.Tick();
  const std::size_t before = testsupport::Allocations();
  int64_t ticks = 0;
  for (auto _ : state) {
    race.Tick();
    ++ticks;
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(testsupport::Allocations() - before) /
                                                static_cast<double>(ticks));
  state.counters["hits/tick"] =
      benchmark::Counter(static_cast<double>(race.hits) / static_cast<double>(ticks + 30));
}
BENCHMARK(BM_CarHitsOfOneTick)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
