/*
 * Checks how object definitions, collision boxes and polygon materials are read from XML. Small
 * fixture texts are parsed, handed to the reading methods, and the resulting fields compared, with
 * most attention to absent, malformed and unknown input. Definitions own their graphics, bodies,
 * joints and boxes, so these tests need no shared setup. Polygon materials go into a static list
 * instead, which its fixture clears after each test. Clip names in the fixtures are not registered
 * on purpose, as reading must work without them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frame/EmbeddedDocument.h"
#include "frame/GraphicObjects.h"
#include "items/PhysObjs.h"
#include "items/PolyMaterials.h"
#include "items/SimpleCollision.h"

using namespace torvane;

namespace {

// The returned node points into doc, so the caller's document has to outlive it.
pugi::xml_node Parse(pugi::xml_document& doc, const std::string& text) {
  EmbeddedDocument::ParseText("fixture", text, doc);
  return doc.document_element();
}

// The document is destroyed on return, so a definition must hold its own copies and never keep
// nodes or text pointers from the XML.
PhysObj Read(const std::string& physobjXml) {
  pugi::xml_document doc;
  PhysObj def;
  def.FromXml(Parse(doc, physobjXml));
  return def;
}

void ExpectRect(const plat::Rect& r, double x, double y, double w, double h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.w, w);
  EXPECT_EQ(r.h, h);
}

// Two points are inclusive corners, so -20,-30 to 15,0 becomes 36 wide (15 + 20 + 1) and 31 high.
// A rectangle is taken as written, without the extra one. Points win only when there are four
// numbers; with fewer, a rectangle is used if there is one, else the box keeps its constructed
// value.
TEST(SimpleCollisionBox, ReadFromPointsOrRectangle) {
  struct Case {
    const char* attrs;
    plat::Rect box;
  } cases[] = {
      {R"(points="-20,-30, 15,0")", {-20, -30, 36, 31}},
      {R"(points="-50,-50, 50,0")", {-50, -50, 101, 51}},
      {R"(rectangle="-10000,-20,200,20")", {-10000, -20, 200, 20}},
      {R"(points="0,0,9,9" rectangle="5,5,1,1")", {0, 0, 10, 10}},  // points wins
      {R"(type="aaa")", {0, 0, 10, 10}},                            // neither: the constructor's box
      {R"(points="1,2,3")", {0, 0, 10, 10}},                        // too few numbers: ignored
      {R"(points="1,2" rectangle="1,2,3,4")", {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    // A new box for each case, as cases without usable input expect to find the constructor's
    // values.
    SimpleCollision box;
    box.FromXML(Parse(doc, std::string("<collision ") + c.attrs + "/>"));
    SCOPED_TRACE(c.attrs);
    ExpectRect(box.rect, c.box.x, c.box.y, c.box.w, c.box.h);
  }
}

// Scaling returns a new rectangle, 10 by 10 becoming 20 by 20, and leaves the stored one alone, so
// scaling twice does not add up. A clone can be moved without moving its source.
TEST(SimpleCollisionBox, ScaledRectIsACopyAndCloneOwnsItsRect) {
  SimpleCollision box;
  box.type = "aaa";
  ExpectRect(box.GetScaledRect(2), 0, 0, 20, 20);
  ExpectRect(box.rect, 0, 0, 10, 10);
  SimpleCollision c = box.Clone();
  c.rect.x = 5;
  EXPECT_EQ(box.rect.x, 0);
  EXPECT_EQ(c.type, "aaa");
}

// Only physobj elements are counted, so b has index 1 despite the objparam before it. Names are
// case-sensitive, and a later definition with a name already taken can be reached by index only.
TEST(ObjectDefinitions, FindByNameReturnsTheFirstMatch) {
  pugi::xml_document doc;
  PhysObjs defs;
  defs.InitFromXml(Parse(doc, R"(<data>
      <physobj name="a" initfunction="First"/>
      <objparam name="ignored"/>
      <physobj name="b"/>
      <physobj name="a" initfunction="Second"/>
    </data>)"));
  ASSERT_EQ(defs.GetNum(), 3);
  ASSERT_NE(defs.FindByName("a"), nullptr);
  EXPECT_EQ(defs.FindByName("a")->initFunctionName, "First");
  EXPECT_EQ(defs.FindByName("A"), nullptr);
  EXPECT_EQ(defs.FindIndexByName("b"), 1);
  // A missing name gives 0, the same as the first definition. Code that must tell them apart has
  // to use FindByName, which gives null.
  EXPECT_EQ(defs.FindIndexByName("missing"), 0);
  // Index 3 is one past the end of three definitions; both ends of the range are checked.
  EXPECT_EQ(defs.GetByIndex(3), nullptr);
  EXPECT_EQ(defs.GetByIndex(-1), nullptr);
}

// The two flags differ in their defaults: physics is on unless turned off, the library display is
// off unless turned on. Function names that are absent are empty optionals, while the parameter
// text is just an empty string.
TEST(ObjectDefinitions, AnEmptyElementTakesEveryDefault) {
  PhysObj def = Read("<physobj/>");
  EXPECT_EQ(def.name, "");
  EXPECT_FALSE(def.displayInLibrary);
  EXPECT_TRUE(def.hasPhysics);
  EXPECT_EQ(def.initFunctionName, std::nullopt);
  EXPECT_EQ(def.editorRenderFunctionName, std::nullopt);
  EXPECT_EQ(def.initFunctionParameters, "");
  EXPECT_TRUE(def.graphics.empty());
  EXPECT_TRUE(def.simpleCollisions.empty());
  EXPECT_EQ(def.sfx_break, "");
}

TEST(ObjectDefinitions, PresentEmptyInitFunctionIsEmptyTextNotNone) {
  // An optional equals "" only if it holds a value, so this comparison would fail for an absent
  // attribute.
  EXPECT_EQ(Read(R"(<physobj initfunction=""/>)").initFunctionName, "");
}

// Documents count frames from one and the definition from zero, so 4 is stored as 3. An absent
// frame gives 0, and -5 is raised to 0 as well, so a graphic's frame read here can't be negative.
TEST(ObjectDefinitions, GraphicsInDocumentOrderWithFramesFromOne) {
  PhysObj def = Read(R"(<physobj name="g">
      <graphic clip="items_missing_clip_a" frame="1"/>
      <graphic clip="items_missing_clip_b"/>
      <graphic clip="items_missing_clip_c" frame="4" scale="1.8" rot="90" pos="3,4" zoffset="2"
               gameobjfunction="Pre" gameobjvars="k=1"/>
      <graphic frame="-5"/>
    </physobj>)");
  ASSERT_EQ(def.graphics.size(), 4u);
  EXPECT_EQ(def.graphics[0].graphicName, "items_missing_clip_a");
  EXPECT_EQ(def.graphics[0].frame, 0);
  EXPECT_EQ(def.graphics[1].frame, 0);  // absent
  EXPECT_EQ(def.graphics[2].frame, 3);
  EXPECT_EQ(def.graphics[3].frame, 0);  // raised to 0
  EXPECT_EQ(def.graphics[2].scale, 1.8);
  // Graphics keep their rotation in degrees, unlike the polygon shapes of a body, which are turned
  // into radians.
  EXPECT_EQ(def.graphics[2].rot, 90);
  EXPECT_EQ(def.graphics[2].offset.x, 3);
  EXPECT_EQ(def.graphics[2].offset.y, 4);
  EXPECT_EQ(def.graphics[2].zoffset, 2);
  EXPECT_EQ(def.graphics[2].goInitFuntion, "Pre");
  EXPECT_EQ(def.graphics[2].goInitFuntionVarString, "k=1");
  EXPECT_EQ(def.graphics[0].scale, 1);
}

// A clip that can't be found still gets an identifier below nextID, but the lookup for it gives
// null. Code that draws a definition must therefore check the display object and not rely on the
// identifier.
TEST(ObjectDefinitions, AMissingClipLeavesAnEmptyCacheEntryAndTheDefinitionIsMade) {
  PhysObj def = Read(R"(<physobj name="m"><graphic clip="items_no_such_clip"/></physobj>)");
  ASSERT_EQ(def.graphics.size(), 1u);
  const int32_t id = def.graphics[0].graphicID;
  EXPECT_GE(id, 0);
  EXPECT_LT(id, GraphicObjects::nextID);
  EXPECT_EQ(GraphicObjects::GetDisplayObjByIndex(id), nullptr);
}

// Shadows are on by default, and text other than "true" turns them off. Even "1" does so, although
// the body flags below accept it.
TEST(ObjectDefinitions, ShadowFlagReading) {
  const std::pair<const char*, bool> cases[] = {{R"(shadow="false")", false},
                                                {R"(shadow="yes")", false},
                                                {R"(shadow="1")", false},
                                                {R"(shadow="TRUE")", true},
                                                {"", true}};
  for (const auto& [attr, expected] : cases) {
    PhysObj def = Read(std::string("<physobj><graphic ") + attr + "/></physobj>");
    ASSERT_EQ(def.graphics.size(), 1u);
    EXPECT_EQ(def.graphics[0].hasShadow, expected) << attr;
  }
}

// Body flags are off by default and turned on by "1" or by "true" in whatever case; "yes" counts
// as off.
TEST(ObjectDefinitions, BodyFlagsAcceptOneAndTrueInAnyCase) {
  const std::pair<const char*, bool> cases[] = {{R"(fixed="TRUE")", true},
                                                {R"(fixed="true")", true},
                                                {R"(fixed="1")", true},
                                                {R"(fixed="tRuE")", true},
                                                {R"(fixed="yes")", false},
                                                {R"(fixed="0")", false},
                                                {"", false}};
  for (const auto& [attr, expected] : cases) {
    PhysObj def = Read(std::string("<physobj><body ") + attr + "/></physobj>");
    ASSERT_EQ(def.bodies.size(), 1u);
    EXPECT_EQ(def.bodies[0].fixed, expected) << attr;
    EXPECT_EQ(def.bodies[0].linearDamping, 0);
    EXPECT_EQ(def.bodies[0].angularDamping, 0);
  }
}

// Covers one body with four shapes and a second that is empty. The col pair is collision category
// first, then mask, so "3,4" gives 3 and 4. Body graphics follow the same frame rule as those of
// the definition, 2 becoming 1.
TEST(ObjectDefinitions, BodiesWithShapesAndGraphics) {
  PhysObj def = Read(R"(<physobj>
      <body name="b0" sensor="1" pos="5,6">
        <graphic clip="items_missing_body_clip" frame="2"/>
        <shape name="c" type="circle" pos="1,2" radius="7" col="3,4" material="bouncy" density="2"/>
        <shape name="p" type="poly" vertices="1,0, 0,2" rot="90"/>
        <shape name="odd" type="blob" vertices="1,1,2,2"/>
        <shape name="three" type="poly" vertices="1,2,3"/>
      </body>
      <body name="b1"/>
    </physobj>)");
  ASSERT_EQ(def.bodies.size(), 2u);
  const PhysObj_Body& b = def.bodies[0];
  EXPECT_TRUE(b.sensor);
  EXPECT_EQ(b.pos.x, 5);
  EXPECT_EQ(b.pos.y, 6);
  ASSERT_EQ(b.graphics.size(), 1u);
  EXPECT_EQ(b.graphics[0].frame, 1);
  // Shapes with an unknown type or an odd number of coordinates are kept without points, so
  // indexes still match the document and users of a polygon must allow for an empty list.
  ASSERT_EQ(b.shapes.size(), 4u);
  EXPECT_EQ(b.shapes[0].type, PhysObj_Shape::Type_Circle);
  EXPECT_EQ(b.shapes[0].circle_radius, 7);
  EXPECT_EQ(b.shapes[0].circle_pos.y, 2);
  EXPECT_EQ(b.shapes[0].collisionCategory, 3);
  EXPECT_EQ(b.shapes[0].collisionMask, 4);
  EXPECT_EQ(b.shapes[0].density, 2);
  // Rotated once by 90 degrees about the origin.
  ASSERT_EQ(b.shapes[1].poly_points.size(), 2u);
  // The quarter turn takes 1,0 to 0,1 and 0,2 to -2,0. A small tolerance is needed because the
  // cosine of pi/2 is not exactly zero in floating point.
  EXPECT_NEAR(b.shapes[1].poly_rot, std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(b.shapes[1].poly_points[0].x, 0, 1e-12);
  EXPECT_NEAR(b.shapes[1].poly_points[0].y, 1, 1e-12);
  EXPECT_NEAR(b.shapes[1].poly_points[1].x, -2, 1e-12);
  EXPECT_EQ(b.shapes[2].type, PhysObj_Shape::Type_Poly);  // unknown kind: a polygon without points
  EXPECT_TRUE(b.shapes[2].poly_points.empty());
  EXPECT_TRUE(b.shapes[3].poly_points.empty());  // three numbers give none
  EXPECT_EQ(def.BodyFromName("b1"), &def.bodies[1]);
  EXPECT_EQ(def.BodyFromName("x"), nullptr);
  EXPECT_EQ(def.BodyIndexFromName("b1"), 1);
  // As with definitions, an unknown body name gives index 0, so only BodyFromName shows that it is
  // missing.
  EXPECT_EQ(def.BodyIndexFromName("x"), 0);
}

// A point needs exactly two numbers, with spaces allowed around them; otherwise it is 0,0, which
// can't be told from a real origin. A list takes numbers in pairs, so four give two points, and an
// odd count drops the whole list and not just the last number.
TEST(ObjectDefinitions, PointRules) {
  const std::pair<const char*, plat::Point> points[] = {
      {"3,4", {3, 4}}, {" 3 , 4 ", {3, 4}}, {"3", {0, 0}}, {"1,2,3", {0, 0}}, {"", {0, 0}}};
  for (const auto& [text, p] : points) {
    const plat::Point r = PhysObj::PointFromString(text);
    EXPECT_EQ(r.x, p.x) << text;
    EXPECT_EQ(r.y, p.y) << text;
  }
  EXPECT_EQ(PhysObj::PointArrayFromString("1,2,3,4").size(), 2u);
  EXPECT_TRUE(PhysObj::PointArrayFromString("1,2,3").empty());
  EXPECT_TRUE(PhysObj::PointArrayFromString("1").empty());
}

// The type text picks which group of fields is filled. Limits of a rev joint are converted from
// degrees to radians, so -90 becomes -pi/2 and 180 becomes pi.
TEST(ObjectDefinitions, JointsByKind) {
  PhysObj def = Read(R"(<physobj>
      <joint name="r" type="rev" body0="a" body1="b" pos="1,2" enablelimit="1" lowerangle="-90"
             upperangle="180" enablemotor="TRUE" motorspeed="3" maxmotortorque="40"/>
      <joint name="d" type="distance" pos="1,1" pos1="9,9"/>
      <joint name="p" type="prismatic" pos="4,5" axisangle="90" lowertranslation="-2" uppertranslation="8"
             enablelimit="true" motorspeed="1" maxmotorforce="6"/>
      <joint name="m" type="mouse"/>
      <joint name="x" type="weld" pos="7,7"/>
    </physobj>)");
  ASSERT_EQ(def.joints.size(), 5u);
  const EdJoint& r = def.joints[0];
  EXPECT_EQ(r.type, EdJoint::Type_Rev);
  EXPECT_EQ(r.obj0Name, "a");
  EXPECT_EQ(r.obj1Name, "b");
  EXPECT_EQ(r.rev_pos.y, 2);
  EXPECT_TRUE(r.rev_enableLimit);
  EXPECT_TRUE(r.rev_enableMotor);
  EXPECT_NEAR(r.rev_lowerAngle, -std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(r.rev_upperAngle, std::numbers::pi, 1e-12);
  EXPECT_EQ(r.rev_maxMotorTorque, 40);
  // The kind's parameter set is not applied.
  EXPECT_EQ(r.objParameters.ToString(), "editor_layer=1");
  EXPECT_EQ(def.joints[1].type, EdJoint::Type_Distance);
  EXPECT_EQ(def.joints[1].dist_pos1.x, 9);
  const EdJoint& p = def.joints[2];
  EXPECT_EQ(p.type, EdJoint::Type_Prismatic);
  // The axis is stored turned back by a quarter: 90 in the document gives 0. Unlike the rev limits
  // it is not converted to radians.
  EXPECT_EQ(p.prism_axisangle, 0);  // minus 90, in degrees
  EXPECT_EQ(p.prism_lowerTranslation, -2);
  EXPECT_TRUE(p.prism_enableLimit);
  EXPECT_EQ(p.prism_maxMotorForce, 6);
  EXPECT_EQ(def.joints[3].type, EdJoint::Type_Mouse);
  EXPECT_EQ(def.joints[4].type, EdJoint::Type_Rev);  // unknown: defaults
  // The position 7,7 of the unknown joint is not read, since no known kind claimed it. The joint
  // still takes its place in the list.
  EXPECT_EQ(def.joints[4].rev_pos.x, 0);
  EXPECT_EQ(def.JointIndexFromName("p"), 2);
}

// Mixes the remaining child elements in one definition to show that an element of unknown name is
// skipped together with its contents.
TEST(ObjectDefinitions, SoundsParametersAndUnknownChildren) {
  PhysObj def = Read(R"(<physobj name="s" initparams="a=1" libclass="C" wakefunction="W" hasphysics="false"
                                 inlibrary="TRUE" editorrender="E">
      <unknown><graphic clip="nested"/></unknown>
      <sfx broken="smash" hit="thud"/>
      <sfx broken="second"/>
      <parameter name="p1" default="d1"/>
      <parameter name="p2"/>
      <collision points="0,0,1,1"/>
      <collision/>
    </physobj>)");
  // The first sfx element to give a sound keeps it; the second one does not replace it.
  EXPECT_EQ(def.sfx_break, "smash");
  EXPECT_EQ(def.sfx_hit, "thud");
  EXPECT_EQ(def.instanceParams, (std::vector<std::string>{"p1", "p2"}));
  // Names and defaults are parallel lists, so a parameter without a default adds an empty text to
  // keep the positions aligned.
  EXPECT_EQ(def.instanceParamsDefaults, (std::vector<std::string>{"d1", ""}));
  // A collision element without attributes still adds a box.
  EXPECT_EQ(def.simpleCollisions.size(), 2u);
  EXPECT_TRUE(def.graphics.empty());  // only direct children count
  EXPECT_FALSE(def.hasPhysics);
  EXPECT_TRUE(def.displayInLibrary);
  EXPECT_EQ(def.initFunctionParameters, "a=1");
  EXPECT_EQ(def.libraryClass, "C");
  EXPECT_EQ(def.wakeFunctionName, "W");
  EXPECT_EQ(def.editorRenderFunctionName, "E");
}

class PolygonMaterials : public ::testing::Test {
 protected:
  // The list is static, so materials left behind would show up in later tests that expect it to be
  // empty.
  void TearDown() override { PolyMaterials::list.clear(); }
};

// Only the name is given for ice, so its other values are the defaults. Frames are counted from
// zero after reading, as for graphics, so 3 becomes 2 and an absent frame 0. A written 0 becomes
// -1 here, whereas a graphic would raise it to 0.
TEST_F(PolygonMaterials, ReadWithDefaultsAndListedByName) {
  pugi::xml_document doc;
  EmbeddedDocument::ParseText("fixture", R"(<data>
      <polymat name="rock" clip="rockfill" frame="3" inittype="surface" fixed="false" material="dense"
               initfunction="InitRock"/>
      <polymat name="ice"/>
      <polymat name="mud" frame="0"/>
    </data>)",
                              doc);
  PolyMaterials::InitOnce(doc);
  ASSERT_EQ(PolyMaterials::list.size(), 3u);
  const PolyMaterial& ice = PolyMaterials::list[1];
  EXPECT_EQ(ice.materialName, "average");
  EXPECT_EQ(ice.initType, "poly");
  EXPECT_EQ(ice.fillFrame, 0);
  EXPECT_TRUE(ice.fixed);
  EXPECT_EQ(PolyMaterials::list[0].fillFrame, 2);
  EXPECT_FALSE(PolyMaterials::list[0].fixed);
  EXPECT_EQ(PolyMaterials::list[2].fillFrame, -1);  // not clamped
  EXPECT_EQ(PolyMaterials::GetMaterialNameList(), "rock,ice,mud");
  EXPECT_EQ(PolyMaterials::GetNameByIndex(0), "rock");
  // The result points into the list itself, so it is valid only until the list is cleared or
  // grows.
  EXPECT_EQ(PolyMaterials::GetByName("mud"), &PolyMaterials::list[2]);
  EXPECT_EQ(PolyMaterials::GetByName("lava"), nullptr);
}

// An index outside the list gives an empty text and not an error, so index 0 needs no check for an
// empty list first.
TEST_F(PolygonMaterials, AnEmptyListGivesEmptyTexts) {
  EXPECT_EQ(PolyMaterials::GetNameByIndex(0), "");
  EXPECT_EQ(PolyMaterials::GetNameByIndex(5), "");
  EXPECT_EQ(PolyMaterials::GetMaterialNameList(), "");
}

}  // namespace
