// Billboard, edge, surface, wall and solid-edge blocks.
#include <gtest/gtest.h>

#include <set>

#include "RoadFixtures.h"
#include "frame/Utils.h"

using namespace torvane;

namespace {

using roadtest::Block;
using roadtest::Build;
using roadtest::Lap;

// Fixture for tests that build a road from block text and then read its segments back. The
// catalogue lives in static `RoadData`, so it has to be loaded before `Build` resolves names and
// cleared afterwards so that no definitions reach the next test. Even with one lap asked for, a
// built road holds three copies of the lap, which is why many tests loop over three copies or
// count in threes.
class DressingBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    roadtest::LoadCatalogue();
    // A fixed seed keeps the tests with jitter, spreads or random group picks repeatable.
    Utils::SeedRandom(1234);
  }
  void TearDown() override { RoadData::Clear(); }

  // Billboards of segments [from, to).
  static std::vector<const RoadObj*> Billboards(const Road& road, int from, int to) {
    // The pointers lead into the road's own segments, so the road must outlive the result and stay
    // unchanged while it is used.
    std::vector<const RoadObj*> out;
    for (int s = from; s < to; ++s) {
      for (const RoadObj& o : road.roadSegs[s].objs) out.push_back(&o);
    }
    return out;
  }
};

// Equal `bb_x0` and `bb_x1` leave no sideways spread, so positions can be checked exactly. `extra`
// follows a comma and carries on the parameter list.
std::string Billboard(int z, int dist, const std::string& extra) {
  return Block("billboard", z, dist, "bb_type=tree,bb_scale=1,bb_x0=300,bb_x1=300," + extra);
}

TEST_F(DressingBlocks, BillboardsStandOnTheStepGridOfEveryLapCopy) {
  // The length is deliberately no multiple of the step: 956 / 16 is 59.75, so each copy takes
  // steps 0 to 59, 60 billboards, the last at 59 * 16 = 944. The next copy starts its grid at 956
  // again, not at 960.
  Road road = Build(Billboard(0, 956, "bb_side=right,bb_freq=16"), 1);
  ASSERT_EQ(road.GetNumSegs(), 3 * 956);
  for (int copy = 0; copy < 3; ++copy) {
    auto bbs = Billboards(road, copy * 956, (copy + 1) * 956);
    ASSERT_EQ(bbs.size(), 60u) << copy;
    for (size_t k = 0; k < bbs.size(); ++k) EXPECT_EQ(bbs[k]->zpos, copy * 956 + 16.0 * k);
  }
  EXPECT_EQ(road.GetRoadObjects(944).size(), 1u);
  EXPECT_TRUE(road.GetRoadObjects(945).empty());
}

TEST_F(DressingBlocks, SidesPlaceFromTheRoadEdgeAndMirrorOnTheLeft) {
  struct Case {
    const char* type;
    const char* side;
    double x;
    double xpos;
    bool xflip;
  };
  // With a half-width of 600, right gives 600 + 300 = 900 and left gives -(600 + 1000) = -1600.
  // Centre ignores the width and uses the offset as it is.
  const Case cases[] = {
      {"tree", "right", 300, 900, false},
      {"tree", "left", 1000, -1600, true},
      {"sign", "left", 1000, -1600, false},  // its definition forbids mirroring
      {"tree", "centre", 40, 40, false},
  };
  for (const Case& c : cases) {
    const std::string x = std::to_string(c.x);
    // The width block has to come first, because a billboard block sees only the widths listed
    // before it.
    Road road = Build(Block("width", 0, 100, "width_width=600") +
                      Block("billboard", 0, 100,
                            std::string("bb_freq=50,bb_scale=1,bb_type=") + c.type + ",bb_side=" + c.side +
                                ",bb_x0=" + x + ",bb_x1=" + x));
    const auto& objs = road.GetRoadObjects(0);
    ASSERT_EQ(objs.size(), 1u) << c.side;
    EXPECT_DOUBLE_EQ(objs[0].xpos, c.xpos) << c.side;
    EXPECT_EQ(objs[0].xflip, c.xflip) << c.type << " " << c.side;
    EXPECT_EQ(objs[0].billboard, RoadData::GetBillboardByName(c.type));
    EXPECT_EQ(objs[0].type, RoadData::GetBillboardIndexByName(c.type));
    // Frames count from 1 in the catalogue and from 0 on the object: the tree's 3 becomes 2, and
    // the sign, which names no frame, gets 0.
    EXPECT_EQ(objs[0].frame, c.type == std::string("tree") ? 2 : 0);
  }
}

TEST_F(DressingBlocks, BlocksThatPlaceNothing) {
  // In order: no side, a zero step, a negative step, an unknown name, a group whose one member is
  // undefined, a group without members, and a side in the wrong case, since side names are case
  // sensitive.
  for (const char* params :
       {"bb_type=tree,bb_side=none,bb_freq=10", "bb_type=tree,bb_side=right,bb_freq=0",
        "bb_type=tree,bb_side=right,bb_freq=-5", "bb_type=nosuchgroup,bb_side=right,bb_freq=10",
        "bb_type=ghost,bb_side=right,bb_freq=10", "bb_type=empty,bb_side=right,bb_freq=10",
        "bb_type=tree,bb_side=Right,bb_freq=10"}) {
    Road road = Build(Block("billboard", 0, 100, params));
    EXPECT_TRUE(Billboards(road, 0, road.GetNumSegs()).empty()) << params;
  }
}

TEST_F(DressingBlocks, JitterMovesOnlyTheSegmentForwardsWithinTheBlock) {
  Road road = Build(Lap(300) + Billboard(100, 100, "bb_side=right,bb_freq=10,bb_zrand=5"));
  bool moved = false;
  for (int s = 100; s < 200; ++s) {
    for (const RoadObj& o : road.roadSegs[s].objs) {
      // `zpos` keeps the unjittered grid position while the segment holding the object may lie up
      // to 5 further on: a billboard with `zpos` 130 can sit in any segment from 130 to 135.
      EXPECT_EQ(static_cast<int>(o.zpos) % 10, 0);
      EXPECT_GE(s, o.zpos);
      EXPECT_LE(s, o.zpos + 5);
      EXPECT_LE(s, 199);
      moved = moved || s != o.zpos;
    }
  }
  EXPECT_EQ(Billboards(road, 100, 200).size(), 10u);
  EXPECT_TRUE(moved);
}

TEST_F(DressingBlocks, SequentialGroupsRestartInEveryLapCopyRandomOnesPickFreely) {
  Road seq =
      Build(Block("billboard", 0, 50, "bb_type=abc,bb_grouporder=sequential,bb_side=centre,bb_freq=10"));
  // Five picks from a group of three end on b. The next copy must begin at a again, where a
  // running counter would give c.
  const std::vector<std::string> expected{"a", "b", "c", "a", "b"};
  for (int copy = 0; copy < 3; ++copy) {
    auto bbs = Billboards(seq, copy * 50, copy * 50 + 50);
    ASSERT_EQ(bbs.size(), 5u);
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(bbs[k]->billboard->name, expected[k]);
  }
  // Thirty picks from three names make it very unlikely that one is missed.
  Road rnd = Build(Block("billboard", 0, 300, "bb_type=abc,bb_grouporder=random,bb_side=centre,bb_freq=10"));
  std::set<std::string> seen;
  for (const RoadObj* o : Billboards(rnd, 0, 300)) seen.insert(o->billboard->name);
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(DressingBlocks, AlternateCarriesAcrossBlocksAndLapCopies) {
  // The blocks place three and two billboards, five per lap copy. Both odd counts matter:
  // restarting at the second block would put k = 3 on the left, and restarting at the second copy
  // would do the same for k = 5.
  Road road = Build(Billboard(0, 30, "bb_side=alternate,bb_freq=10") +
                    Billboard(30, 20, "bb_side=alternate,bb_freq=10"));
  auto bbs = Billboards(road, 0, road.GetNumSegs());
  ASSERT_EQ(bbs.size(), 15u);
  for (size_t k = 0; k < bbs.size(); ++k) EXPECT_EQ(bbs[k]->xpos < 0, k % 2 == 0) << k;
}

TEST_F(DressingBlocks, BothPlacesTwoPerStepRightFirst) {
  Road road = Build(Billboard(0, 40, "bb_side=both,bb_freq=20"));
  const auto& objs = road.GetRoadObjects(20);
  ASSERT_EQ(objs.size(), 2u);
  EXPECT_DOUBLE_EQ(objs[0].xpos, 600);  // default half-width 300 plus 300
  EXPECT_DOUBLE_EQ(objs[1].xpos, -600);
  EXPECT_TRUE(objs[1].xflip);
  EXPECT_EQ(objs[1].zpos, 20);
}

TEST_F(DressingBlocks, ScaleAndHeightSpreadStayInTheirRanges) {
  Road road =
      Build(Block("billboard", 0, 200,
                  "bb_type=tree,bb_side=right,bb_freq=5,bb_scale=2,bb_scalerand=0.5,bb_x0=10,bb_x1=20,"
                  "bb_y0=-5,bb_y1=5"));
  // Each range includes its lower bound and excludes its upper one. The x range is the default
  // half-width 300 plus 10 to 20.
  for (const RoadObj* o : Billboards(road, 0, 200)) {
    EXPECT_GE(o->scale, 1.5);
    EXPECT_LT(o->scale, 2.5);
    EXPECT_GE(o->xpos, 310);
    EXPECT_LT(o->xpos, 320);
    EXPECT_GE(o->ypos, -5);
    EXPECT_LT(o->ypos, 5);
  }
}

TEST_F(DressingBlocks, BillboardsReadOnlyTheWidthsListedBeforeThem) {
  Road road =
      Build(Block("width", 0, 100, "width_width=600") + Billboard(0, 100, "bb_side=right,bb_freq=50") +
            Block("width", 0, 100, "width_width=900"));
  // This 900 is the earlier width 600 plus the offset 300; had the later width been used, it would
  // be 1200. The road width below is 900 because the last width block wins.
  EXPECT_DOUBLE_EQ(road.GetRoadObjects(50)[0].xpos, 900);
  EXPECT_EQ(road.GetRoadWidth(50), 900);
}

TEST_F(DressingBlocks, AnOffsetPastTheLastLapCopyDropsOnlyWhatHasNoSegment) {
  // Placements run from 950 to 1040 in the first copy: five stay in it and five land in the
  // second. The first copy has no predecessor to add to its five, while the later ones hold five
  // of their own and five carried over.
  Road road = Build(Lap(1000) + Billboard(900, 100, "bb_side=right,bb_freq=10,bb_zoffset=50"), 1);
  ASSERT_EQ(road.GetNumSegs(), 3000);
  // Each copy's placements run 50 on into the next copy; the last copy's
  // overflow has no segment.
  EXPECT_EQ(Billboards(road, 0, 1000).size(), 5u);
  EXPECT_EQ(Billboards(road, 1000, 2000).size(), 10u);
  EXPECT_EQ(Billboards(road, 2000, 3000).size(), 10u);
  EXPECT_EQ(Billboards(road, 2950, 3000).size(), 5u);
  EXPECT_EQ(road.GetRoadObjects(2990).at(0).zpos, 2990);
}

TEST_F(DressingBlocks, EdgeBandsCycleFromEachBlocksFirstSegment) {
  Road road =
      Build(Lap(30) + Block("edge", 10, 15, "edge_side=both,edge_type=rumble,edge_splash=splash_none"));
  const uint32_t R = roadtest::kRed, W = roadtest::kWhite;
  // Two red and two white segments repeat from the block's start, so 15 segments stop one short of
  // a full cycle. Counting from the road's start instead would make segment 10 white, as 10 % 4 is
  // 2.
  const std::vector<uint32_t> expected{R, R, W, W, R, R, W, W, R, R, W, W, R, R, W};
  for (int copy = 0; copy < 3; ++copy) {
    for (int k = 0; k < 15; ++k) {
      const RoadSeg& s = road.roadSegs[copy * 30 + 10 + k];
      EXPECT_EQ(s.colL, expected[k]);
      EXPECT_EQ(s.colR, expected[k]);
      EXPECT_EQ(s.edgeIndexL, 1);
    }
  }
  // Segments 9 and 25 lie just outside the block, which covers 10 up to but not including 25.
  EXPECT_EQ(road.roadSegs[9].colL, 0u);
  EXPECT_EQ(road.roadSegs[25].colL, 0u);
}

TEST_F(DressingBlocks, EdgeSidesAndDefinitionsWithoutColours) {
  Road road = Build(Lap(40) + Block("edge", 0, 10, "edge_side=left,edge_type=rumble") +
                    Block("edge", 10, 10, "edge_side=right,edge_type=edge_grass") +
                    Block("edge", 20, 10, "edge_side=both,edge_type=nosuchedge") +
                    Block("edge", 30, 10, "edge_side=both,edge_type=bare"));
  EXPECT_EQ(road.roadSegs[0].colL, roadtest::kRed);
  EXPECT_EQ(road.roadSegs[0].colR, 0u);
  // The catalogue's 0,200,0 as an opaque ARGB value; 200 is C8 in hex.
  EXPECT_EQ(road.roadSegs[10].colR, 0xFF00C800u);
  EXPECT_EQ(road.roadSegs[10].colL, 0u);
  EXPECT_EQ(road.GetRoadEdgeIndexR(10), 0);
  EXPECT_EQ(road.roadSegs[25].colL, 0u);     // unknown definition writes nothing
  EXPECT_EQ(road.GetRoadEdgeIndexL(35), 2);  // no colours: the index, but no verge drawn
  EXPECT_EQ(road.roadSegs[35].colL, 0u);
}

TEST_F(DressingBlocks, SurfacesWallsAndSolidEdges) {
  Road road = Build(
      Lap(100) + Block("surface", 0, 10, "surface_type=road_normal_grid") +
      Block("surface", 10, 10, "surface_type=road_lava") +
      Block("wall", 0, 50, "wall_side=right,wall_type=wall_concrete,wall_height=80") +
      Block("wall", 50, 10, "wall_side=both,wall_type=nosuchwall,wall_height=80") +
      Block("wall", 60, 10, "wall_side=both,wall_type=wall_concrete,wall_height=40") +
      Block("solidedge", 0, 100, "solidedge_side=both") + Block("solidedge", 20, 20, "solidedge_side=none") +
      Block("solidedge", 40, 10, "solidedge_side=left") + Block("solidedge", 50, 10, "solidedge_side=right"));
  EXPECT_EQ(road.GetRoadSurfaceIndex(5), 1);
  EXPECT_EQ(road.GetRoadSurfaceIndex(15), 0);  // an unknown name gives the first surface
  EXPECT_EQ(road.GetRoadSurfaceDef(5)->name, "road_normal_grid");
  // Walls take their index from the edge segment list, where `wall_concrete` is the fourth entry.
  EXPECT_EQ(road.roadSegs[10].wallIndexR, 3);
  EXPECT_EQ(road.roadSegs[10].wallHeightR, 80);
  EXPECT_EQ(road.roadSegs[10].wallHeightL, 0);
  // An unknown wall type leaves the height at 0 although the block asks for 80.
  EXPECT_EQ(road.roadSegs[55].wallHeightL, 0);
  EXPECT_EQ(road.roadSegs[65].wallHeightL, 40);
  EXPECT_EQ(road.roadSegs[65].wallHeightR, 40);
  struct Case {
    int z, code;
  };
  // Later solid-edge blocks overwrite earlier ones where they overlap. Segment 80 keeps the both
  // (2) of the full-length block, while 25, 45 and 55 take none (0), left (-1) and right (1) from
  // the shorter blocks after it.
  for (const Case& c : {Case{0, 2}, Case{25, 0}, Case{45, -1}, Case{55, 1}, Case{80, 2}}) {
    EXPECT_EQ(road.GetSolidEdge(c.z), c.code) << c.z;
  }
}

}  // namespace
