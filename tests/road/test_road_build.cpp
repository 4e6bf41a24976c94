// The built road: lap copies, block ranges, queries that clamp into the
// array, and the build from the current track.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RoadFixtures.h"
#include "platform/base/DebugLog.h"
#include "platform/base/Embedded.h"
#include "road/Levels.h"

using namespace torvane;

namespace {

using roadtest::Block;
using roadtest::Build;
using roadtest::Lap;

// The build lays down laps + 2 copies of the lap, and a negative lap count acts as zero: 6453 with
// 3 laps gives 5 * 6453 segments, 500 with -4 laps gives 2 * 500. GetTotalLength leaves the two
// extra copies out.
TEST(RoadBuild, LapCopiesAndLengths) {
  struct Case {
    int lap, laps;
    int segments, total;
  };
  for (const Case& c : {Case{1000, 1, 3000, 1000}, Case{6453, 3, 5 * 6453, 3 * 6453},
                        Case{500, 10, 6000, 5000}, Case{500, 0, 1000, 0}, Case{500, -4, 1000, 0}}) {
    Road road = Build(Lap(c.lap), c.laps);
    EXPECT_EQ(road.GetLapLength(), c.lap);
    EXPECT_EQ(road.GetNumSegs(), c.segments) << c.laps;
    EXPECT_EQ(road.GetTotalLength(), c.total) << c.laps;
  }
}

// The range is half-open: segment 100 is bent and 200 is not. Two laps give four copies, starting
// at 0, 1000, 2000 and 3000.
TEST(RoadBuild, ABlockWritesItsRangeInEveryLapCopyAndKeepsItsRange) {
  RoadLayout layout = roadtest::Layout(Lap(1000) + Block("bend", 100, 100, "bend_curve=1"));
  Road road;
  road.CreateRoadFromBlocks(layout, 2);
  for (int copy = 0; copy < 4; ++copy) {
    EXPECT_EQ(road.roadSegs[copy * 1000 + 99].changeX, 0);
    EXPECT_NE(road.roadSegs[copy * 1000 + 100].changeX, 0);
    EXPECT_NE(road.roadSegs[copy * 1000 + 199].changeX, 0);
    EXPECT_EQ(road.roadSegs[copy * 1000 + 200].changeX, 0);
  }
  // Index 1, because the lap's block comes first. Writing the copies must not move the block's own
  // z0 and z1, or a second build from the same layout would go wrong.
  const RoadBlockBase& bend = *layout.GetBlocks()[1];
  EXPECT_EQ(bend.z0, 100);
  EXPECT_EQ(bend.z1, 200);
}

// The inactive block stretches the lap from 500 to 800, but its width of 1000 is not written.
TEST(RoadBuild, AnInactiveBlockSetsTheLapLengthOnly) {
  Road road = Build(Block("width", 0, 500, "width_width=700") +
                    R"(<block btype="width" z="0" dist="800" active="false" params="width_width=1000"/>)");
  EXPECT_EQ(road.GetLapLength(), 800);
  EXPECT_EQ(road.GetRoadWidth(499), 700);
  EXPECT_EQ(road.GetRoadWidth(500), 300);  // constructor value
}

TEST(RoadBuild, QueriesClampIntoTheArray) {
  Road road = Build(Lap(10));
  // Each segment's width is set to its own index, so the width a query returns tells which segment
  // it read.
  for (int s = 0; s < road.GetNumSegs(); ++s) road.roadSegs[s].width = s;
  struct Case {
    double z;
    double width;
  };
  // Fractions drop to the segment below, so 12.99 reads 12. Converting 1e300 or NaN straight to an
  // integer is undefined in C++, so the limits have to be applied to the double first; NaN ends at
  // segment 0.
  for (const Case& c :
       {Case{-3.5, 0}, Case{-0.7, 0}, Case{0, 0}, Case{12.99, 12}, Case{29.999, 29}, Case{30, 29},
        Case{130, 29}, Case{1e300, 29}, Case{-1e300, 0}, Case{std::nan(""), 0}}) {
    EXPECT_EQ(road.GetRoadWidth(c.z), c.width) << c.z;
  }
  // Distances run on through the lap copies.
  road.roadSegs[17].solidedge = 2;
  EXPECT_EQ(road.GetSolidEdge(17.5), 2);
  EXPECT_EQ(road.IndexOf(17.5), 17);
}

TEST(RoadBuild, AnEmptyRoadAnswersNeutrally) {
  Road road = Build("");
  EXPECT_EQ(road.GetLapLength(), 0);
  EXPECT_EQ(road.GetNumSegs(), 0);
  // With no segments there is nothing to clamp to, so -1 stands for no index and the queries below
  // answer from defaults.
  EXPECT_EQ(road.IndexOf(5), -1);
  EXPECT_EQ(road.GetRoadWidth(5), 300);
  EXPECT_EQ(road.GetRoadChangeX(5), 0);
  EXPECT_TRUE(road.GetRoadObjects(5).empty());
  EXPECT_EQ(road.GetRoadSurfaceDef(5), nullptr);
  EXPECT_FALSE(road.IsRoadStraight(0, 10));
  Road zero = Build(Block("bend", 0, 0, "bend_curve=2"), 3);
  EXPECT_EQ(zero.GetNumSegs(), 0);
}

// The three copies bend at 50-59, 150-159 and 250-259. Looking 50 ahead from 0 ends at segment 49,
// and 51 reaches the bend. A start at 300, one past the last segment, gives false instead of being
// clamped to the straight segment 299.
TEST(RoadBuild, IsRoadStraightLooksAheadWithoutLeavingTheArray) {
  Road road = Build(Lap(100) + Block("bend", 50, 10, "bend_curve=1"));
  EXPECT_TRUE(road.IsRoadStraight(0, 50));
  EXPECT_FALSE(road.IsRoadStraight(0, 51));
  EXPECT_TRUE(road.IsRoadStraight(-20, 50));
  EXPECT_TRUE(road.IsRoadStraight(260, 500));  // runs to the end and stops there
  EXPECT_FALSE(road.IsRoadStraight(300, 1));
}

TEST(RoadBuild, BuildingTwiceGivesTheSameRoad) {
  roadtest::LoadCatalogue();
  const std::string layout =
      Block("width", 0, 1000, "width_width=650,width_changeDist=50") +
      Block("bend", 200, 300, "bend_curve=2") +
      Block("absheight", 100, 400, "hill_absheight=20,hill_absblend=0.5") +
      Block("edge", 0, 1000, "edge_side=both,edge_type=rumble") +
      Block("billboard", 0, 1000, "bb_type=tree,bb_side=left,bb_freq=25,bb_x0=10,bb_x1=10");
  Road a = Build(layout, 3);
  Road b = Build(layout, 3);
  ASSERT_EQ(a.GetNumSegs(), b.GetNumSegs());
  // Values are compared exactly, without a tolerance: the same text must go through the same
  // arithmetic, with nothing carried over from the first build.
  for (int s = 0; s < a.GetNumSegs(); ++s) {
    ASSERT_EQ(a.roadSegs[s].width, b.roadSegs[s].width);
    ASSERT_EQ(a.roadSegs[s].changeX, b.roadSegs[s].changeX);
    ASSERT_EQ(a.roadSegs[s].changeY, b.roadSegs[s].changeY);
    ASSERT_EQ(a.roadSegs[s].absY, b.roadSegs[s].absY);
    ASSERT_EQ(a.roadSegs[s].colL, b.roadSegs[s].colL);
    ASSERT_EQ(a.roadSegs[s].objs.size(), b.roadSegs[s].objs.size());
  }
  RoadData::Clear();
}

TEST(RoadBuild, ARebuildLeavesNothingOfTheEarlierRoad) {
  roadtest::LoadCatalogue();
  RoadLayout first =
      roadtest::Layout(Block("width", 0, 800, "width_width=900") + Block("bend", 0, 800, "bend_curve=3") +
                       Block("edge", 0, 800, "edge_side=both,edge_type=rumble") +
                       Block("billboard", 0, 800, "bb_type=tree,bb_side=right,bb_freq=7") +
                       Block("absheight", 0, 800, "hill_absheight=9,hill_absblend=0.4"));
  RoadLayout second = roadtest::Layout(Lap(500) + Block("bend", 100, 50, "bend_curve=1"));
  Road reused;
  // Twelve copies of 800 make 9600 segments, against 5 * 500 = 2500 for the second layout.
  reused.CreateRoadFromBlocks(first, 10);
  // The build's own copies of the heights are given back once it is done.
  EXPECT_EQ(reused.buildHeights.capacity(), 0u);
  const size_t longer = reused.roadSegs.size();
  reused.CreateRoadFromBlocks(second, 3);
  // The road far shorter holds its own segments only, not the earlier road's array.
  ASSERT_LT(2 * reused.roadSegs.size(), longer);
  // Clearing or shrinking a std::vector keeps its capacity, so equal capacity and size show that
  // the longer array was given back.
  EXPECT_EQ(reused.roadSegs.capacity(), reused.roadSegs.size());
  Road fresh;
  fresh.CreateRoadFromBlocks(second, 3);
  ASSERT_EQ(reused.GetNumSegs(), fresh.GetNumSegs());
  for (int s = 0; s < fresh.GetNumSegs(); ++s) {
    const RoadSeg& a = reused.roadSegs[s];
    const RoadSeg& b = fresh.roadSegs[s];
    ASSERT_EQ(a.width, b.width) << s;
    ASSERT_EQ(a.changeX, b.changeX) << s;
    ASSERT_EQ(a.changeY, b.changeY) << s;
    ASSERT_EQ(a.absY, b.absY) << s;
    ASSERT_EQ(a.absHillAng, b.absHillAng) << s;
    ASSERT_EQ(a.colL, b.colL) << s;
    ASSERT_TRUE(a.objs.empty()) << s;
  }
  EXPECT_TRUE(reused.absHeightHelpers.empty());
  RoadData::Clear();
}

TEST(RoadBuild, ARoadTooLongToBuildIsRefusedAndLeftEmpty) {
  std::vector<std::string> lines;
  plat::DebugLog::SetCapture([&lines](std::string_view l) { lines.emplace_back(l); });
  // Twelve copies would need 12 million segments. The lap length survives the refusal, so
  // GetNumSegs is what tells whether there is a road.
  Road road = Build(Lap(1000000), 10);
  plat::DebugLog::SetCapture({});
  EXPECT_EQ(road.GetNumSegs(), 0);
  EXPECT_EQ(road.GetLapLength(), 1000000);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("too long"), std::string::npos);

  // A far-off block does not wrap into the array.
  Road far = Build(Lap(100) + Block("bend", 2147483000, -2147483000, "bend_curve=1"));
  // The bend ends at 2147483000 - 2147483000 = 0, before its own start, so its range is empty in
  // all three copies.
  for (const RoadSeg& s : far.roadSegs) ASSERT_EQ(s.changeX, 0);
}

TEST(RoadBuild, InitForLevelBuildsTheCurrentTrack) {
  plat::Embedded::Override("data/Game_Data_level1.xml", R"(<data>
    <level name="a"><road><block btype="base" z="0" dist="400"/></road></level>
    <level name="b"/>
  </data>)");
  Levels::LoadAll();
  Road road;
  road.InitOnce();
  EXPECT_NE(road.GetRenderer(), nullptr);
  Levels::currentIndex = 0;
  road.InitForLevel(3);
  EXPECT_EQ(road.GetLapLength(), 400);
  EXPECT_EQ(road.GetNumSegs(), 2000);
  EXPECT_TRUE(road.infoZones.empty());

  // A track without a road layout gives an empty road and a message.
  std::vector<std::string> lines;
  plat::DebugLog::SetCapture([&lines](std::string_view l) { lines.emplace_back(l); });
  // Index 1 is the level without a road element, and 7 lies past the list of two. Neither may keep
  // the 2000 segments built for index 0.
  Levels::currentIndex = 1;
  road.InitForLevel(3);
  Levels::currentIndex = 7;
  road.InitForLevel();
  plat::DebugLog::SetCapture({});
  EXPECT_EQ(road.GetNumSegs(), 0);
  EXPECT_EQ(lines.size(), 2u);

  plat::Embedded::ClearOverrides();
  Levels::list.clear();
  Levels::currentIndex = 0;
}

}  // namespace
