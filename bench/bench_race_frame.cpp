// A full race frame on one core, beside memcpy of the screen in the same run:
// sky, 400 projected segments of road with verges and walls, the track's
// billboards, 150 game-object sprites with colour transforms, the player's
// car in its three layers with turbo flames, the copy to the screen and the
// minimap, through Game::Render of the headless game.
// Target: a frame under 0.5 ms (the frame budget is 33 ms). The "allocs"
// counter counts operator new calls per frame; it must be 0.
//
// BM_RaceFrameGrid: day 4's 40-car grid in view, every car in its layers
// with its paint, half of them damaged and with turbo flames. Target: a
// frame under 0.8 ms.
//
// `bench_race_frame --frames=N` renders exactly N full frames (150 tinted
// sprites) and exits, for counting instructions (see bench/README.md);
// `--grid-frames=N` does the same with the 40-car grid, for timing the
// whole process against N = 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "platform/gfx/Bitmap.h"
#include "race/Camera.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadRender.h"
#include "support/AllocationCounter.h"
#include "support/RaceFixture.h"

using namespace torvane;

namespace {

constexpr int kSprites = 150;
constexpr int kTrack = 3;  // walls on the left, verges, billboards

struct Race {
  racefixture::HeadlessRun run{"torvane-bench"};
  double startZ = 0;

  Race() {
    racefixture::ResetRaceState();
    Utils::SeedRandom(1);  // the day's cars placed alike whatever ran before
    if (!racefixture::StartDay(racefixture::MakeDay(kTrack, 3))) std::abort();
    // Where the left wall runs and the road bends, a lap in.
    const Road& road = *Game::road;
    startZ = road.GetLapLength() + 200;
    for (int32_t z = road.GetLapLength(); z < 2 * road.GetLapLength(); z += 50) {
      if (road.GetRoadSeg(z).wallHeightL != 0 && road.GetRoadChangeX(z + 100) != 0) {
        startZ = z;
        break;
      }
    }
    // 150 tinted car-sized sprites along the view (art 120-170 px wide at
    // the car's scale of 1.25).
    const int frames[] = {2, 6, 9, 13, 15, 29};
    DisplayObj* sprites = GraphicObjects::GetDisplayObjByName("billboardObjects");
    Utils::SeedRandom(3);
    for (int k = 0; k < kSprites; ++k) {
      GameObj* go = GameObjects::AddObj(Utils::RandBetweenFloat(-500, 500), 0, startZ + 20 + k * 2.5);
      if (!go) break;
      go->is3DObject = true;
      go->dobj = sprites;
      go->frame = frames[k % 6];
      go->scale = 1.25;
    }
    // The player's car at full turbo and worn enough for its heaviest
    // damage layer: every layer and the flames drawn.
    GameObj& car = *Game::goPlayer;
    car.turboVel = CarData::turboMaxVel;
    car.health = 0.8;
  }
};

Race& TheRace() {
  static Race race;
  return race;
}

// Frame `step` of the run: the camera a little further on, the sky turned.
void RenderFrame(Race& race, int step) {
  Camera& cam = *Game::camera;
  cam.x = 0;
  cam.y = 300;
  cam.z = race.startZ + (step % 8) * 0.37;  // within the sprites' reach
  GameObj& car = *Game::goPlayer;
  car.xpos = cam.x;
  car.zpos = cam.z - GameVars::normalCameraZOffset;
  GameVars::playerRot = step % 1280;
  Game::Render(*race.run.game->screenBD);
}

// The placed sprites shown (tinted or not) or hidden.
void SetSprites(int mode) {
  plat::ColorTransform tint;
  tint.rOff = -40;
  tint.gOff = 20;
  tint.bOff = -10;
  for (GameObj& go : GameObjects::objs) {
    if (!go.active || go.physobj || go.colFlag_isPlayer) continue;  // the placed sprites only
    go.visible = mode != 0;
    if (mode == 2) {
      go.colorTransform.reset();
    } else {
      go.colorTransform = tint;
    }
  }
}

// state.range(0): 1 the full frame; for reading its cost, 0 without the
// 150 sprites (road, the track's billboards, the car, minimap), 2 with them
// untinted and 3 without the player's car.
void BM_RaceFrame(benchmark::State& state) {
  Race& race = TheRace();
  SetSprites(state.range(0) == 3 ? 1 : static_cast<int>(state.range(0)));
  Game::goPlayer->visible = state.range(0) != 3;
  int step = 0;
  Game::Render(*race.run.game->screenBD);  // first frame: the sky clip and caches
  const long before = static_cast<long>(testsupport::Allocations());
  for (auto _ : state) {
    RenderFrame(race, ++step);
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(static_cast<long>(testsupport::Allocations()) - before),
                         benchmark::Counter::kAvgIterations);
  const RoadRender* r = Game::road->GetRenderer();
  state.counters["segments"] = r->render_count;
  int queued = 0;
  for (int i = 0; i < r->render_count; ++i) queued += r->roadDrawSegs[static_cast<size_t>(i)].nextFreeObj;
  state.counters["sprites"] = queued;
}
BENCHMARK(BM_RaceFrame)
    ->Arg(1)
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ScreenMemcpy(benchmark::State& state) {
  std::vector<uint32_t> a(800 * 480, 0xFF102030), b(800 * 480);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScreenMemcpy)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Day 4, a 40-car championship round, set up as the calendar does it; its
// 39 AI cars closed up in rows of four over the 60 segments ahead of the
// player's car at the back, on their lanes; every other one damaged to its
// heaviest layer and turboing, the player's car at full turbo.
void StartGrid() {
  racefixture::ResetRaceState();
  LevelItemInfoPart* day = racefixture::NthCalendarDay(4);
  if (!day || !racefixture::StartDay(*day, 7)) std::abort();
  GameObj& player = *Game::goPlayer;
  int k = 0;
  for (GameObj* car : Game_Torvane::racerList) {
    if (car == &player) continue;
    car->zpos = car->oldzpos = player.zpos + 15 + (k / 4) * 6;
    car->xpos = car->GetLaneXPos(1 + 2 * (k % 4));
    car->racer_isTurboing = k % 2 == 0;
    car->health = k % 2 == 0 ? 0.3 : 1;
    ++k;
  }
  player.turboVel = CarData::turboMaxVel;
}

// A grid frame: the camera where the player's car puts it.
void RenderGridFrame(Race& race) {
  GameObj& car = *Game::goPlayer;
  Camera& cam = *Game::camera;
  cam.x = car.xpos;
  cam.y = GameVars::normalCameraYOffset;
  cam.z = car.zpos + GameVars::normalCameraZOffset;
  Game::Render(*race.run.game->screenBD);
}

void BM_RaceFrameGrid(benchmark::State& state) {
  Race& race = TheRace();
  StartGrid();
  RenderGridFrame(race);  // first frame: the cars' clips
  const long before = static_cast<long>(testsupport::Allocations());
  for (auto _ : state) {
    RenderGridFrame(race);
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(static_cast<long>(testsupport::Allocations()) - before),
                         benchmark::Counter::kAvgIterations);
  const RoadRender* r = Game::road->GetRenderer();
  int queued = 0;
  for (int i = 0; i < r->render_count; ++i) queued += r->roadDrawSegs[static_cast<size_t>(i)].nextFreeObj;
  state.counters["sprites"] = queued;
}
BENCHMARK(BM_RaceFrameGrid)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The counted frames (callgrind's --toggle-collect names this function).
[[gnu::noinline]] void RenderFrames(Race& race, int frames) {
  for (int step = 1; step <= frames; ++step) RenderFrame(race, step);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strncmp(argv[1], "--grid-frames=", 14) == 0) {
    Race& race = TheRace();
    StartGrid();
    RenderGridFrame(race);
    for (int n = std::atoi(argv[1] + 14); n > 0; --n) RenderGridFrame(race);
    return 0;
  }
  if (argc > 1 && std::strncmp(argv[1], "--frames=", 9) == 0) {
    Race& race = TheRace();
    SetSprites(1);
    RenderFrame(race, 0);  // first frame: the sky clip and caches
    RenderFrames(race, std::atoi(argv[1] + 9));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
