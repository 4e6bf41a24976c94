// Every career track built for the most laps its days race: a closed,
// drivable road in every lap copy, dressed over the whole lap, with the
// start, grid and pit lane where the days put the cars.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "TrackWorld.h"
#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "road/BillboardDef.h"
#include "road/Levels.h"
#include "road/RoadData.h"

using namespace torvane;

namespace {

using tracks::BuiltTrack;
using tracks::numCareerTracks;

class BuiltRoad : public ::testing::TestWithParam<int32_t> {
 protected:
  // Each track is built once per test binary, when a test first asks for it.
  static const BuiltTrack& Built(int32_t t) {
    static std::map<int32_t, BuiltTrack> built;
    auto it = built.find(t);
    if (it == built.end()) it = built.emplace(t, tracks::Build(t)).first;
    return it->second;
  }
  // Building loads the documents, which some checks read before the road.
  void SetUp() override { (void)b(); }
  int32_t track() const { return GetParam(); }
  const BuiltTrack& b() const { return Built(track()); }
  const Road& road() const { return b().road; }
  int32_t L() const { return b().lapLength; }
  int32_t S() const { return static_cast<int32_t>(tracks::StartLineZ(*b().level)); }
  const RoadSeg& seg(int64_t i) const { return road().roadSegs.at(static_cast<size_t>(i)); }
  int64_t count() const { return static_cast<int64_t>(road().roadSegs.size()); }
};

TEST_P(BuiltRoad, HoldsEveryLapCopyTheLongestDayNeeds) {
  ASSERT_GT(L(), 0);
  EXPECT_EQ(road().GetNumLaps(), tracks::MaxLaps(track()));
  EXPECT_EQ(count(), int64_t{L()} * (b().laps + 2));
  // Room behind the start for 80 cars, and a build that stays quick.
  EXPECT_GE(L(), 6000);
  EXPECT_LE(L(), 14000);
}

TEST_P(BuiltRoad, IsWideEnoughEverywhereAndNarrowEnoughForHitterTargets) {
  const bool hitter = tracks::IsHitterTrack(track());
  double lo = 1e9, hi = 0;
  for (const RoadSeg& s : road().roadSegs) {
    lo = std::min(lo, s.width);
    hi = std::max(hi, s.width);
  }
  EXPECT_GE(lo, 600);
  if (hitter) {
    EXPECT_LE(hi, 1000);
  }
  EXPECT_LE(hi, 1300);
}

TEST_P(BuiltRoad, HasVergesAndKnownDefinitionsOnEverySegment) {
  int64_t bare = 0, unknown = 0;
  for (const RoadSeg& s : road().roadSegs) {
    bare += s.colL == 0 || s.colR == 0;
    unknown += RoadData::GetEdgeDefByIndex(s.edgeIndexL) == nullptr ||
               RoadData::GetEdgeDefByIndex(s.edgeIndexR) == nullptr ||
               RoadData::GetRoadSurfaceDefByIndex(s.surfaceIndex) == nullptr ||
               (s.wallHeightL != 0 && RoadData::GetEdgeDefByIndex(s.wallIndexL) == nullptr);
  }
  EXPECT_EQ(bare, 0);
  EXPECT_EQ(unknown, 0);
}

// Under the desert sky (frame 3) the ground is sand and gravel: no verge
// the road draws has a green texel.
TEST_P(BuiltRoad, ShowsNoGrassUnderADesertSky) {
  if (b().level->bgFrame != 3) return;
  std::map<int32_t, bool> verges;
  for (int64_t i = 0; i < L(); ++i) verges[seg(i).edgeIndexL] = verges[seg(i).edgeIndexR] = true;
  for (const auto& [index, used] : verges) {
    const RoadEdgeDef* e = RoadData::GetEdgeDefByIndex(index);
    ASSERT_TRUE(e && e->origBD) << index;
    int64_t green = 0;
    for (int y = 0; y < e->origBD->height(); ++y) {
      for (int x = 0; x < e->origBD->width(); ++x) {
        const uint32_t p = e->origBD->getPixel32(x, y);
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
        green += g > r + 24 && g > bl + 24;
      }
    }
    EXPECT_EQ(green, 0) << e->name;
  }
}

TEST_P(BuiltRoad, HasBendsTheCarCanHold) {
  double sharpest = 0;
  for (const RoadSeg& s : road().roadSegs) sharpest = std::max(sharpest, std::abs(s.changeX));
  EXPECT_LE(sharpest, 5 * RoadData::globalCurve + 1e-9);
  EXPECT_GT(sharpest, 0);
}

TEST_P(BuiltRoad, DrawsTheMinimapAsAClosedLoop) {
  const tracks::Outline o = tracks::MinimapOutline(road());
  // One full turn, either way round.
  EXPECT_NEAR(std::abs(o.turned), 2 * M_PI, 2 * M_PI * 0.003);
  // The walk ends where it began (pixels), the map fits the screen's corner
  // and the circuit never crosses itself.
  EXPECT_LT(std::hypot(o.endX, o.endY), 2.0);
  EXPECT_LE(o.width, 250);
  EXPECT_LE(o.height, 200);
  EXPECT_GE(o.width, 20);
  EXPECT_GE(o.height, 20);
  EXPECT_EQ(o.Crossings(), 0);
}

TEST_P(BuiltRoad, PaintsTheGridBeforeAndTheFlagOnTheStartLine) {
  const int32_t flag = RoadData::GetRoadSurfaceIndexByName("road_normal_flag");
  const int32_t grid = RoadData::GetRoadSurfaceIndexByName("road_normal_grid");
  for (int32_t lap = 0; lap <= b().laps; ++lap) {
    SCOPED_TRACE(lap);
    const int64_t s = int64_t{lap} * L() + S();
    EXPECT_EQ(seg(s).surfaceIndex, flag);
    EXPECT_EQ(seg(s - 1).surfaceIndex, grid);
    EXPECT_EQ(seg(s - 100).surfaceIndex, grid);
  }
}

TEST_P(BuiltRoad, HasAPitLaneWhereTheCarsLookForIt) {
  const EdObj *start = nullptr, *end = nullptr;
  for (const EdObj& o : b().level->roadLayout->GetObjects()) {
    if (o.typeName == "obj_pitlane_start") start = &o;
    if (o.typeName == "obj_pitlane_end") end = &o;
  }
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  const int32_t pitSurface = RoadData::GetRoadSurfaceIndexByName("road_normal_pitlane");
  for (auto z = static_cast<int64_t>(start->z); z < static_cast<int64_t>(end->z); ++z) {
    const RoadSeg& s = seg(z);
    ASSERT_EQ(s.surfaceIndex, pitSurface) << z;
    // An AI car pits in the outermost right lane, 250 inside the edge; the
    // player counts as in the pits within 300 of the marker's x (road units).
    ASSERT_NEAR(start->x, s.width - 250, 150) << z;
    ASSERT_LT(start->x, s.width) << z;
  }
  EXPECT_GE(end->z - start->z, 300);
  // The crews stand beside the pit lane, their x in road units.
  for (const EdObj& o : b().level->roadLayout->GetObjects()) {
    if (o.typeName != "obj_pitmen") continue;
    const PhysObj* def = tracks::Definitions().FindByName(o.typeName);
    ASSERT_NE(def, nullptr);
    ASSERT_FALSE(def->graphics.empty());
    const PhysObj_Graphic& g = def->graphics[0];
    const DisplayObj* d = GraphicObjects::GetDisplayObjByIndex(g.graphicID);
    ASSERT_NE(d, nullptr);
    const double left = d->GetXOffset(g.frame), right = left + d->GetWidth(g.frame);
    const double reach = std::max(std::abs(left), std::abs(right)) * g.scale * o.scale;
    EXPECT_GE(o.x - reach, seg(static_cast<int64_t>(o.z)).width) << o.z;
    EXPECT_GE(o.z, start->z);
    EXPECT_LE(o.z, end->z);
  }
}

TEST_P(BuiltRoad, KeepsSceneryBoxesClearOfACarOnTheRoad) {
  // A car whose centre is on the road (its box 40 either side) never meets a
  // billboard's box; one driven off the road can.
  constexpr double kCarHalfWidth = 40;
  int64_t boxes = 0, reached = 0;
  for (const RoadSeg& s : road().roadSegs) {
    for (const RoadObj& o : s.objs) {
      const BillboardDef* def = RoadData::GetBillboardByIndex(o.type);
      if (!def) continue;
      for (const SimpleCollision& c : def->collisions) {
        const plat::Rect r = c.GetScaledRect(def->origScale);
        const double left = o.xpos + r.x, right = left + r.w;
        ++boxes;
        const double edge = s.width + kCarHalfWidth;
        if (right > -edge && left < edge) {
          ++reached;
          ADD_FAILURE() << def->name << " at z " << o.zpos << " x " << o.xpos << " reaches the road";
        }
      }
    }
  }
  EXPECT_EQ(reached, 0);
  EXPECT_GT(boxes, 0);
}

TEST_P(BuiltRoad, KeepsBillboardsOffTheRoadAndUnderTheDrawLimit) {
  size_t most = 0;
  int64_t onRoad = 0, overWall = 0, unknown = 0;
  for (const RoadSeg& s : road().roadSegs) {
    most = std::max(most, s.objs.size());
    for (const RoadObj& o : s.objs) {
      if (RoadData::GetBillboardByIndex(o.type) == nullptr || o.billboard == nullptr || o.dobj == nullptr) {
        ++unknown;
        continue;
      }
      // The sprite (its frame's extent either side of the registration point,
      // in road units) stands clear of the road; street lamps lean their arm
      // over it by design, so only their foot must be off it.
      const double scale = o.billboard->origScale * o.scale;
      const double left = o.dobj->GetXOffset(o.frame), right = left + o.dobj->GetWidth(o.frame);
      const bool lamp = o.billboard->name == "bb_street_lamp" || o.billboard->name == "bb_street_lamp_night";
      const double reach = lamp ? 0 : std::max(std::abs(left), std::abs(right)) * scale;
      onRoad += std::abs(o.xpos) - reach < s.width - 2;
      // The left wall rises over everything beyond it, so nothing stands there.
      overWall += s.wallHeightL != 0 && o.xpos < 0;
    }
  }
  // A draw segment keeps 20 records, and cars need some of them.
  EXPECT_LE(most, 15u);
  EXPECT_EQ(onRoad, 0);
  EXPECT_EQ(overWall, 0);
  EXPECT_EQ(unknown, 0);
}

TEST_P(BuiltRoad, DrivesTheSameInEveryRacedLap) {
  // Lap copy 1 is the model; later copies and, from the start line on, copy 0
  // (where the timed days and the overtake column start) must match it.
  auto differs = [&](int64_t a, int64_t c) {
    const RoadSeg &x = seg(a), &y = seg(c);
    return std::abs(x.width - y.width) > 1e-6 || std::abs(x.changeX - y.changeX) > 1e-12 ||
           std::abs(x.changeY - y.changeY) > 1e-6 || x.surfaceIndex != y.surfaceIndex ||
           x.edgeIndexL != y.edgeIndexL || x.edgeIndexR != y.edgeIndexR || x.colL != y.colL ||
           x.colR != y.colR || x.wallHeightL != y.wallHeightL || x.wallIndexL != y.wallIndexL ||
           x.solidedge != y.solidedge;
  };
  int64_t mismatches = 0;
  for (int32_t lap = 2; lap <= b().laps; ++lap) {
    for (int32_t i = 0; i < L(); ++i) mismatches += differs(int64_t{lap} * L() + i, int64_t{L()} + i);
  }
  int32_t from = S();
  for (const tracks::Day& d : tracks::CareerDays()) {
    if (d.track == track() && d.kind == tracks::Kind::overtake)
      from = std::min(from, S() - 20 * (d.cars - 1) - 15);
  }
  ASSERT_GE(from, 0) << "the camera behind the overtake column stands before the road";
  for (int32_t i = from; i < L(); ++i) mismatches += differs(i, int64_t{L()} + i);
  EXPECT_EQ(mismatches, 0);
}

TEST_P(BuiltRoad, ClimbsAndFallsWithinReasonAndStartsLevel) {
  // The rendered slope is the running sum of changeY, and the sky follows the
  // absheight slope (absHillAng). It stays moderate, the grid is level, and it
  // comes back level every lap. (A height window measures its slopes inside a
  // smoothed stretch, which errs in proportion to the slopes; with windows of
  // one length and block slopes that sum to zero, the errors cancel.)
  double slope = 0, steepest = 0;
  std::vector<double> atStart;
  for (int64_t i = 0; i < count(); ++i) {
    slope += seg(i).changeY;
    steepest = std::max(steepest, std::abs(slope));
    if (i % L() == S()) atStart.push_back(slope);
  }
  EXPECT_LE(steepest, 4);
  ASSERT_FALSE(atStart.empty());
  EXPECT_NEAR(atStart[0], 0, 1e-9);
  EXPECT_NEAR(seg(S()).absHillAng, 0, 1e-9);
  for (int64_t i = S() - 300; i < S() + 16; ++i) EXPECT_EQ(seg(i).changeY, 0) << i;
  for (double s : atStart) EXPECT_NEAR(s, 0, 0.05);
  for (int64_t lap = 0; lap <= b().laps; ++lap) EXPECT_NEAR(seg(lap * L() + S()).absHillAng, 0, 0.05);
}

std::string TrackName(const ::testing::TestParamInfo<int32_t>& info) {
  return tracks::trackConstants[info.param];
}

INSTANTIATE_TEST_SUITE_P(Career, BuiltRoad, ::testing::Range(0, numCareerTracks), TrackName);

}  // namespace
