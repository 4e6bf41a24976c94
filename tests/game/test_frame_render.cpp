// The race frame around the road renderer: game objects queued in depth
// (lap-relative copies, hidden and inactive objects), drawn by their render
// functions or plainly, the minimap, the road plan and the steady cam.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "frame/DisplayObj.h"
#include "frame/Utils.h"
#include "items/EdObj.h"
#include "items/PhysObj.h"
#include "items/PhysObjs.h"
#include "objects/GameObj.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "race/Game.h"
#include "road/Road.h"
#include "road/RoadRender_BitmapLineWithWalls.h"
#include "road/RoadSeg.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

constexpr plat::ARGB kBlack = 0xFF000000;

// Builds a one-frame sprite, blue with a red left column so that a mirrored draw can be told from
// a plain one. The offsets place the bitmap relative to its registration point: -20, -40 for a 40
// x 40 bitmap puts that point at the middle of the bottom edge.
std::unique_ptr<DisplayObj> Sprite(int w, int h, double ox, double oy) {
  auto d = std::make_unique<DisplayObj>(nullptr, 1, 0);
  DisplayObjFrame f;
  f.bitmapData = std::make_shared<plat::Bitmap>(w, h, false, 0xFF0000FF);
  f.bitmapData->fillRect({0, 0, 1, h}, 0xFFFF0000);  // left column red
  f.xoffset = ox;
  f.yoffset = oy;
  d->frames.push_back(f);
  return d;
}

// A flat road of three laps of 1000 segments and a pool of objects.
class ObjectQueue : public ::testing::Test {
 protected:
  // The renderer keeps a pointer to the fixture's road, so a test may change the road before
  // calling Frame. All 30 objects start active and three-dimensional; tests that need fewer
  // replace the pool or switch some off.
  void SetUp() override {
    road.lapLength = 1000;
    road.roadSegs.assign(3000, RoadSeg());
    r.InitOnce();
    r.skyResolved = true;
    r.road = &road;
    objs.resize(30);
    for (GameObj& go : objs) {
      go.active = true;
      go.is3DObject = true;
    }
  }
  // Runs the steps before Render in the order they depend on: the camera position decides which
  // road segments are in view, and the objects are then queued into those draw segments.
  void Frame(double camZ) {
    r.SetCameraPos(0, 300, camZ);
    r.SetupRender(&target, road.roadSegs);
    r.AddGameObjects(objs);
  }
  // Draw segments holding a record of the object, in order.
  std::vector<int> SegmentsOf(const GameObj& go) {
    // Objects are matched by address, so the pool must not be resized between Frame and this call.
    // Only the first nextFreeObj entries of a segment are read. An object queued twice gives two
    // numbers, which lets the tests catch unwanted copies.
    std::vector<int> out;
    for (int i = 0; i < r.render_count; ++i) {
      const RoadDrawSeg& d = r.roadDrawSegs[static_cast<size_t>(i)];
      for (int k = 0; k < d.nextFreeObj; ++k)
        if (d.objs[static_cast<size_t>(k)].gameObject == &go) out.push_back(i);
    }
    return out;
  }

  Road road;
  RoadRender_BitmapLineWithWalls r;
  std::vector<GameObj> objs;
  plat::Bitmap target{800, 480, false, kBlack};
};

TEST_F(ObjectQueue, ObjectsAreQueuedInTheirSegmentAndOneLapAhead) {
  // The expected segment is the distance from the camera's segment, 1900. Plain positions may also
  // appear one lap ahead: 905.5 + 1000 = 1905.5 gives 5. Lap-relative ones keep only their lap
  // position: 2950.5 becomes 950.5, which is 50 past the camera's 900, and 5.5 lies beyond the lap
  // line at 1005.5, which gives 105.
  struct Case {
    double zpos;
    bool lapRelative;
    std::vector<int> segments;
  };
  // The view spans 1900 .. 2300: lap positions 900 .. 1300.
  const Case cases[] = {
      {1950.5, false, {50}},  // in view
      {905.5, false, {5}},    // a lap behind the camera: its copy a lap ahead
      {5.5, true, {105}},     // lap-relative, just past the lap line
      {2950.5, true, {50}},   // lap-relative, any lap
      {2300, false, {}},      // the end of the view
      {1899.9, false, {}},    // behind the camera
      {-5, false, {}},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so no flag or position carries over from the case before.
    objs.assign(1, GameObj());
    objs[0].active = objs[0].is3DObject = true;
    objs[0].zpos = c.zpos;
    objs[0].useLapForRender = c.lapRelative;
    Frame(1900.3);
    EXPECT_EQ(SegmentsOf(objs[0]), c.segments) << c.zpos;
  }
}

TEST_F(ObjectQueue, LapRelativeObjectAtLapPosition5Point5IsQueuedOnceInSegment105) {
  objs.assign(1, GameObj());
  GameObj& go = objs[0];
  go.active = go.is3DObject = go.useLapForRender = true;
  go.zpos = 5.5;
  go.xpos = 120;
  go.ypos = -40;
  Frame(1900.3);
  ASSERT_EQ(SegmentsOf(go), std::vector<int>{105});
  const RoadDrawSeg& d = r.roadDrawSegs[105];
  const RoadObj& o = d.objs[0];
  // Depth runs at 10 units per segment. The camera stands 0.3 into its segment, which gives the
  // offset of -3.
  EXPECT_NEAR(r.ZStepOffset, -3, 1e-9);
  // The object lies 105.5 segments past the start of the camera's segment, so 1055 in depth, and
  // 1052 once the camera's own offset is taken off.
  EXPECT_NEAR(o.zpos, 1055 + r.ZStepOffset, 1e-9);
  // The perspective scale at depth 1052 is 100 / 1053, about 0.095. Screen positions are scaled by
  // it around x 320 and y 120.
  const double s = 100 / (1 + o.zpos);
  EXPECT_NEAR(o.xpos, (120 + d.cx) * s + 320, 1e-9);
  EXPECT_NEAR(o.ypos, (d.cy - 40) * s + 120, 1e-9);
  // ypos1 is the road surface under the object and leaves out the object's own height of -40,
  // which ypos includes.
  EXPECT_NEAR(o.ypos1, d.cy * s + 120, 1e-9);
  EXPECT_EQ(o.scale, 1);
  EXPECT_FALSE(o.xflip);
  EXPECT_EQ(o.billboard, nullptr);
}

TEST_F(ObjectQueue, InactiveFlatAndHiddenObjectsAreNotQueued) {
  objs.assign(4, GameObj());
  for (GameObj& go : objs) go.active = go.is3DObject = true, go.zpos = 1950;
  objs[1].active = false;
  objs[2].is3DObject = false;
  objs[3].visible = false;
  Frame(1900);
  // Object 0 has none of the three flags changed and shows that the position itself is in view, so
  // the empty results below come from the flags alone.
  EXPECT_EQ(SegmentsOf(objs[0]), std::vector<int>{50});
  EXPECT_TRUE(SegmentsOf(objs[1]).empty());
  EXPECT_TRUE(SegmentsOf(objs[2]).empty());
  EXPECT_TRUE(SegmentsOf(objs[3]).empty());
}

TEST_F(ObjectQueue, TwentyOneObjectsInOneSegmentDrawOnlyTheFirstTwenty) {
  std::vector<int> drawn;
  for (size_t k = 0; k < 22; ++k) {
    objs[k].zpos = 1950;
    // k is captured by value so that each function records its own number, while drawn is shared
    // by reference and must outlive the Render call.
    objs[k].renderFunction = [&drawn, k](RoadObj&, RoadDrawSeg&, RoadRender&) { drawn.push_back(int(k)); };
  }
  // The other eight objects are switched off, leaving 22 in the one segment; numbers 20 and 21 are
  // the ones that must be dropped.
  for (size_t k = 22; k < objs.size(); ++k) objs[k].active = false;
  Frame(1900);
  r.Render();
  ASSERT_EQ(drawn.size(), 20u);
  EXPECT_EQ(drawn.front(), 0);
  EXPECT_EQ(drawn.back(), 19);
}

TEST_F(ObjectQueue, RenderFunctionDrawsInsteadOfThePlainDraw) {
  auto spr = Sprite(40, 40, -20, -40);
  objs.assign(2, GameObj());
  int calls = 0;
  RoadRender* seen = nullptr;
  // Segment 1913 is 13 ahead of the camera, so the depth is 130 and the scale 100 / 131, about
  // 0.76. The pixel checks below rest on this distance.
  for (GameObj& go : objs) go.active = go.is3DObject = true, go.zpos = 1913, go.dobj = spr.get();
  objs[0].renderFunction = [&](RoadObj& o, RoadDrawSeg& ds, RoadRender& rr) {
    ++calls;
    seen = &rr;
    EXPECT_EQ(o.gameObject, &objs[0]);
    // The draw segment points into the road's own list and does not hold a copy, so a render
    // function sees the real segment.
    EXPECT_EQ(ds.rs, &road.roadSegs[1913]);
  };
  objs[1].xpos = 400;  // drawn plainly, to the right
  Frame(1900);
  r.Render();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, &r);
  // Object 0's sprite would stand at the centre of the road: not drawn.
  EXPECT_NE(target.getPixel32(320, 340), 0xFF0000FFu);
  // The world offset of 400 shrinks to about 305, so the sprite's middle is at screen x 625.
  const int x1 = static_cast<int>(320 + 400 * 100.0 / 131);
  EXPECT_EQ(target.getPixel32(x1, 340), 0xFF0000FFu);
}

TEST_F(ObjectQueue, PreRenderCallbackCanMirrorThePlainDraw) {
  auto spr = Sprite(40, 40, -40, -40);  // stands left of its registration point
  objs.assign(1, GameObj());
  GameObj& go = objs[0];
  go.active = go.is3DObject = true;
  go.zpos = 1913;
  go.dobj = spr.get();
  // Unlike a render function, this callback does not replace the plain draw. It runs before it and
  // may change the queued record, here its xflip.
  go.road_preRenderCallback = [](RoadObj& o, RoadDrawSeg&) { o.xflip = true; };
  Frame(1900);
  r.Render();
  // At this scale the 40-wide sprite covers about 30 pixels: from 290 to 320 unmirrored, from 320
  // to 350 mirrored.
  const double s = 100.0 / 131;
  // Mirrored, it stands right of the registration point at screen x 320.
  EXPECT_EQ(target.getPixel32(static_cast<int>(320 + 20 * s), 340), 0xFF0000FFu);
  EXPECT_EQ(target.getPixel32(static_cast<int>(320 + 40 * s + 0.5), 340),
            0xFFFF0000u);  // its left column at the right
}

TEST_F(ObjectQueue, RecordsOfTheCamerasOwnSegmentAreNotDrawn) {
  int calls = 0;
  objs.assign(1, GameObj());
  objs[0].active = objs[0].is3DObject = true;
  // Half a segment ahead of the camera, so still in draw segment 0. The object is queued there,
  // but Render skips that segment, so a queued record does not prove a draw.
  objs[0].zpos = 1900.5;
  objs[0].renderFunction = [&](RoadObj&, RoadDrawSeg&, RoadRender&) { ++calls; };
  Frame(1900);
  ASSERT_EQ(SegmentsOf(objs[0]), std::vector<int>{0});
  r.Render();
  EXPECT_EQ(calls, 0);
}

TEST_F(ObjectQueue, RoadWithoutLapsQueuesOnce) {
  // With a lap length of 0 there is no lap to wrap around, so the lap-relative flag must have no
  // effect and the position counts as it stands: 1950 - 1900 = 50.
  road.lapLength = 0;
  objs.assign(1, GameObj());
  objs[0].active = objs[0].is3DObject = objs[0].useLapForRender = true;
  objs[0].zpos = 1950;
  Frame(1900);
  EXPECT_EQ(SegmentsOf(objs[0]), std::vector<int>{50});
}

TEST_F(ObjectQueue, EditorObjectsAreQueuedAcrossTheRoadWidth) {
  PhysObjs defs;
  PhysObj def;
  def.name = "obj_test";
  def.graphics.emplace_back();
  def.graphics[0].scale = 2;
  defs.list.push_back(def);
  // Placed objects find their definition through typeName. The renderer holds only a pointer to
  // the list, so defs must outlive its use.
  r.objectDefs = &defs;
  std::vector<EdObj> placed(2);
  placed[0].typeName = "obj_test";
  placed[0].z = 1950.7;
  placed[0].x = 1000;  // the right edge of the road
  placed[0].y = -30;
  placed[0].scale = 3;
  placed[1].z = 2400;  // out of view
  Frame(1900);
  // Comes after Frame because the placed objects join the draw segments that Frame has set up.
  r.AddEditorRoadObjects(placed);
  const RoadDrawSeg& d = r.roadDrawSegs[50];
  ASSERT_EQ(d.nextFreeObj, 1);
  const RoadObj& o = d.objs[0];
  EXPECT_EQ(o.edObj, &placed[0]);
  EXPECT_EQ(o.gameObject, nullptr);
  // Only the whole segment counts for placed objects: z 1950.7 gives depth 50 * 10 = 500, not 507.
  // Game objects keep their fraction.
  EXPECT_NEAR(o.zpos, 500, 1e-9);
  const double s = 100.0 / 501;
  // The editor's x of 1000 becomes 300 in road units, a factor of 0.3.
  EXPECT_NEAR(o.xpos, (300 + d.cx) * s + 320, 1e-9);
  EXPECT_NEAR(o.ypos1, -30 * s, 1e-9);
  // The placed object's scale multiplies that of its definition's graphic: 3 * 2 = 6.
  EXPECT_EQ(o.scale, 6);
}

// --- minimap, road plan, steady cam: on the game's own road ---

class FrameParts : public HeadlessGame {
 protected:
  // Replaces the game's shared road with three straight laps. The minimap outline is not rebuilt
  // here, so a test that uses it must call InitTopDownMiniMap afterwards.
  void StraightLap(int32_t lap) {
    Game::road->lapLength = lap;
    Game::road->roadSegs.assign(static_cast<size_t>(lap) * 3, RoadSeg());
  }
  // This state is static and outlives each test. The player and racer pointers may refer to
  // objects local to a test body, which are gone by now, so they are dropped. Rebuilding the
  // minimap with a lap length of 0 empties the outline.
  void TearDown() override {
    Game::goPlayer = nullptr;
    Game_Torvane::racerList.clear();
    Game::road->roadSegs.clear();
    Game::road->lapLength = 0;
    Game::InitTopDownMiniMap();
  }
};

TEST_F(FrameParts, OutlineHasAPointEveryTwentySegments) {
  // Points stand at segments 0, 20, 40 and so on, so the count is the lap length divided by 20,
  // rounded up: 20 gives 1, 21 gives 2 and 41 gives 3.
  const struct {
    int32_t lap;
    size_t points;
  } cases[] = {{1, 1}, {20, 1}, {21, 2}, {41, 3}, {0, 0}};
  GameVars::StartCheckpointZ = 0;
  for (const auto& c : cases) {
    StraightLap(c.lap);
    Game::InitTopDownMiniMap();
    ASSERT_EQ(Game::miniMapPoints.size(), c.points) << c.lap;
  }
  StraightLap(41);
  Game::InitTopDownMiniMap();
  // Point 2 stands at segment 40. With 0.03 map units per segment and up being negative, its y is
  // -1.2, which is also the lowest y of the outline.
  EXPECT_NEAR(Game::miniMapPoints[2].x, 0, 1e-9);
  EXPECT_NEAR(Game::miniMapPoints[2].y, -40 * 0.03, 1e-9);  // straight up the screen
  EXPECT_NEAR(Game::mm_lowest_y, -1.2, 1e-9);
  EXPECT_NEAR(Game::mm_startline0.x, -6, 1e-9);  // across the track at the start
  EXPECT_NEAR(Game::mm_startline1.x, 6, 1e-9);
}

TEST_F(FrameParts, BendsTurnTheOutline) {
  StraightLap(400);
  // A positive changeX on every segment bends the whole lap one way, towards positive x on the
  // map.
  for (RoadSeg& s : Game::road->roadSegs) s.changeX = 1;
  Game::InitTopDownMiniMap();
  ASSERT_EQ(Game::miniMapPoints.size(), 20u);
  EXPECT_GT(Game::miniMapPoints[19].x, 0.5);  // turned right
  EXPECT_GT(Game::mm_highest_x, 0.5);
}

TEST_F(FrameParts, CarsSitAtTheOutlinePointOfTheirLapPosition) {
  StraightLap(2001);
  GameVars::StartCheckpointZ = 0;
  Game::InitTopDownMiniMap();
  // A lap of 2001 segments has points 0 to 100, and a position belongs to the point at or before
  // it: 39 / 20 gives 1. Position 2020 would need point 101, which does not exist, and -0.5 must
  // give none instead of being cut to point 0.
  const struct {
    double lapPos;
    int point;  // -1 for none
  } cases[] = {{0, 0}, {39, 1}, {40, 2}, {2000, 100}, {-0.5, -1}, {2020, -1}};
  for (const auto& c : cases) {
    const plat::Point* p = Game::MiniMapPointAt(c.lapPos);
    if (c.point < 0) {
      EXPECT_EQ(p, nullptr) << c.lapPos;
    } else {
      // Addresses are compared: the result points into miniMapPoints itself, so it should not be
      // kept across a rebuild of the outline.
      EXPECT_EQ(p, &Game::miniMapPoints[static_cast<size_t>(c.point)]) << c.lapPos;
    }
  }
}

TEST_F(FrameParts, MinimapShowsThePlayerRedAndOtherCarsMagentaAtHalfOpacity) {
  StraightLap(2001);
  GameVars::StartCheckpointZ = 0;
  Game::InitTopDownMiniMap();
  GameObj player, rival;
  player.colFlag_isPlayer = true;
  player.lapZpos = 1000;     // outline point 50
  player.zpos = 9999;        // the player's own lap position is not refreshed
  rival.zpos = 1600 + 2001;  // lap position 1600: point 80
  Game::goPlayer = &player;
  // The player is in the racer list too, and its dot must still come out red, not magenta.
  Game_Torvane::racerList = {&player, &rival};
  plat::Bitmap target(800, 480, false, kBlack);
  Game::RenderTopDownMiniMap(target);
  // Point k lands at (790, 90 - 0.6 k): the outline's top at y 30.
  auto channels = [&](int x, int y) {
    const plat::ARGB c = target.getPixel32(x, y);
    return std::vector<int>{int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)};
  };
  // From 90 - 0.6 k: the player's point 50 gives y 60, the rival's point 80 gives y 42, and y 75
  // is point 25, where only the line is drawn.
  const std::vector<int> playerDot = channels(790, 60), rivalDot = channels(790, 42),
                         line = channels(790, 75);
  // Half opacity over black turns a full channel of 255 into about 128; the tolerance of 8 allows
  // for rounding and smoothing.
  EXPECT_NEAR(playerDot[0], 128, 8);
  EXPECT_LT(playerDot[1], 10);
  EXPECT_NEAR(rivalDot[0], 128, 8);
  EXPECT_LT(rivalDot[1], 10);
  EXPECT_NEAR(rivalDot[2], 128, 8);
  EXPECT_NEAR(line[0], 128, 8);
  EXPECT_NEAR(line[1], 128, 8);
  EXPECT_EQ(target.getPixel32(790, 20), kBlack);  // above the map
  EXPECT_EQ(target.getPixel32(700, 60), kBlack);  // beside it
  // Drawing the map also refreshes the rival's lap position from its zpos: 3601 - 2001 = 1600.
  EXPECT_NEAR(rival.lapZpos, 1600, 1e-9);
}

// On a white picture (a snow track) the white outline keeps a dark edge.
TEST_F(FrameParts, MinimapOutlineHasADarkEdgeOnAWhitePicture) {
  StraightLap(2001);
  GameVars::StartCheckpointZ = 0;
  Game::InitTopDownMiniMap();
  // Without cars no dot can cover the columns that are sampled below.
  Game::goPlayer = nullptr;
  Game_Torvane::racerList.clear();
  plat::Bitmap target(800, 480, false, 0xFFFFFFFF);
  Game::RenderTopDownMiniMap(target);
  auto grey = [&](int x, int y) {
    const plat::ARGB c = target.getPixel32(x, y);
    return (int((c >> 16) & 255) + int((c >> 8) & 255) + int(c & 255)) / 3;
  };
  EXPECT_GT(grey(790, 75), 245);                              // the line, white
  for (int x : {784, 796}) EXPECT_LT(grey(x, 75), 170) << x;  // its edges either side
  EXPECT_GT(grey(780, 75), 250);                              // the picture beyond
}

TEST_F(FrameParts, RoadPlanStepsOnePixelUpPerStepAndTracesTheDrive) {
  StraightLap(2000);
  // The step is the length divided by the height, rounded up, and at least 1, which keeps the plan
  // within the frame. Length 1001 on height 100 takes steps of 11 and so 91 lines; 2000 on 226
  // takes steps of 9 and 223 lines; 50 on 100 takes steps of 1 and 50 lines.
  const struct {
    int32_t length;
    double height;
    size_t lines;
  } cases[] = {{0, 100, 0}, {1000, 100, 100}, {1001, 100, 91}, {2000, 226, 223}, {50, 100, 50}};
  for (const auto& c : cases) {
    plat::Graphics g;
    Game::DrawRoadPlan(g, {10, 20, 60, c.height}, c.length);
    size_t lines = 0, moves = 0;
    for (const plat::GraphicsCommand& k : g.commands()) {
      lines += k.op == plat::GraphicsCommand::Op::LineTo;
      moves += k.op == plat::GraphicsCommand::Op::MoveTo;
    }
    EXPECT_EQ(lines, c.lines) << c.length;
    EXPECT_LE(lines, c.height) << c.length;  // the plan fits the frame
    EXPECT_EQ(moves, 1u);
    EXPECT_EQ(Game::roadPlanCurrentPos, 0);
  }
  GameVars::playerFinalZ = 35;  // steps of 10: traced up to step 4
  plat::Graphics g;
  Game::DrawRoadPlan(g, {10, 20, 60, 100}, 1000);
  // Six updates are more than the four steps needed to reach 35, so this also shows that the trace
  // stops there and does not run on.
  for (int k = 0; k < 6; ++k) Game::UpdateRoadPlan(g, {10, 20, 60, 100}, 1000);
  EXPECT_EQ(Game::roadPlanCurrentPos, 4);
  // TearDown does not reset this static value, so it is put back here for the tests that follow.
  GameVars::playerFinalZ = 0;
}

TEST_F(FrameParts, SteadyCamDriftsWithinTheAmplitudeOfTheSpeed) {
  Utils::SeedRandom(7);
  for (double speed : {0.0, 5.0, 10.0}) {
    // A timer of 1 makes the next update draw a new target and interval, so each speed is tested
    // on a fresh draw.
    Game::steadyCamTimer = 1;
    Game::UpdateSteadyCam(speed);
    // The amplitude grows with speed: 2 at rest, 16 at speed 5 and 30 at speed 10.
    const double amp = 2 + 2.8 * speed;
    EXPECT_GE(Game::steadyCamTimerMax, 5);
    EXPECT_LE(Game::steadyCamTimerMax, 20);
    EXPECT_LE(std::abs(Game::steadyCamToX), amp);
    EXPECT_LE(std::abs(Game::steadyCamToY), amp);
    const int32_t n = Game::steadyCamTimerMax;
    // Each update takes one off the timer, so n - 1 more of them leave it at 1, just before the
    // next draw.
    for (int k = 0; k < n - 1; ++k) Game::UpdateSteadyCam(speed);
    EXPECT_EQ(Game::steadyCamTimer, 1);
  }
  Game::StartScreenShake(true);
  EXPECT_EQ(Game::screenShakeTimer, 4);
  Game::StartScreenShake(false);
  EXPECT_EQ(Game::screenShakeTimerMax, 2);
}

}  // namespace

TEST_F(ObjectQueue, AnObjectsFrameThatIsNoFiniteNumberDrawsFrameZeroOrNothing) {
  auto spr = Sprite(40, 40, -20, -40);  // one frame
  // The sprite has a single frame. Not-a-number falls back to frame 0 and is drawn, while infinite
  // and huge values lie outside the frame list and draw nothing. Converting such values straight
  // to an integer would be undefined in C++.
  const struct {
    double frame;
    bool drawn;
  } cases[] = {{0, true},         {std::numeric_limits<double>::quiet_NaN(), true},
               {INFINITY, false}, {-INFINITY, false},
               {1e20, false},     {-1e20, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    // The target is shared by all cases, so it is cleared first; otherwise a sprite left by an
    // earlier case could pass for this one's.
    target.fillRect({0, 0, 800, 480}, kBlack);
    objs.assign(1, GameObj());
    objs[0].active = objs[0].is3DObject = true;
    objs[0].zpos = 1913;
    objs[0].xpos = 400;
    objs[0].dobj = spr.get();
    objs[0].frame = c.frame;
    Frame(1900);
    r.Render();
    const int x1 = static_cast<int>(320 + 400 * 100.0 / 131);
    EXPECT_EQ(target.getPixel32(x1, 340) == 0xFF0000FFu, c.drawn);
  }
}
