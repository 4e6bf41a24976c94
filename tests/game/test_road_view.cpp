// The road view of the real tracks, tick to tick: the far distance keeps
// still while the car drives on at a steady speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "career/GameVars.h"
#include "platform/gfx/Bitmap.h"
#include "race/Game.h"
#include "road/Road.h"
#include "road/RoadRender_BitmapLineWithWalls.h"
#include "road/RoadSeg.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

using RoadView = HeadlessGame;

// The road, verges and walls of one camera place (no sky, no sprites) into
// the bitmap; returns the first screen row nearer than depth 3000.
int DrawRoad(RoadRender_BitmapLineWithWalls& r, plat::Bitmap& into, double camZ) {
  r.SetCameraPos(0, 300, camZ);
  r.SetupRender(&into, Game::road->roadSegs);
  r.BuildRoadCommands();
  into.fillRect(into.rect(), 0xFF000000);
  into.draw(r.g);
  for (int i = r.render_count - 1; i >= 0; --i) {
    const RoadDrawSeg& d = r.roadDrawSegs[static_cast<size_t>(i)];
    if (d.z < 3000) return static_cast<int>(d.ypos);
  }
  return 0;
}

// Share of the far pixels (depth beyond 3000: road, verges and walls) that
// change between two ticks 2.5 segments apart, over a stretch of each track.
// Near walls, which rise over the far rows, are taken off the road.
TEST_F(RoadView, FarDistanceChangesLittleFromTickToTick) {
  struct Case {
    int track;
    double most;  // largest share of far pixels that may change
  };
  const Case cases[] = {{0, 0.25}, {1, 0.25}, {2, 0.25}, {7, 0.25}};  // before: 0.45, 0.50, 0.38, 0.58
  for (const Case& c : cases) {
    racefixture::ResetRaceState();
    ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(c.track, 3)));
    auto* r = dynamic_cast<RoadRender_BitmapLineWithWalls*>(Game::road->GetRenderer());
    ASSERT_NE(r, nullptr);
    r->skyResolved = true;
    plat::Bitmap a(800, 480, false), b(800, 480, false);
    long changed = 0, far = 0;
    const double lap = Game::road->GetLapLength();
    std::vector<RoadSeg>& segs = Game::road->roadSegs;
    for (double z = lap + 100; z < lap + 2100; z += 100) {
      // Near walls reach up over the far rows: only the far ones are kept.
      for (size_t k = 0; k < segs.size() && k < static_cast<size_t>(z) + 303; ++k)
        segs[k].wallHeightL = segs[k].wallHeightR = 0;
      const int farEnd = DrawRoad(*r, a, z);
      const int top = std::max(0, r->render_highestY);
      DrawRoad(*r, b, z + 2.5);
      for (int y = top; y < std::min(farEnd, 480); ++y)
        for (int x = 0; x < 800; ++x) {
          ++far;
          changed += a.getPixel32(x, y) != b.getPixel32(x, y);
        }
    }
    ASSERT_GT(far, 20000) << "track " << c.track;
    const double share = static_cast<double>(changed) / static_cast<double>(far);
    std::printf("track %d: %.3f of %ld far pixels change\n", c.track, share, far);
    EXPECT_LT(share, c.most) << "track " << c.track;
  }
}

}  // namespace
