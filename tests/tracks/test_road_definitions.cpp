// The shipped road-definition document: the fixed billboards, every frame of
// the billboard sheet, the groups the tracks name, physical surfaces, verges,
// walls and road surfaces, and the fallbacks at index 0.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TrackWorld.h"
#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "road/BillboardDef.h"
#include "road/RoadData.h"

using namespace torvane;

namespace {

// Fixture for the tests on the loaded definition tables. The documents are loaded before the
// suite's first test, and the tests then look straight into RoadData's lists or go through its
// lookups by name and index. No test changes a definition, so they can run in any order.
class RoadDefinitions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tracks::LoadDocuments(); }
};

struct FixedBillboard {
  const char* name;
  int32_t frame;  // as the document writes it, from 1
  bool flip;
};

// Two lists are built in step, one with frames and flips, the other with names, and the same index
// then reads both and billboardDefs. The order of the push_back calls is therefore the expected
// document order: 3 fences, 7 letters, 11 more fences, 2 pieces sharing a name and 3 small ones
// make 26.
TEST_F(RoadDefinitions, TheTwentySixFixedBillboardsOpenTheDocument) {
  std::vector<FixedBillboard> fixed = {
      {"obj_fence_1", 38, true}, {"obj_fence_2", 39, true}, {"obj_fence_3", 40, true}};
  for (int i = 1; i <= 7; ++i) fixed.push_back({nullptr, 40 + i, false});
  // Runs from frame 48 to frame 58, so obj_fence_14 shows the same frame as the first
  // obj_fence_small_1 below.
  for (int i = 4; i <= 14; ++i) fixed.push_back({nullptr, 44 + i, true});
  fixed.push_back({"obj_fence_small_1", 58, true});
  fixed.push_back({"obj_fence_small_1", 60, true});
  for (int i = 2; i <= 4; ++i) fixed.push_back({nullptr, 59 + i, true});
  std::vector<std::string> names;
  for (int i = 1; i <= 3; ++i) names.push_back("obj_fence_" + std::to_string(i));
  for (int i = 1; i <= 7; ++i) names.push_back("obj_fence_letter_" + std::to_string(i));
  for (int i = 4; i <= 14; ++i) names.push_back("obj_fence_" + std::to_string(i));
  names.push_back("obj_fence_small_1");
  names.push_back("obj_fence_small_1");
  for (int i = 2; i <= 4; ++i) names.push_back("obj_fence_small_" + std::to_string(i));
  ASSERT_EQ(fixed.size(), 26u);
  // Stops here if the document is shorter, since the loop below indexes billboardDefs without a
  // bounds check.
  ASSERT_GE(RoadData::billboardDefs.size(), 26u);
  for (size_t i = 0; i < fixed.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const BillboardDef& b = RoadData::billboardDefs[i];
    EXPECT_EQ(b.name, names[i]);
    EXPECT_EQ(b.mcName, "billboardObjects");
    // The document counts frames from 1 and the loaded definition from 0: obj_fence_1 is written
    // as 38 and held as 37.
    EXPECT_EQ(b.frame, fixed[i].frame - 1);
    EXPECT_EQ(b.useXFlip, fixed[i].flip);
    EXPECT_DOUBLE_EQ(b.origScale, 4);
    EXPECT_DOUBLE_EQ(b.yoffset, 0);
    EXPECT_EQ(b.goBySoundName, "");
    EXPECT_FALSE(b.extendDown);
    EXPECT_TRUE(b.collisions.empty());
  }
}

// Checks both directions in one pass: each billboard's frame must lie on the sheet, and the frames
// met are gathered in a set so that the last loop can find those no billboard shows.
TEST_F(RoadDefinitions, EveryFrameOfTheBillboardSheetHasABillboardAndEveryBillboardAFrame) {
  // The catalogue's sheet has 72 frames; the library's clip, once built, may have more.
  int32_t frames = 72;
  const DisplayObj* sheet = GraphicObjects::GetDisplayObjByName("billboardObjects");
  if (sheet && sheet->GetNumFrames() > 0) {
    EXPECT_GE(sheet->GetNumFrames(), 72);
    // A longer clip raises the bound for both checks, so each frame added to it needs a billboard
    // too. Without a built clip the count stays 72.
    frames = std::max(frames, sheet->GetNumFrames());
  }
  std::set<int32_t> covered;
  std::set<std::string> seen;
  for (size_t i = 0; i < RoadData::billboardDefs.size(); ++i) {
    const BillboardDef& b = RoadData::billboardDefs[i];
    SCOPED_TRACE(b.name);
    EXPECT_EQ(b.mcName, "billboardObjects");
    EXPECT_GE(b.frame, 0);
    EXPECT_LT(b.frame, frames);
    EXPECT_GT(b.origScale, 0);
    // Only the fixed pair repeats a name.
    if (i >= 26) {
      // The set already holds the fixed names by now, so a later billboard may repeat neither
      // another later one nor a fixed piece.
      EXPECT_TRUE(seen.insert(b.name).second) << "repeated name";
    } else {
      seen.insert(b.name);
    }
    // The fixed pieces have no boxes; a solid billboard's boxes stand on the
    // road surface at its base, within its picture.
    if (i < 26) {
      EXPECT_TRUE(b.collisions.empty());
    }
    for (const SimpleCollision& c : b.collisions) {
      // The box's lower edge is at 0, the base of the picture, with y negative above it: a box 50
      // high has y -50.
      EXPECT_DOUBLE_EQ(c.rect.y + c.rect.h, 0);
      EXPECT_GT(c.rect.w, 0);
      // The width check needs a frame the clip really has. Box and picture are both compared
      // before origScale is applied, with one unit of slack at either side.
      if (sheet && b.frame < sheet->GetNumFrames()) {
        EXPECT_GE(c.rect.x, sheet->GetXOffset(b.frame) - 1);
        EXPECT_LE(c.rect.x + c.rect.w, sheet->GetXOffset(b.frame) + sheet->GetWidth(b.frame) + 1);
      }
    }
    covered.insert(b.frame);
  }
  for (int32_t f = 0; f < frames; ++f)
    EXPECT_TRUE(covered.count(f)) << "frame " << f + 1 << " has no billboard";
}

// Heights in road units (the frame's height times the billboard's scale):
// tall things stand tall over the small things beside them.
TEST_F(RoadDefinitions, SceneryStandsInScale) {
  const DisplayObj* sheet = GraphicObjects::GetDisplayObjByName("billboardObjects");
  ASSERT_TRUE(sheet && sheet->GetNumFrames() > 0);
  // Gives 0 for an unknown name or a frame beyond the clip. A missing small thing then fails the
  // ASSERT_GT below, and a missing tall one fails the comparison, because the small height is
  // known to be above 0 by that point.
  auto height = [&](const char* name) {
    const BillboardDef* b = RoadData::GetBillboardByName(name);
    return b && b->frame < sheet->GetNumFrames() ? sheet->GetHeight(b->frame) * b->origScale : 0.0;
  };
  const struct {
    const char *tall, *small;
    double times;  // at least
  } cases[] = {
      {"bb_chalet", "obj_fence_10", 4},        {"bb_lighthouse", "bb_beach_hut", 6},
      {"bb_tower_glass", "bb_street_lamp", 5}, {"bb_tower_night", "bb_street_lamp_night", 5},
      {"bb_tower_glass", "bb_apartments", 2},  {"bb_wind_turbine", "bb_barn", 4},
      {"bb_radio_mast", "bb_tree_round", 3},   {"bb_street_lamp", "obj_fence_12", 3},
  };
  for (const auto& c : cases) {
    ASSERT_GT(height(c.small), 0) << c.small;
    EXPECT_GE(height(c.tall), c.times * height(c.small)) << c.tall << " over " << c.small;
  }
}

TEST_F(RoadDefinitions, LetteringIsNeverMirrored) {
  // Frames whose text would read backwards when placed on the left.
  for (int32_t frame : {17, 18, 20, 41, 42, 43, 44, 45, 46, 47, 72}) {
    for (const BillboardDef& b : RoadData::billboardDefs) {
      // The list above counts frames from 1, the definitions from 0. All billboards are searched
      // because several may show one frame.
      if (b.frame == frame - 1) {
        EXPECT_FALSE(b.useXFlip) << b.name;
      }
    }
  }
}

// Two definitions share this name and differ in frame, 58 and 60 in the document, so the lookup
// used decides which piece appears. Changing either lookup's search order would swap the fences.
TEST_F(RoadDefinitions, TheDuplicatedSmallFenceResolvesByNameToTheLaterAndByIndexToTheEarlier) {
  const BillboardDef* byName = RoadData::GetBillboardByName("obj_fence_small_1");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->frame, 59);
  const int32_t index = RoadData::GetBillboardIndexByName("obj_fence_small_1");
  const BillboardDef* byIndex = RoadData::GetBillboardByIndex(index);
  ASSERT_NE(byIndex, nullptr);
  EXPECT_EQ(byIndex->frame, 57);
  // The first of the pair follows 3 + 7 + 11 = 21 fixed pieces, which puts it at index 21 counted
  // from 0.
  EXPECT_EQ(index, 21);
  const BillboardGroup* group = RoadData::GetBillboardGroupByName("obj_fence_small_1");
  ASSERT_NE(group, nullptr);
  // The shared name gives one group with a single entry, not one entry per definition.
  EXPECT_EQ(group->billboards, std::vector<std::string>{"obj_fence_small_1"});
}

TEST_F(RoadDefinitions, EveryGroupHoldsOnlyBillboardsThatExist) {
  for (const char* asked : {"obj_fence_3", "obj_fence_4", "obj_fence_5", "obj_fence_small_9"}) {
    EXPECT_NE(RoadData::GetBillboardGroupByName(asked), nullptr) << asked;
  }
  for (const BillboardGroup& g : RoadData::billboardGroups) {
    SCOPED_TRACE(g.name);
    // Checked separately because the loop below would pass an empty group without testing
    // anything.
    EXPECT_FALSE(g.billboards.empty());
    for (const std::string& b : g.billboards) EXPECT_NE(RoadData::GetBillboardByName(b), nullptr) << b;
  }
}

TEST_F(RoadDefinitions, TarmacDrivesAtFullSpeedAndEveryOffRoadSurfaceSlowsGently) {
  const RoadPhysicalSurface* tarmac = RoadData::GetRoadPhysicalSurfaceByName("tarmac");
  ASSERT_NE(tarmac, nullptr);
  EXPECT_DOUBLE_EQ(tarmac->topSpeedModifier, 1);
  for (const char* name : {"grass", "sand", "snow", "gravel"}) {
    const RoadPhysicalSurface* s = RoadData::GetRoadPhysicalSurfaceByName(name);
    ASSERT_NE(s, nullptr) << name;
    // Above 0.99 the off-road upgrade would make things worse; far below, a
    // car beside the road all but stops.
    EXPECT_LE(s->topSpeedModifier, 0.99) << name;
    EXPECT_GE(s->topSpeedModifier, 0.95) << name;
  }
  std::set<std::string> names;
  for (const RoadPhysicalSurface& s : RoadData::roadPhysicalSurfaces) {
    EXPECT_TRUE(names.insert(s.name).second) << s.name;
    // No surface may raise the top speed; tarmac's 1 is the ceiling.
    EXPECT_LE(s.topSpeedModifier, 1) << s.name;
  }
}

TEST_F(RoadDefinitions, VergesAndWallsHaveColoursATextureAndAPhysicalSurface) {
  ASSERT_FALSE(RoadData::roadEdgeBlocks.empty());
  // Index 0 is the off-road physics wherever no edge block wrote.
  EXPECT_EQ(RoadData::roadEdgeBlocks[0].name, "edge_grass");
  // An unknown name gives the same index as edge_grass, so an index of 0 alone can't show that a
  // verge is missing.
  EXPECT_EQ(RoadData::GetEdgeDefIndexByName("no such verge"), 0);
  std::set<std::string> physics;
  for (const char* name :
       {"edge_grass", "edge_sand", "edge_snow", "edge_gravel", "wall_tyres", "wall_concrete"}) {
    EXPECT_NE(RoadData::GetEdgeDefByName(name), nullptr) << name;
  }
  std::set<std::string> names;
  for (const RoadEdgeDef& e : RoadData::roadEdgeBlocks) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(names.insert(e.name).second) << "repeated name";
    EXPECT_FALSE(e.colorList.empty());
    // The built-track tests count a segment whose colL or colR is 0 as having no verge, so 0 can't
    // serve as a colour.
    for (uint32_t c : e.colorList) EXPECT_NE(c, 0u);
    EXPECT_FALSE(e.mcName.empty());
    EXPECT_NE(RoadData::GetRoadPhysicalSurfaceByName(e.physicalSurface), nullptr) << e.physicalSurface;
    // Gathers the surfaces the verges and walls really use, so that the checks after the loop show
    // each of the four off-road surfaces is reached by at least one of them.
    physics.insert(e.physicalSurface);
  }
  EXPECT_TRUE(physics.count("grass"));
  EXPECT_TRUE(physics.count("sand"));
  EXPECT_TRUE(physics.count("snow"));
  EXPECT_TRUE(physics.count("gravel"));
}

TEST_F(RoadDefinitions, AllNineteenRoadSurfacesExistWithTheNormalRoadFirst) {
  std::vector<std::string> asked = {"road_normal",      "road_normal_pitlane", "road_normal_grid",
                                    "road_normal_flag", "road_Blue",           "road_Biege",
                                    "road_Dusty"};
  for (const char* base : {"road_Blue", "road_Biege", "road_Dusty", "road_normal"}) {
    // Four roads with three skid marks each add 12 names, such as road_Blue_skid1, to the 7 above,
    // giving 19.
    for (int k = 1; k <= 3; ++k) asked.push_back(std::string(base) + "_skid" + std::to_string(k));
  }
  ASSERT_EQ(asked.size(), 19u);
  ASSERT_FALSE(RoadData::roadSurfaces.empty());
  EXPECT_EQ(RoadData::roadSurfaces[0].name, "road_normal");
  EXPECT_EQ(RoadData::GetRoadSurfaceIndexByName("no such surface"), 0);
  for (const std::string& name : asked) EXPECT_NE(RoadData::GetRoadSurfaceByName(name), nullptr) << name;
  std::set<std::string> names;
  for (const RoadSurfaceDef& s : RoadData::roadSurfaces) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(names.insert(s.name).second) << "repeated name";
    EXPECT_FALSE(s.mcName.empty());
    // Every road drives at full speed; only beside the road is slower.
    const RoadPhysicalSurface* p = RoadData::GetRoadPhysicalSurfaceByName(s.physicalSurface);
    // Must stop the test on null, because the next line reads through the pointer.
    ASSERT_NE(p, nullptr) << s.physicalSurface;
    EXPECT_DOUBLE_EQ(p->topSpeedModifier, 1);
  }
  // A skid mark keeps its road's texture clip.
  for (const char* base : {"road_Blue", "road_Biege", "road_Dusty", "road_normal"}) {
    const RoadSurfaceDef* plain = RoadData::GetRoadSurfaceByName(base);
    for (int k = 1; k <= 3; ++k) {
      const RoadSurfaceDef* skid =
          RoadData::GetRoadSurfaceByName(std::string(base) + "_skid" + std::to_string(k));
      ASSERT_NE(plain, nullptr);
      ASSERT_NE(skid, nullptr);
      EXPECT_EQ(skid->mcName, plain->mcName);
      // The clip is shared, so only the frame tells a skid mark from its plain road; with equal
      // frames the mark would look like the road itself.
      EXPECT_NE(skid->frame, plain->frame);
    }
  }
}

// Each texture's clip is in the cache and makes its picture when a road
// takes it up.
TEST_F(RoadDefinitions, EveryVergeWallAndRoadSurfaceFindsItsTexture) {
  for (const RoadEdgeDef& e : RoadData::roadEdgeBlocks) {
    // A missing clip ends the test, as the next line calls through it, while a picture that can't
    // be made is only recorded and the loop goes on. Verges keep their frame in mcFrame, road
    // surfaces in frame.
    ASSERT_NE(e.dobj, nullptr) << e.name;
    EXPECT_NE(e.dobj->TakeUpPicture(e.mcFrame), nullptr) << e.name;
  }
  for (const RoadSurfaceDef& s : RoadData::roadSurfaces) {
    ASSERT_NE(s.dobj, nullptr) << s.name;
    EXPECT_NE(s.dobj->TakeUpPicture(s.frame), nullptr) << s.name;
  }
}

}  // namespace
