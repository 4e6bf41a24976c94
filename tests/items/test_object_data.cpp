// The shipped object data: the twelve fixed definitions and the registry
// of road-block settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/EmbeddedDocument.h"
#include "frame/Utils.h"
#include "items/ObjectParameters.h"
#include "items/PhysObjs.h"
#include "items/PolyMaterials.h"

using namespace torvane;

namespace {

// The shipped document is parsed once, before the first test of the suite, and then shared, since
// parsing it again for each test would gain nothing. The tests should only read it, because a
// change made by one would be seen by those that run after it.
class ObjectData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EmbeddedDocument::Parse("Game_Data_object1", doc); }
  static pugi::xml_document doc;
};
pugi::xml_document ObjectData::doc;

// Expected values for one shipped definition. The box is x, y, width, height, and a box made from
// two corner points counts both ends: from -20 to 15 is 36 wide, from -30 to 0 is 31 high.
struct Fixed {
  const char* name;
  const char* init;
  const char* clip;
  int frame;  // 0-based, as read
  double scale;
  plat::Rect box;
};

// Row order is part of the expectation, because row i is compared with definition i. Frames are
// one lower than in the document, so 18 here is written there as 19.
const Fixed kFixed[] = {
    {"obj_roadsign9", "InitRoadObject_roadsign9", "roadsign9", 0, 2, {-20, -30, 36, 31}},
    {"obj_roadsign8", "InitRoadObject_roadsign8", "roadsign8", 0, 2, {-20, -30, 36, 31}},
    {"obj_MyRoadBlock", "InitRoadObject_MyRoadBlock", "MyRoadBlock", 0, 3, {-30, -30, 61, 31}},
    {"obj_roadsign", "InitRoadObject_MyRoadBlock_roadsign", "roadsign", 0, 3, {-30, -30, 61, 31}},
    {"obj_mylove", "InitRoadObject_MyRoadBlock_mylove", "mylove", 0, 3, {-20, -30, 41, 31}},
    {"obj_roadblocks", "InitRoadObject_MyRoadBlock_roadblocks", "roadblocks", 0, 3, {-24, -30, 49, 31}},
    {"obj_superoil", "InitRoadObject_MyRoadBlock_superoil", "superoil", 0, 3, {-20, -30, 41, 31}},
    {"obj_pie", "InitRoadObject_MyRoadBlock_Pie", "vatBox", 0, 3, {-20, -30, 41, 31}},
    {"obj_pitmen", "InitRoadObject_Generic", "billboardObjects", 3, 1.8, {-50, -50, 101, 51}},
    {"obj_checkpoint_start",
     "InitRoadObject_Checkpoint_Start",
     "billboardObjects",
     18,
     4,
     {-10000, -20, 200, 20}},
    {"obj_pitlane_start",
     "InitRoadObject_Pitlane_Start",
     "billboardObjects",
     18,
     1,
     {-10000, -20, 20000, 20}},
    {"obj_pitlane_end", "InitRoadObject_Pitlane_End", "billboardObjects", 18, 1, {-10000, -20, 20000, 20}},
};

TEST_F(ObjectData, HoldsExactlyTheTwelveFixedDefinitionsInOrder) {
  PhysObjs defs;
  defs.InitFromXml(doc);
  // Has to stop the test on a mismatch, since the loop below indexes the list by the row number of
  // kFixed.
  ASSERT_EQ(defs.GetNum(), 12);
  for (size_t i = 0; i < std::size(kFixed); ++i) {
    const Fixed& f = kFixed[i];
    const PhysObj& d = defs.list[i];
    SCOPED_TRACE(f.name);
    EXPECT_EQ(d.name, f.name);
    EXPECT_EQ(d.initFunctionName, f.init);
    EXPECT_FALSE(d.hasPhysics);
    EXPECT_TRUE(d.displayInLibrary);
    EXPECT_TRUE(d.bodies.empty());
    ASSERT_EQ(d.graphics.size(), 1u);
    EXPECT_EQ(d.graphics[0].graphicName, f.clip);
    EXPECT_EQ(d.graphics[0].frame, f.frame);
    // Exact comparison works for 1.8 too, as the text and the literal both round to the nearest
    // double.
    EXPECT_EQ(d.graphics[0].scale, f.scale);
    EXPECT_EQ(d.graphics[0].zoffset, 0);
    EXPECT_EQ(d.graphics[0].rot, 0);
    EXPECT_EQ(d.graphics[0].offset.x, 0);
    EXPECT_EQ(d.graphics[0].goInitFuntion, "");
    ASSERT_EQ(d.simpleCollisions.size(), 1u);
    EXPECT_EQ(d.simpleCollisions[0].type, "aaa");
    const plat::Rect& r = d.simpleCollisions[0].rect;
    EXPECT_EQ(r.x, f.box.x);
    EXPECT_EQ(r.y, f.box.y);
    EXPECT_EQ(r.w, f.box.w);
    EXPECT_EQ(r.h, f.box.h);
    // Comparing addresses also shows that no earlier definition has the same name, as the lookup
    // returns the first match.
    EXPECT_EQ(defs.FindByName(f.name), &d);
  }
}

TEST_F(ObjectData, HasTheTestConstantTheMaterialsAndNoPolygonMaterials) {
  const pugi::xml_node root = doc.document_element();
  // In pugixml a missing child is an empty node whose attributes read as "", so a broken path
  // shows up as a failed comparison below and not as a crash.
  const pugi::xml_node c = root.child("constants").child("constant");
  EXPECT_STREQ(c.attribute("name").value(), "test");
  EXPECT_STREQ(c.attribute("value").value(), "0");
  EXPECT_FALSE(root.child("gameconstants").child("constant"));
  std::vector<std::string> materials;
  for (pugi::xml_node m : root.children("material")) materials.push_back(m.attribute("name").value());
  EXPECT_EQ(materials, (std::vector<std::string>{"hinge", "average", "light", "bouncy", "smooth", "dense",
                                                 "sticky", "remover", "missile", "nonexistant"}));
  // The list is static and outlives the test. It stays empty here because the shipped document has
  // no polygon materials to add.
  PolyMaterials::InitOnce(doc);
  EXPECT_TRUE(PolyMaterials::list.empty());
}

// Looks up each key, checks that its default can be used for its type, then compares the sizes.
// Thirty distinct keys found in a registry of thirty entries leave no place for an extra or
// doubled one.
TEST_F(ObjectData, RegistryCoversEveryRoadBlockKeyWithUsableDefaults) {
  ObjectParameters r;
  r.LoadObjectParams(doc.document_element());
  const char* keys[] = {
      "bend_curve",     "width_width",  "width_changeDist", "hill_absheight", "hill_absblend",
      "hill_angle",     "bb_side",      "bb_grouporder",    "bb_freq",        "bb_zoffset",
      "bb_scale",       "bb_scalerand", "bb_zrand",         "bb_x0",          "bb_x1",
      "bb_y0",          "bb_y1",        "bb_type",          "edge_side",      "edge_type",
      "edge_splash",    "surface_type", "wall_side",        "wall_type",      "wall_height",
      "solidedge_side", "ai_max",       "ai_group",         "ai_density",     "ai_xpos"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    const ObjParam* p = r.GetObjectParamByName(key);
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->type.empty());
    if (p->type == "number" || p->type == "int") {
      EXPECT_FALSE(std::isnan(Utils::TextToNumber(std::string_view(p->defaultValue))));
    }
    if (p->type == "list") {
      // A list parameter must start on one of its own choices.
      EXPECT_NE(std::find(p->valueList.begin(), p->valueList.end(), p->defaultValue), p->valueList.end());
    }
  }
  EXPECT_EQ(r.objparamList.size(), std::size(keys));  // nothing more
  EXPECT_EQ(r.GetDefaultValue("width_width"), "600");
  // NaN would fail here as well, because a comparison with NaN is false.
  EXPECT_GT(Utils::TextToNumber(std::string_view(r.GetDefaultValue("bb_freq"))), 0);
  EXPECT_EQ(r.GetObjectParamByName("line_material"), nullptr);  // registered by the first line
}

}  // namespace
