// flythrough: drives the player's car with the autopilot along a track at
// race speed through the headless game and writes race frames as PNG: for each
// track a contact sheet of frames along the lap (straight, bend, the top of
// its most marked hill when it has hills, start line, pit lane, and views
// spread round the lap until every cell of the sheet is filled) and the
// full-size frames.
//
//   flythrough <dir> [track index | all | hill] [speed segments/tick] [--sequence N]
//
// --sequence N also writes N consecutive ticks of every still
// (trackTT_K_tNN.png), to look at what changes from one tick to the next.
//
// "hill" shapes a steep hill into track 0 ahead of the car (the tracks' own
// hills are gentle) and writes frames approaching it, to see the road and
// the billboards beyond the crest cut at its line.
//
// Before each still the car is put 45 ticks back along the road at the
// speed asked for and driven there by the race itself: the car's own tick
// moves the camera, the sky and the minimap; the autopilot steers and holds
// the speed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "career/GameVars.h"
#include "items/PhysObj.h"
#include "objects/GameObj.h"
#include "platform/gfx/Bitmap.h"
#include "race/Camera.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "race/Main.h"
#include "road/Level.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadRender.h"
#include "road/RoadSeg.h"
#include "support/Autopilot.h"
#include "support/RaceFixture.h"

using namespace torvane;

namespace {

constexpr double kCameraBehind = 13;   // segments behind the car
constexpr double kCameraHeight = 300;  // road units above the road
constexpr int kLeadIn = 45;            // frames driven before each still
constexpr uint64_t kSeed = 1;          // the same skid marks at every run
constexpr double kHillRise = 10;       // road units a hill rises and falls to count as one
constexpr double kCrestLead = 30;      // segments the car is short of a crest's top
constexpr int kSheetColumns = 3;

struct Still {
  std::string what;
  double z = 0;  // the car's lap distance
};

// One race tick with the autopilot at the wheel, the accelerator let go at
// the speed asked for.
void Drive(Autopilot& pilot, GameObj& car, double speed) {
  pilot.Press(&car, Game::road.get());
  if (car.zvel >= speed) Main::up1 = false;
  Game::UpdateGameplay();
}

// The top of the lap's most marked hill: the road's height integrated from
// the bends' vertical curvature as the renderer does, each local top scored
// by the lesser of its rise over the 150 segments before and its fall over
// the 150 after. Its lap distance and score (road units), or -1 and 0 for a
// flat lap.
struct Crest {
  double z = -1;
  double rise = 0;
};

Crest FindCrest(double lap) {
  const std::vector<RoadSeg>& segs = Game::road->roadSegs;
  const size_t n = static_cast<size_t>(lap);
  if (segs.size() < 3 * n) return {};
  // Heights of lap copy 1 and the laps either side (negative is up).
  std::vector<double> y(3 * n);
  double dy = 0, h = 0;
  for (size_t i = 0; i < 3 * n; ++i) {
    y[i] = h;
    dy += segs[i].changeY;
    h += dy;
  }
  constexpr size_t kReach = 150;
  Crest best;
  for (size_t i = n; i < 2 * n; ++i) {
    if (!(y[i] < y[i - 1] && y[i] <= y[i + 1])) continue;
    double before = 0, after = 0;
    for (size_t k = 1; k <= kReach; ++k) {
      before = std::max(before, y[i - k] - y[i]);
      after = std::max(after, y[i + k] - y[i]);
    }
    const double rise = std::min(before, after);
    if (rise > best.rise) best = {static_cast<double>(i), rise};
  }
  return best;
}

std::vector<Still> PickStills(double lap) {
  Road& road = *Game::road;
  std::vector<Still> stills;
  const double start = GameVars::StartCheckpointZ;
  // Straight: the first 150 unbent segments past the start line.
  for (double z = 0; z < lap; z += 10) {
    const double zz = std::fmod(start + 60 + z, lap);
    if (road.IsRoadStraight(zz, 150)) {
      stills.push_back({"straight", zz + lap});
      break;
    }
  }
  // Bend: the sharpest bend of the lap, seen as the car enters it.
  double best = 0, bendZ = -1;
  for (int32_t z = 0; z < lap; ++z) {
    const double c = std::fabs(road.GetRoadChangeX(z + lap));
    if (c > best) best = c, bendZ = z;
  }
  if (bendZ >= 0) stills.push_back({"bend", bendZ + lap - 20});
  const Crest crest = FindCrest(lap);
  if (crest.z >= 0 && crest.rise >= kHillRise) stills.push_back({"crest", crest.z - kCrestLead});
  stills.push_back({"start line", start + lap - 25});
  if (const GameObj* pit = GameObjects::GetGameObjByName("pitlane_start")) {
    stills.push_back({"pit lane", pit->zpos + lap - 10});
  } else {
    for (const GameObj& go : GameObjects::objs) {
      if (go.active && go.physobj && go.dobj && go.physobj->initFunctionName &&
          *go.physobj->initFunctionName == "InitRoadObject_Pitlane_Start") {
        stills.push_back({"pit lane", go.zpos + lap - 10});
        break;
      }
    }
  }
  // Every cell of the sheet filled: views spread round the lap, away from
  // the stills already taken.
  for (int k = 1; stills.size() % kSheetColumns != 0 && k < 16; ++k) {
    const double z = std::fmod(start + lap * k / 4.0 + 50 * (k / 4), lap) + lap;
    bool near = false;
    for (const Still& st : stills)
      near = near || std::fabs(std::fmod(st.z - z + 1.5 * lap, lap) - lap / 2) > lap / 2 - 300;
    if (!near) stills.push_back({"lap view", z});
  }
  return stills;
}

// A hill from 10 to 70 segments past z: up, over the top at 40, down again.
void ShapeHill(int32_t z, double curve) {
  std::vector<RoadSeg>& segs = Game::road->roadSegs;
  for (int32_t k = 10; k < 70 && z + k < static_cast<int32_t>(segs.size()); ++k) {
    segs[static_cast<size_t>(z + k)].changeY = (k < 25 || k >= 55) ? -curve : curve;
  }
}

void Downscale(const plat::Bitmap& src, plat::Bitmap& into, int x, int y) {
  into.draw(src, plat::Matrix::Scale(0.5, 0.5).then(plat::Matrix::Translate(x, y)));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  int sequence = 0;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--sequence" && k + 1 < argc) {
      sequence = std::atoi(argv[++k]);
    } else {
      args.push_back(a);
    }
  }
  if (args.empty() || sequence < 0 || sequence > 1000) {
    std::fprintf(
        stderr,
        "usage: flythrough <dir> [track index | all | hill] [speed segments/tick] [--sequence N (0-1000)]\n");
    return 2;
  }
  const std::filesystem::path dir = args[0];
  const std::string which = args.size() > 1 ? args[1] : "all";
  const double speed = args.size() > 2 ? std::atof(args[2].c_str()) : 2.5;
  std::filesystem::create_directories(dir);

  racefixture::HeadlessRun run("torvane-fly");
  plat::Bitmap& screen = *run.game->screenBD;

  const int32_t tracks = static_cast<int32_t>(Levels::list.size());
  const bool hill = which == "hill";
  for (int32_t t = 0; t < tracks; ++t) {
    if (hill ? t != 0 : which != "all" && std::atoi(which.c_str()) != t) continue;
    racefixture::ResetRaceState();
    racefixture::StartDay(racefixture::MakeDay(t, 3), kSeed);
    GameObj* car = Game::goPlayer;
    Autopilot pilot;
    const double lap = Game::road->GetLapLength();
    if (!car || lap <= 0) {
      std::fprintf(stderr, "flythrough: track %d has no race\n", t);
      continue;
    }
    std::vector<Still> stills;
    if (hill) {
      const int32_t z = static_cast<int32_t>(lap + GameVars::StartCheckpointZ + 400);
      ShapeHill(z, 1.2);
      for (int k = 0; k < 6; ++k) stills.push_back({"hill", z + kCameraBehind - 60.0 + k * 12});
    } else {
      stills = PickStills(lap);
    }
    const int rows = static_cast<int>((stills.size() + kSheetColumns - 1) / kSheetColumns);
    plat::Bitmap sheet(400 * kSheetColumns, 240 * rows, false, 0xFF000000);
    std::printf("track %d \"%s\": lap %g, start line %g\n", t,
                Levels::list[static_cast<size_t>(t)].name.c_str(), lap, GameVars::StartCheckpointZ);
    for (size_t k = 0; k < stills.size(); ++k) {
      car->zpos = stills[k].z - kLeadIn * speed;
      car->zvel = speed;
      car->xpos = car->xvel = 0;
      GameVars::playerRot = 0;
      for (int f = 0; f < kLeadIn; ++f) {
        Drive(pilot, *car, speed);
        Game::Render(screen);
      }
      char name[64];
      std::snprintf(name, sizeof name, "track%02d_%zu.png", t, k);
      screen.writePNG((dir / name).string());
      Downscale(screen, sheet, 400 * static_cast<int>(k % kSheetColumns),
                240 * static_cast<int>(k / kSheetColumns));
      std::printf("  %zu %-10s car z %.1f (lap %.1f)\n", k, stills[k].what.c_str(), car->zpos, car->lapZpos);
      for (int f = 0; f < sequence; ++f) {
        Drive(pilot, *car, speed);
        Game::Render(screen);
        std::snprintf(name, sizeof name, "track%02d_%zu_t%02d.png", t, k, f);
        screen.writePNG((dir / name).string());
      }
    }
    char name[64];
    std::snprintf(name, sizeof name, "sheet_track%02d.png", t);
    sheet.writePNG((dir / name).string());
  }
  return 0;
}
