// Bend, width, hill-angle and absolute-height blocks: what each writes into
// which segments, across lap copies.
#include <gtest/gtest.h>

#include <cmath>

#include "RoadFixtures.h"

using namespace torvane;

namespace {

using roadtest::Block;
using roadtest::Build;
using roadtest::Lap;

TEST(ShapeBlocks, ABendCurvesOnlyItsOwnSegmentsInEveryLapCopy) {
  Road road = Build(Lap(300) + Block("bend", 100, 100, "bend_curve=-4"), 2);
  const double c = -4 * 0.0333333;
  struct Case {
    double z;
    double changeX;
  };
  for (const Case& k :
       {Case{99, 0}, Case{100, c}, Case{199, c}, Case{200, 0}, Case{400, c}, Case{1099, c}, Case{1100, 0}}) {
    EXPECT_DOUBLE_EQ(road.GetRoadChangeX(k.z), k.changeX) << k.z;
  }
}

TEST(ShapeBlocks, WidthsRampOverTheChangeDistanceBeforeEachBlock) {
  Road road = Build(Block("width", 0, 400, "width_width=600,width_changeDist=100") +
                    Block("width", 400, 300, "width_width=900,width_changeDist=100") +
                    Block("width", 700, 299, "width_width=600,width_changeDist=100"));
  struct Case {
    double z;
    double width;
  };
  const Case cases[] = {{0, 600},
                        {299, 600},
                        {300, 600},
                        {350, 750},
                        {399, 897},
                        {400, 900},
                        {599, 900},
                        {600, 900},
                        {650, 750},
                        {699, 603},
                        {700, 600},
                        {998, 600},
                        // lap copy 1 ramps from what copy 0 left at its end
                        {999, 600},
                        {1299, 600},
                        {1398, 897},
                        {1399, 900}};
  for (const Case& c : cases) EXPECT_NEAR(road.GetRoadWidth(c.z), c.width, 1e-9) << c.z;
}

TEST(ShapeBlocks, WidthEdgeCases) {
  // No ramp without a change distance; an unset width reads 0.
  Road road = Build(Block("width", 0, 100, "width_width=700") + Block("width", 100, 100, "width_width=800") +
                    Block("width", 200, 100, ""));
  EXPECT_EQ(road.GetRoadWidth(99), 700);
  EXPECT_EQ(road.GetRoadWidth(100), 800);
  EXPECT_EQ(road.GetRoadWidth(250), 0);

  // A zero-length block at the lap end ramps towards the half-width its
  // segment has: the next copy's still unbuilt 300, and in the last lap copy
  // the last segment's (the read stays inside the array).
  Road end = Build(Block("width", 0, 1000, "width_width=600") +
                   Block("width", 1000, 0, "width_width=900,width_changeDist=10"));
  ASSERT_EQ(end.GetNumSegs(), 3000);
  EXPECT_EQ(end.GetRoadWidth(995), 450);
  EXPECT_EQ(end.GetRoadWidth(1995), 450);
  EXPECT_EQ(end.GetRoadWidth(2995), 600);
}

TEST(ShapeBlocks, HillAnglesRampFromBlockToBlockAndCarryIntoTheNextLapCopy) {
  Road road = Build(Block("abshill", 0, 100, "hill_angle=10") + Block("abshill", 100, 100, "hill_angle=0") +
                    Lap(400));
  EXPECT_NEAR(road.GetRoadChangeY(0), 0.1 * 0.9, 1e-12);
  EXPECT_NEAR(road.roadSegs[99].abshill, 10, 1e-9);
  EXPECT_NEAR(road.GetRoadChangeY(150), -0.1 * 0.9, 1e-12);
  EXPECT_NEAR(road.roadSegs[199].abshill, 0, 1e-9);
  EXPECT_EQ(road.GetRoadChangeY(300), 0);
  // Without an absheight block the hill-angle query stays 0.
  EXPECT_EQ(road.GetRoadHillAngleAbsHeight(50), 0);

  // One block: copy 0 ramps from 0, later copies start at its own angle.
  Road single = Build(Block("abshill", 0, 100, "hill_angle=10") + Lap(200));
  EXPECT_NEAR(single.GetRoadChangeY(50), 0.09, 1e-12);
  EXPECT_NEAR(single.GetRoadChangeY(250), 0, 1e-12);
}

TEST(ShapeBlocks, AbsheightWindowsAreCentredOnEachBlocksEnd) {
  struct Case {
    int z, dist;
    const char* blend;
    int a, b;
  };
  const Case cases[] = {{1000, 1000, "0.2", 1900, 2100},
                        {1000, 1000, "5", 1550, 2450},  // limited to 0.9
                        {1000, 1000, "0", 1950, 2050},  // limited to 0.1
                        {0, 100, "0.9", 55, 145},
                        {0, 10, "0.9", 5, 14}};
  for (const Case& c : cases) {
    Road road = Build(Lap(3000) + Block("absheight", c.z, c.dist,
                                        std::string("hill_absheight=0,hill_absblend=") + c.blend));
    ASSERT_FALSE(road.absHeightHelpers.empty());
    EXPECT_EQ(road.absHeightHelpers[0].markerPosA, c.a) << c.blend;
    EXPECT_EQ(road.absHeightHelpers[0].markerPosB, c.b) << c.blend;
    EXPECT_EQ(road.absHeightHelpers.size(), 3u);  // one per lap copy
  }
}

TEST(ShapeBlocks, AFlatAbsheightBlockLeavesTheRoadFlat) {
  Road road = Build(Block("absheight", 0, 2000, "hill_absheight=0,hill_absblend=0.2"), 2);
  for (const RoadSeg& s : road.roadSegs) {
    ASSERT_EQ(s.absY, 0);
    ASSERT_EQ(s.changeY, 0);
    ASSERT_EQ(s.absHillAng, 0);
    ASSERT_EQ(s.slopeY, 0);
  }
}

TEST(ShapeBlocks, AbsheightRampsHeightsAndBendsOnlyInsideItsWindows) {
  Road road = Build(Block("absheight", 0, 1000, "hill_absheight=100,hill_absblend=0.2") +
                    Block("absheight", 1000, 1000, "hill_absheight=100,hill_absblend=0.2"));
  // Outside the windows the first pass's linear ramp stands.
  EXPECT_NEAR(road.GetRoadAbsHeight(500), -50, 1e-9);
  EXPECT_NEAR(road.GetRoadAbsHeight(1500), -100, 1e-9);
  // The window ends keep their heights; inside lies the smoothed profile.
  const AbsHeightHelper& w = road.absHeightHelpers[0];
  ASSERT_EQ(w.markerPosA, 900);
  ASSERT_EQ(w.markerPosB, 1100);
  EXPECT_NEAR(road.GetRoadAbsHeight(900), -90, 1e-9);
  EXPECT_NEAR(road.GetRoadAbsHeight(1100), -100, 1e-9);
  const double mid = road.GetRoadAbsHeight(1000);
  EXPECT_LT(mid, -90);
  EXPECT_GT(mid, -100);

  // Curvature only inside windows; constant across one window; the hill
  // angle sums it up.
  EXPECT_EQ(road.GetRoadChangeY(500), 0);
  EXPECT_EQ(road.GetRoadChangeY(1100), 0);
  const double c = road.GetRoadChangeY(900);
  EXPECT_GT(c, 0);  // the climb levels out
  EXPECT_DOUBLE_EQ(road.GetRoadChangeY(1099), c);
  const double slopeA = (road.GetRoadAbsHeight(900) - road.GetRoadAbsHeight(890)) / 10;
  const double slopeB = (road.GetRoadAbsHeight(1100) - road.GetRoadAbsHeight(1090)) / 10;
  EXPECT_NEAR(c, (slopeB - slopeA) / 200 * 500, 1e-9);
  EXPECT_NEAR(road.GetRoadHillAngleAbsHeight(1500), c * 200, 1e-9);
  EXPECT_NEAR(road.GetRoadHillAngleAbsHeight(1500), road.GetRoadHillAngleAbsHill(1500), 0);
}

TEST(ShapeBlocks, OneAbsheightBlockRemovesHillAnglesOutsideItsWindows) {
  const std::string hills = Block("abshill", 0, 500, "hill_angle=10") + Lap(3000);
  Road without = Build(hills);
  EXPECT_NE(without.GetRoadChangeY(100), 0);
  Road with = Build(hills + Block("absheight", 1000, 200, "hill_absheight=0,hill_absblend=0.2"));
  EXPECT_EQ(with.GetRoadChangeY(100), 0);
  EXPECT_EQ(with.GetRoadHillAngleAbsHeight(100), 0);
  // An inactive absheight block does nothing.
  Road inactive = Build(hills + R"(<block btype="absheight" z="1000" dist="200" active="false"/>)");
  EXPECT_NE(inactive.GetRoadChangeY(100), 0);
}

TEST(ShapeBlocks, AbsheightBlocksChainInListOrderNotDistanceOrder) {
  Road road = Build(Block("absheight", 1000, 1000, "hill_absheight=50,hill_absblend=0.1") +
                    Block("absheight", 0, 1000, "hill_absheight=100,hill_absblend=0.1"));
  EXPECT_NEAR(road.GetRoadAbsHeight(1500), -25, 1e-9);  // 0 towards -50
  EXPECT_NEAR(road.GetRoadAbsHeight(500), -75, 1e-9);   // -50 towards -100
}

TEST(ShapeBlocks, AWindowNearSegmentZeroReadsItsSlopeInsideTheArray) {
  Road road = Build(Block("absheight", 0, 10, "hill_absheight=40,hill_absblend=0.9") + Lap(200));
  const AbsHeightHelper& w = road.absHeightHelpers[0];
  EXPECT_EQ(w.markerPosA, 5);
  for (const RoadSeg& s : road.roadSegs) {
    ASSERT_TRUE(std::isfinite(s.changeY));
    ASSERT_TRUE(std::isfinite(s.absY));
  }
}

TEST(ShapeBlocks, ZeroLengthBlocksWriteNoSegmentsOfTheirOwn) {
  Road road =
      Build(Lap(500) + Block("bend", 100, 0, "bend_curve=3") + Block("abshill", 100, 0, "hill_angle=9") +
            Block("absheight", 200, 0, "hill_absheight=30,hill_absblend=0.5"));
  for (const RoadSeg& s : road.roadSegs) {
    ASSERT_EQ(s.changeX, 0);
    ASSERT_EQ(s.changeY, 0);
  }
  EXPECT_EQ(road.lastHillAngle, 0);
  EXPECT_EQ(road.lastHillHeight, -30);  // still sets its target
  EXPECT_EQ(road.absHeightHelpers.size(), 3u);
}

}  // namespace
