// The road-definition catalogue: reading, name tables against first-index
// lookups, band colours, and lookups outside the lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RoadFixtures.h"
#include "frame/GraphicObjects.h"
#include "platform/base/Embedded.h"
#include "platform/gfx/TextureLevels.h"
#include "road/RoadSeg.h"

using namespace torvane;

namespace {

using roadtest::LoadCatalogue;

class RoadDefinitions : public ::testing::Test {
 protected:
  // The catalogue and the embedded overrides are static and outlive a test. gtest runs TearDown
  // even when a failed ASSERT ends the body early, so the next test still starts from an empty
  // catalogue.
  void TearDown() override {
    plat::Embedded::ClearOverrides();
    RoadData::Clear();
  }
};

TEST_F(RoadDefinitions, BillboardAttributesAndDefaults) {
  LoadCatalogue(R"(<data>
    <billboard name="a" mc="nosuchclip" frame="38" yoffset="2" gobysfx="whoosh" extenddown="true" scale="4" anim="2,5" usexflip="false">
      <collision rectangle="-10,-20,20,20"/>
    </billboard>
    <billboard name="b"/>
  </data>)");
  const BillboardDef* a = RoadData::GetBillboardByName("a");
  ASSERT_NE(a, nullptr);
  // The document counts a billboard's frames from 1 and the definition from 0, so 38 becomes 37.
  // Without the attribute the index is 0, the first frame.
  EXPECT_EQ(a->frame, 37);
  EXPECT_EQ(a->mcName, "nosuchclip");
  EXPECT_EQ(a->dobj, nullptr);  // a missing clip: never drawn
  EXPECT_EQ(a->yoffset, 2);
  EXPECT_EQ(a->goBySoundName, "whoosh");
  EXPECT_TRUE(a->extendDown);
  EXPECT_EQ(a->origScale, 4);
  // Unlike the frame attribute, the two ends of the animation range are kept as written, with
  // nothing subtracted. A minimum of -1 marks a billboard without a range, as the second
  // definition shows.
  EXPECT_EQ(a->frameMin, 2);
  EXPECT_EQ(a->frameMax, 5);
  EXPECT_FALSE(a->useXFlip);
  ASSERT_EQ(a->collisions.size(), 1u);
  // The third number is a width, not a right edge: with x at -10, a right edge of 20 would have
  // given a width of 30.
  EXPECT_EQ(a->collisions[0].rect.w, 20);

  const BillboardDef* b = RoadData::GetBillboardByName("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->frame, 0);
  EXPECT_EQ(b->origScale, 1);
  EXPECT_EQ(b->frameMin, -1);
  EXPECT_TRUE(b->useXFlip);
  EXPECT_TRUE(b->collisions.empty());
}

TEST_F(RoadDefinitions, ADuplicatedNameSplitsTheNameTableFromTheFirstIndex) {
  LoadCatalogue(R"(<data>
    <billboard name="obj_fence_14" mc="billboardObjects" frame="58" scale="4"/>
    <billboard name="obj_fence_small_1" mc="billboardObjects" frame="58" scale="4"/>
    <billboard name="obj_fence_small_1" mc="billboardObjects" frame="60" scale="4"/>
    <billboard name="obj_fence_small_2" mc="billboardObjects" frame="61" scale="4"/>
  </data>)");
  // The name table is overwritten by each later definition, so frame 60 wins and reads 59. The
  // index search stops at the first match, whose frame is 57, so the two ways of looking up one
  // name lead to different definitions.
  EXPECT_EQ(RoadData::GetBillboardByName("obj_fence_small_1")->frame, 59);  // the later definition
  EXPECT_EQ(RoadData::GetBillboardIndexByName("obj_fence_small_1"), 1);     // the first one
  EXPECT_EQ(RoadData::GetBillboardByIndex(1)->frame, 57);
  const BillboardGroup* g = RoadData::GetBillboardGroupByName("obj_fence_small_1");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->billboards, std::vector<std::string>{"obj_fence_small_1"});
  // Each of the four billboards brings a group of its own, numbered in order. The duplicates own
  // groups 1 and 2, and the table keeps the later one.
  EXPECT_EQ(g->index, 2);
  ASSERT_EQ(RoadData::billboardDefs.size(), 4u);  // both stay in the list
}

TEST_F(RoadDefinitions, EveryBillboardIsAGroupOfItsOwnAndGroupsCountOn) {
  LoadCatalogue(R"(<data>
    <billboard name="x"/><billboard name="y"/><billboard name="z"/>
    <billboardgroup name="y"><bb name="x"/><bb name="z"/></billboardgroup>
    <billboardgroup name="obj_fence_small_9"><bb name="z"/></billboardgroup>
  </data>)");
  // Three groups come from the billboards and two from the group elements. The numbering runs on
  // through both kinds, so a group's index is its position in the list.
  ASSERT_EQ(RoadData::billboardGroups.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RoadData::billboardGroups[i].index, i);
  EXPECT_EQ(RoadData::GetBillboardGroupByName("x")->billboards, std::vector<std::string>{"x"});
  // A group of a billboard's name replaces that billboard's own group in the table.
  EXPECT_EQ(RoadData::GetBillboardGroupByName("y")->index, 3);
  EXPECT_EQ(RoadData::GetBillboardGroupByName("y")->billboards.size(), 2u);
  EXPECT_EQ(RoadData::GetBillboardGroupByName("obj_fence_small_9")->index, 4);
  // The string is made from the list rather than the name table, so the replaced group is still
  // there and y appears twice.
  EXPECT_EQ(RoadData::GetBillboardGroupListString(), "x,y,z,y,obj_fence_small_9");
}

TEST_F(RoadDefinitions, BandColoursRepeatPerSegment) {
  struct Case {
    const char* bands;
    std::vector<uint32_t> colours;
  };
  // Colours are packed as alpha, red, green, blue with full alpha: 255,0,0 becomes 0xFFFF0000,
  // which is 4294901760. Each band adds its colour once per unit of length, in document order, so
  // a length of zero or less adds none.
  const Case cases[] = {
      {R"(<band col="255,0,0" length="3"/>)", {4294901760u, 4294901760u, 4294901760u}},
      {R"(<band length="1"/>)", {0xFF808080u}},  // default grey
      {R"(<band col="0,0,255"/>)", {}},          // no length, no colours
      {R"(<band col="1,2,3" length="-4"/>)", {}},
      {R"(<band col="255,0,0" length="2"/><band col="255,255,255" length="1"/>)",
       {roadtest::kRed, roadtest::kRed, roadtest::kWhite}},
      {R"(<band tex="nosuchclip" length="5"/>)", {}},  // a missing clip adds nothing
      {"", {}},
  };
  for (const Case& c : cases) {
    LoadCatalogue(std::string("<data><edgesegments><edgesegment name=\"e\">") + c.bands +
                  "</edgesegment></edgesegments></data>");
    // Index 0 must be the edge of the current case, so each load has to replace the former
    // catalogue rather than add to it.
    EXPECT_EQ(RoadData::GetEdgeDefByIndex(0)->colorList, c.colours) << c.bands;
  }
}

TEST_F(RoadDefinitions, ATextureBandTakesTheFirstRowOfItsFrame) {
  // A 12-pixel-wide frame registered under a library name of its own.
  auto dobj = std::make_shared<DisplayObj>(nullptr, 1.0, 0);
  DisplayObjFrame frame;
  frame.bitmapData = std::make_shared<plat::Bitmap>(12, 3, false, 0xFF102030u);
  // One half-transparent pixel in an otherwise opaque bitmap shows whether the band takes over the
  // alpha or replaces it.
  frame.bitmapData->setPixel32(0, 0, 0x80FF0000u);
  dobj->frames.push_back(frame);
  // The size of the list serves as the id, one past the last entry, so the clip is added without
  // taking the place of a registered one.
  GraphicObjects::Add1(static_cast<int32_t>(GraphicObjects::graphicobjs.size()), dobj, "road_test_band_tex");

  LoadCatalogue(R"(<data><edgesegments><edgesegment name="e">
      <band tex="road_test_band_tex" frame="0" length="2"/>
    </edgesegment></edgesegments></data>)");
  const auto& colours = RoadData::GetEdgeDefByIndex(0)->colorList;
  // The bitmap has 12 * 3 = 36 pixels and only the top row is read.
  ASSERT_EQ(colours.size(), 12u);      // whatever the length says
  EXPECT_EQ(colours[0] >> 24, 0xFFu);  // alpha forced to 255
  EXPECT_EQ(colours[0] & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(colours[11], 0xFF102030u);
}

TEST_F(RoadDefinitions, FrameNumbersAtTheEndsOfTheIntegersBecomeIndicesWithoutWrapping) {
  auto dobj = std::make_shared<DisplayObj>(nullptr, 1.0, 0);
  DisplayObjFrame frame;
  frame.bitmapData = std::make_shared<plat::Bitmap>(5, 1, false, 0xFF102030u);
  dobj->frames.push_back(frame);
  GraphicObjects::Add1(static_cast<int32_t>(GraphicObjects::graphicobjs.size()), dobj, "road_test_frame_tex");
  // Frame numbers become indices by subtracting 1, which has no room at INT32_MIN: the lowest
  // number stays there, and the one above it arrives at the same index. The billboard keeps an
  // index of -1 for frame 0, while the band falls back to the first frame. The clip has a single
  // frame, so frame 2 lies past its end and gives no colours.
  const struct {
    const char* frame;
    int32_t index;       // the billboard's frame index
    size_t bandColours;  // a band of the texture on that frame: frames below 1 take the first
  } cases[] = {
      {"-2147483648", INT32_MIN, 5}, {"-2147483647", INT32_MIN, 5}, {"0", -1, 5}, {"1", 0, 5}, {"2", 1, 0},
      {"2147483647", 2147483646, 0}};
  for (const auto& c : cases) {
    // The same number goes to a billboard and to a band. The band has no length, so its colour
    // count comes from the texture's width of 5 alone.
    LoadCatalogue(std::string("<data><billboard name=\"b\" frame=\"") + c.frame +
                  "\"/><edgesegments><edgesegment name=\"e\"><band tex=\"road_test_frame_tex\" frame=\"" +
                  c.frame + "\"/></edgesegment></edgesegments></data>");
    EXPECT_EQ(RoadData::GetBillboardByName("b")->frame, c.index) << c.frame;
    EXPECT_EQ(RoadData::GetEdgeDefByIndex(0)->colorList.size(), c.bandColours) << c.frame;
  }
}

TEST_F(RoadDefinitions, EdgeAndSurfaceFieldsAndFirstDefinitionsAsFallbacks) {
  LoadCatalogue(R"(<data>
    <physicalsurfaces><physicalsurface name="tarmac"/><physicalsurface name="sand" topspeedmod="0.97" accelmod="0.5" dust="d"/></physicalsurfaces>
    <physicalsurfaces><physicalsurface name="tarmac" topspeedmod="0.5"/></physicalsurfaces>
    <edgesegments><edgesegment name="edge_grass" physsurface="grass" mc="tex" frame="2"/><edgesegment name="edge_sand"/></edgesegments>
    <roadsurfaces><roadsurface name="road_normal" movingmc="m" frame="3" physsurface="tarmac"><pattern value="4"/></roadsurface>
      <roadsurface name="road_normal_pitlane"/></roadsurfaces>
  </data>)");
  EXPECT_EQ(RoadData::GetRoadPhysicalSurfaceByName("tarmac")->topSpeedModifier, 0.5);  // the last of the name
  EXPECT_EQ(RoadData::GetRoadPhysicalSurfaceByName("sand")->dust, "d");
  // The first tarmac stays in the list with its default modifiers of 1, although the name now
  // leads to the one with 0.5 from the second group of surfaces.
  EXPECT_EQ(RoadData::roadPhysicalSurfaces[0].topSpeedModifier, 1);
  EXPECT_EQ(RoadData::roadPhysicalSurfaces[0].accelModifier, 1);
  EXPECT_EQ(RoadData::GetRoadPhysicalSurfaceByName("mud"), nullptr);

  const RoadEdgeDef* grass = RoadData::GetEdgeDefByName("edge_grass");
  EXPECT_EQ(grass->physicalSurface, "grass");
  EXPECT_EQ(grass->mcName, "tex");
  // Edge and road-surface frames are stored as written, 2 and 3 here, while a billboard's frame is
  // reduced by 1.
  EXPECT_EQ(grass->mcFrame, 2);
  EXPECT_TRUE(grass->colorList.empty());
  EXPECT_EQ(grass->editorBitmapData, nullptr);

  const RoadSurfaceDef* road = RoadData::GetRoadSurfaceDefByIndex(0);
  EXPECT_EQ(road->frame, 3);
  EXPECT_EQ(road->mcName_moving, "m");
  EXPECT_EQ(road->pattern, std::vector<int32_t>{4});
  // Comparing pointers checks that the name table and the list lead to the same object and not to
  // a copy.
  EXPECT_EQ(RoadData::GetRoadSurfaceByName("road_normal_pitlane"), RoadData::GetRoadSurfaceDefByIndex(1));

  // Unknown names: none from the tables, the first definition's index from the others.
  EXPECT_EQ(RoadData::GetEdgeDefByName("edge_lava"), nullptr);
  // 0 is also the real index of edge_grass, so the index alone cannot tell an unknown name from
  // the first one. A caller that needs to know has to use the lookup by name, which gives null.
  EXPECT_EQ(RoadData::GetEdgeDefIndexByName("edge_lava"), 0);
  EXPECT_EQ(RoadData::GetEdgeDefIndexByName("edge_sand"), 1);
  EXPECT_EQ(RoadData::GetRoadSurfaceIndexByName("road_lava"), 0);
  EXPECT_EQ(RoadData::GetBillboardIndexByName("nothing"), 0);
  EXPECT_EQ(RoadData::GetRoadSurfaceListString(), "road_normal,road_normal_pitlane");
  EXPECT_EQ(RoadData::GetEdgeSegmentListString(), "edge_grass,edge_sand");
}

// A night track's light: the textures its road draws are shown as darker
// copies, made once per texture and light; the originals stay as they are.
TEST_F(RoadDefinitions, ALightShowsTheDrawnTexturesAsCopiesMadeOnce) {
  LoadCatalogue();
  const plat::Bitmap grass(8, 4, false, 0xFF40C080), rumble(8, 4, false, 0xFFFF0000),
      road(8, 4, false, 0xFF808080);
  RoadEdgeDef& e0 = RoadData::roadEdgeBlocks[0];
  RoadEdgeDef& e1 = RoadData::roadEdgeBlocks[1];
  RoadEdgeDef& e3 = RoadData::roadEdgeBlocks[3];
  e0.origBD = &grass;
  e1.origBD = &rumble;  // drawn by no segment
  e3.origBD = &grass;   // the wall shares the verge's texture
  RoadSurfaceDef& s0 = RoadData::roadSurfaces[0];
  s0.origBD = &road;
  std::vector<RoadSeg> segs(3);
  for (RoadSeg& rs : segs) {
    // Every segment draws edge 0 on both sides and edge 3 as its left wall. Edge 1 is named by
    // none of them, so its texture should stay without a lit copy.
    rs.colL = rs.colR = 1;
    rs.edgeIndexL = rs.edgeIndexR = 0;
    rs.wallHeightL = 300;
    rs.wallIndexL = 3;
    rs.surfaceIndex = -1;  // unpainted: the first surface
  }
  plat::ColorTransform verge, tarmac;
  verge.rMul = 0.5, verge.gMul = 0.25, verge.bMul = 1;
  tarmac.rMul = tarmac.gMul = tarmac.bMul = 0.5;
  // The first light is for the road surfaces and the second for the edges. It has to be set before
  // the levels are made, because they are built from the lit textures.
  RoadData::SetTextureLight(tarmac, verge);
  RoadData::MakeTextureLevels(segs);

  ASSERT_NE(e0.Shown(), &grass);
  // The verge light works on each channel: 0x40 * 0.5 = 0x20, 0xC0 * 0.25 = 0x30 and 0x80 * 1 =
  // 0x80. Alpha stays at 0xFF.
  EXPECT_EQ(e0.Shown()->getPixel32(3, 2), 0xFF203080u);
  EXPECT_EQ(grass.getPixel32(3, 2), 0xFF40C080u);  // the original as it was
  EXPECT_EQ(e3.Shown(), e0.Shown());               // one copy for one texture
  EXPECT_EQ(e1.Shown(), &rumble);
  ASSERT_NE(s0.Shown(), &road);
  // The road has a light of its own, so its grey is halved from 0x80 to 0x40 in all three
  // channels.
  EXPECT_EQ(s0.Shown()->getPixel32(0, 0), 0xFF404040u);
  ASSERT_TRUE(e0.levels);
  EXPECT_EQ(e0.levels->level(1, 1).getPixel32(0, 0), 0xFF203080u);  // the copies are of the lit texture

  const plat::Bitmap* lit = e0.Shown();
  RoadData::MakeTextureLevels(segs);  // a second race under the same light
  // The same pointer means that the copy from the first call was used again; a new one would also
  // leave earlier users with an outdated texture.
  EXPECT_EQ(e0.Shown(), lit);

  // A default transform changes no colour, so the original bitmaps are shown again instead of
  // copies.
  RoadData::SetTextureLight({}, {});  // daylight again
  RoadData::MakeTextureLevels(segs);
  EXPECT_EQ(e0.Shown(), &grass);
  EXPECT_EQ(s0.Shown(), &road);
  ASSERT_TRUE(e0.levels);
  // The texture has one colour throughout, so a reduced level keeps it exactly. The original
  // colour here proves that the levels were made anew when the light changed and did not stay with
  // the darkened texture.
  EXPECT_EQ(e0.levels->level(1, 1).getPixel32(0, 0), 0xFF40C080u);
}

TEST_F(RoadDefinitions, LookupsByIndexOutsideTheListsGiveNone) {
  LoadCatalogue();
  for (int32_t index : {-1, 1000}) {
    EXPECT_EQ(RoadData::GetBillboardByIndex(index), nullptr);
    EXPECT_EQ(RoadData::GetEdgeDefByIndex(index), nullptr);
    EXPECT_EQ(RoadData::GetRoadSurfaceDefByIndex(index), nullptr);
  }
  RoadData::Clear();
  EXPECT_EQ(RoadData::GetRoadSurfaceDefByIndex(0), nullptr);
  // The fallback index is 0 even with nothing in the list, so an index found by name is no promise
  // of a definition. The lookup by index can still answer null.
  EXPECT_EQ(RoadData::GetEdgeDefIndexByName("edge_grass"), 0);
}

TEST_F(RoadDefinitions, InitOnceReadsTheEmbeddedDocumentAndABrokenOneKeepsTheCatalogue) {
  // The key has to match the path that InitOnce reads, which is why it is put together from the
  // same document name.
  plat::Embedded::Override(std::string("data/") + RoadData::documentName + ".xml",
                           R"(<data><roadsurfaces><roadsurface name="road_normal"/></roadsurfaces></data>)");
  RoadData::InitOnce();
  ASSERT_EQ(RoadData::roadSurfaces.size(), 1u);

  plat::Embedded::Override(std::string("data/") + RoadData::documentName + ".xml", "<data><roadsurfaces>");
  // Both elements are left open, so parsing fails. The exception has to come before the catalogue
  // is touched, otherwise the definitions read by the first call would be lost.
  EXPECT_THROW(RoadData::InitOnce(), DocumentError);
  ASSERT_EQ(RoadData::roadSurfaces.size(), 1u);
  EXPECT_EQ(RoadData::roadSurfaces[0].name, "road_normal");
}

}  // namespace
