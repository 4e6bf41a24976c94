/*
 * Checks the items placed in the level editor: objects, joints and lines, with their parameter
 * lists, hit tests, copying and drawing. The items reach shared static state: the installed
 * parameter registry, the material list, and the PhysEditor host with its items, hidden layers,
 * object definitions and screen bitmap. The fixture therefore resets that state around each test.
 * Tests that need linked items or definitions put pointers to their own locals into the host, and
 * drawing is judged by reading pixels back from the host's screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "items/EdJoint.h"
#include "items/EdLine.h"
#include "items/EdObj.h"
#include "items/ObjectParameters.h"
#include "items/PhysObjs.h"
#include "items/PolyMaterials.h"
#include "items/edit/PhysEditor.h"

using namespace torvane;

namespace {

// Items see an installed registry and a fresh editing host.
class EditableItems : public ::testing::Test {
 protected:
  // Installed by address, so TearDown has to uninstall it before this member is destroyed.
  ObjectParameters registry;
  void SetUp() override {
    ObjectParameters::Install(&registry);
    PhysEditor::Init(64, 64);
    PolyMaterials::list.clear();
  }
  void TearDown() override {
    ObjectParameters::Install(nullptr);
    PolyMaterials::list.clear();
    // The test's locals are gone by now while the host may still point at them, so it is set up
    // afresh here as well.
    PhysEditor::Init(1, 1);
  }
  static void AddMaterials(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      PolyMaterial m;
      m.name = n;
      PolyMaterials::list.push_back(m);
    }
  }
};

// --- placed objects ---

TEST_F(EditableItems, ANewObjectHasOnlyTheEditorLayer) {
  // The text counts layers from 1 and GetCurrentLayer from 0, so editor_layer=1 reads as layer 0.
  EdObj o;
  EXPECT_EQ(o.objParameters.ToString(), "editor_layer=1");
  EXPECT_EQ(o.GetCurrentLayer(), 0);
  EXPECT_EQ(o.GetEditorHoverName(), "OBJ: ");
  EXPECT_EQ(o.classType, "obj");
  EXPECT_EQ(o.scale, 1);
  // A new object has no rotation, and NaN marks that. The drawing test below shows such an object
  // upright.
  EXPECT_TRUE(std::isnan(o.rot));
}

TEST_F(EditableItems, ARoadObjectRebuiltFromNoTextLosesTheEditorLayer) {
  EdObj o;
  o.objParameters.CreateAllFromString("");
  EXPECT_TRUE(o.objParameters.list.empty());
  EXPECT_EQ(o.objParameters.ToString(), "");
  // A missing editor_layer falls back to layer 0, the same answer as for a new object.
  EXPECT_EQ(o.GetCurrentLayer(), 0);
}

TEST_F(EditableItems, EditorLayerCountsFromZero) {
  // The value is cut to a whole number and then lowered by one: 2.9 becomes 2, then 1. Text that
  // is no number counts as 0 and gives -1, while an empty value or a missing name gives layer 0
  // without the subtraction.
  const std::pair<const char*, int32_t> cases[] = {{"editor_layer=3", 2},  {"editor_layer=2.9", 1},
                                                   {"editor_layer=0", -1}, {"editor_layer=abc", -1},
                                                   {"editor_layer=", 0},   {"other=1", 0}};
  for (const auto& [text, layer] : cases) {
    EdObj o;
    o.objParameters.CreateAllFromString(text);
    EXPECT_EQ(o.GetCurrentLayer(), layer) << text;
  }
}

TEST_F(EditableItems, DuplicateClearsTheIdAndCopiesTheList) {
  EdObj o;
  o.id = "a7";
  o.prev_id = "a1";
  o.typeName = "obj_pie";
  o.x = 10;
  o.z = 300;
  o.columnID = 2;
  o.xoff = 4;
  o.switchName = "sw";
  o.objParameters.Add("k", std::string("v"));
  EXPECT_EQ(o.Clone().id, "a7");
  EXPECT_EQ(o.Clone().xoff, 0);  // Clone leaves the base extras
  // Duplicate builds on more than Clone does: it carries xoff and switchName across but empties
  // both ids, so the copy cannot be taken for the original. It returns an owning pointer to the
  // base type, hence the cast.
  auto d = o.Duplicate();
  auto* dup = dynamic_cast<EdObj*>(d.get());
  ASSERT_NE(dup, nullptr);
  EXPECT_EQ(dup->id, "");
  EXPECT_EQ(dup->prev_id, "");
  EXPECT_EQ(dup->typeName, "obj_pie");
  EXPECT_EQ(dup->z, 300);
  EXPECT_EQ(dup->columnID, 2);
  EXPECT_EQ(dup->xoff, 4);
  EXPECT_EQ(dup->switchName, "sw");
  // Changing the copy's list must not reach the original, so the parameters have to be copied by
  // value.
  dup->objParameters.SetValueString("k", std::string("changed"));
  EXPECT_EQ(o.objParameters.GetValueString("k"), "v");
}

TEST_F(EditableItems, ObjectEditingOperations) {
  EdObj o;
  o.x = 10;
  o.y = 20;
  // A rectangle includes its left and top edges but not its right and bottom ones. The point (10,
  // 20) is the corner of this one, while {5, 15, 5, 5} ends exactly there.
  EXPECT_TRUE(o.HitTestRectangle({10, 20, 5, 5}));
  EXPECT_FALSE(o.HitTestRectangle({5, 15, 5, 5}));  // on the right and bottom edges
  o.MoveBy(1, -2);
  EXPECT_EQ(o.GetCentreHandle().x, 11);
  EXPECT_EQ(o.GetCentreHandle().y, 18);
  // The base type answers with neutral defaults. Its Duplicate gives null, so code that copies
  // items through the base has to allow for that.
  EditableObjectBase base;
  base.id = "wall1";
  EXPECT_EQ(base.GetEditorHoverName(), "wall1");
  EXPECT_EQ(base.Duplicate(), nullptr);
  EXPECT_FALSE(base.HitTest(0, 0));
}

TEST_F(EditableItems, CurrentPolygonMaterialComesFromLineMaterial) {
  AddMaterials({"rock", "ice"});
  EdObj o;
  EXPECT_EQ(o.GetCurrentPolyMaterial(), nullptr);
  o.objParameters.Add("line_material", std::string("ice"));
  // The result points into the static list itself, so it must not be kept once the list is
  // cleared. A missing parameter and an unknown material name both give null.
  EXPECT_EQ(o.GetCurrentPolyMaterial(), &PolyMaterials::list[1]);
  o.objParameters.SetValueString("line_material", std::string("lava"));
  EXPECT_EQ(o.GetCurrentPolyMaterial(), nullptr);
}

TEST_F(EditableItems, ObjectDrawingUsesItsDefinitionsFirstGraphic) {
  // A 4 by 4 green picture registered at the bottom centre.
  auto clip = std::make_shared<DisplayObj>(nullptr, 1, 0);
  clip->frames.resize(1);
  clip->frames[0].bitmapData = std::make_shared<plat::Bitmap>(4, 4, true, 0xFF00FF00);
  clip->frames[0].sourceRect = {0, 0, 4, 4};
  // With the object at (20, 20) these offsets place the picture on x 18 to 21 and y 16 to 19.
  // Pixel (19, 17) is therefore inside it and (19, 21) just below.
  clip->frames[0].xoffset = -2;
  clip->frames[0].yoffset = -4;
  // The graphics table is static and the fixture does not reset it, so a new number keeps this
  // entry from clashing with others.
  const int32_t index = GraphicObjects::nextID++;
  GraphicObjects::Add1(index, clip, "items_test_green_box");
  PhysObjs defs;
  defs.list.emplace_back();
  // Drawing goes from the object's typeName to the definition of that name, and from its first
  // graphic's graphicID to the clip added above.
  defs.list[0].name = "box";
  defs.list[0].graphics.emplace_back();
  defs.list[0].graphics[0].graphicID = index;
  PhysEditor::objectDefs = &defs;

  EdObj o;
  o.typeName = "box";
  o.x = 20;
  o.y = 20;
  o.Render();  // no rotation on a road object: drawn upright
  EXPECT_EQ(PhysEditor::screenBD.getPixel32(19, 17), 0xFF00FF00u);
  EXPECT_EQ(PhysEditor::screenBD.getPixel32(19, 21), 0u);
  o.RenderHighlighted(EditableObjectBase::HIGHLIGHT_HOVER);
  EXPECT_EQ(PhysEditor::screenBD.getPixel32(19, 17), 0xFFFFFF00u);  // red added
  // Init wipes the screen, so a coloured pixel afterwards could come only from the calls below.
  // The definitions and hidden layers are set after it.
  PhysEditor::Init(64, 64);
  PhysEditor::objectDefs = &defs;
  PhysEditor::hiddenLayers = {0};
  o.Render();
  o.typeName = "unknown";
  o.RenderHighlighted(EditableObjectBase::HIGHLIGHT_SELECTED);
  EXPECT_EQ(PhysEditor::screenBD.getPixel32(19, 17), 0u);
}

// --- joints ---

TEST_F(EditableItems, JointKindsSetTheirParameterLists) {
  EdJoint rev;
  rev.SetType(EdJoint::Type_Rev);
  // SetType replaces the whole list, so the editor_layer entry that a new joint carries is gone.
  EXPECT_EQ(rev.objParameters.ToString(),
            "rev_enablelimit=false,rev_lowerangle=0,rev_upperangle=0,rev_enablemotor=false,rev_motorspeed=0,"
            "rev_maxmotortorque=0,joint_initfunction=InitGameObjJoint_Null");
  EdJoint dist;
  dist.SetType(EdJoint::Type_Distance);
  EXPECT_EQ(dist.objParameters.ToString(), "joint_initfunction=InitGameObjJoint_Null");
  EdJoint prism;
  prism.SetType(EdJoint::Type_Prismatic);
  EXPECT_EQ(prism.objParameters.GetNum(), 7);
  EXPECT_EQ(prism.objParameters.GetByIndex(0)->name, "prismatic_enablelimit");
  EdJoint sw;
  sw.SetType(EdJoint::Type_Switch);
  EXPECT_TRUE(sw.objParameters.list.empty());
  EdJoint untyped;
  // Rev is already the type of a new joint, but its parameters appear only once SetType has run.
  // Assigning the type field alone, as some tests below do, leaves the list as it was.
  EXPECT_EQ(untyped.type, EdJoint::Type_Rev);
  EXPECT_EQ(untyped.objParameters.ToString(), "editor_layer=1");
}

TEST_F(EditableItems, JointParamsTextChangesOnlyListedNamesAndNoFields) {
  EdJoint j;
  j.SetType(EdJoint::Type_Rev);
  // Names that are not in the list are dropped, so the count stays at 7. The parameter and the
  // field rev_motorSpeed are separate stores, and reading text changes just the first.
  j.objParameters.ValuesFromString("rev_motorspeed=5,not_listed=1");
  EXPECT_EQ(j.objParameters.GetValueNumber("rev_motorspeed"), 5);
  EXPECT_EQ(j.objParameters.GetNum(), 7);
  EXPECT_EQ(j.rev_motorSpeed, 0);
}

TEST_F(EditableItems, JointHoverNames) {
  // Plain numbers instead of the Type_ names pin the numeric value of each kind. A number without
  // a name, such as 7, still gives the prefix.
  const std::pair<int32_t, const char*> cases[] = {{0, "JNT: rev"},   {1, "JNT: dist"},   {2, "JNT: prims"},
                                                   {3, "JNT: mouse"}, {4, "JNT: pulley"}, {5, "JNT: switch"},
                                                   {7, "JNT: "}};
  for (const auto& [kind, text] : cases) {
    EdJoint j;
    j.type = kind;
    EXPECT_EQ(j.GetEditorHoverName(), text);
  }
}

TEST_F(EditableItems, DistanceJointHitTests) {
  EdJoint j;
  j.type = EdJoint::Type_Distance;
  j.dist_pos1 = {100, 0};
  // The joint runs from (0, 0) to (100, 0). Near an end a point 3 away still hits, but along the
  // middle 2 hits and 3 does not. Beyond the end, x 120 misses although it is level with the line.
  const std::tuple<int, int, bool> cases[] = {{5, 3, true}, {50, 2, true}, {50, 3, false}, {120, 0, false}};
  for (const auto& [x, y, hit] : cases) EXPECT_EQ(j.HitTest(x, y), hit) << x << "," << y;
  EXPECT_TRUE(j.HitTestRectangle({99, -1, 2, 2}));
  // The line passes through this rectangle, but neither end lies in it, and the ends are what the
  // rectangle test looks at.
  EXPECT_FALSE(j.HitTestRectangle({40, -1, 2, 2}));
}

TEST_F(EditableItems, JointsFindLinkedObjectsThroughTheHost) {
  EdObj a, b;
  a.id = "a";
  a.x = 0;
  b.id = "b";
  b.x = 100;
  // The host holds plain pointers to these locals, and the joints find their partners by looking
  // up obj0Name and obj1Name among them.
  PhysEditor::items = {&a, &b};
  EdJoint sw;
  sw.SetType(EdJoint::Type_Switch);
  sw.obj0Name = "a";
  sw.obj1Name = "b";
  // A switch joint has no position of its own here: its line runs between the two linked objects,
  // from x 0 to x 100.
  EXPECT_TRUE(sw.HitTest(50, 2));
  EXPECT_FALSE(sw.HitTest(50, 3));
  EXPECT_TRUE(sw.HitTestRectangle({99, -1, 2, 2}));
  EdJoint rev;
  rev.rev_pos = {0, 50};
  rev.obj0Name = "b";
  // The rectangle is far from the anchor at (0, 50), so the hit comes from the linked object b at
  // x 100.
  EXPECT_TRUE(rev.HitTestRectangle({99, -1, 2, 2}));
  EXPECT_TRUE(rev.HitTest(3, 48));  // within 10 of the anchor
  // With one partner not found there is no line to hit, even for a point that lay on it before.
  sw.obj1Name = "missing";
  EXPECT_FALSE(sw.HitTest(50, 0));
}

TEST_F(EditableItems, UpdateLinkagesRenamesRenumberedItemsExceptForMouseJoints) {
  EdObj a;
  // Renumbering has to keep the old id in prev_id first, because UpdateLinkages matches a joint's
  // names against prev_id and writes the new id in their place.
  a.prev_id = "old";
  a.id = "new";
  PhysEditor::items = {&a};
  EdJoint rev;
  rev.obj0Name = "old";
  rev.obj1Name = "other";
  // The result is false even though a name was changed, so it cannot serve as a sign of change.
  EXPECT_FALSE(rev.UpdateLinkages());
  EXPECT_EQ(rev.obj0Name, "new");
  EXPECT_EQ(rev.obj1Name, "other");
  EdJoint mouse;
  mouse.type = EdJoint::Type_Mouse;
  mouse.obj0Name = "old";
  EXPECT_FALSE(mouse.UpdateLinkages());
  EXPECT_EQ(mouse.obj0Name, "old");
}

TEST_F(EditableItems, JointMoveCloneAndDuplicate) {
  EdJoint j;
  j.id = "j1";
  j.name = "hinge";
  j.MoveBy(1, 2);
  // MoveBy shifts the positions of the other kinds as well as those of the joint's current type.
  EXPECT_EQ(j.dist_pos0.x, 1);
  EXPECT_EQ(j.dist_pos0.y, 2);
  EXPECT_EQ(j.prism_pos1.y, 2);
  EdJoint c = j.Clone();
  // A joint's Clone empties the id, whereas Clone of an object or a line keeps it.
  EXPECT_EQ(c.id, "");
  EXPECT_EQ(c.name, "hinge");
  EXPECT_EQ(c.rev_pos.x, 1);
  auto d = j.Duplicate();
  ASSERT_NE(dynamic_cast<EdJoint*>(d.get()), nullptr);
  EXPECT_EQ(d->classType, "joint");
  EXPECT_EQ(d->GetCentreHandle().x, 0);
}

TEST_F(EditableItems, JointDrawingPaintsTheHostScreen) {
  EdJoint j;
  j.rev_pos = {32, 32};
  j.Render();
  const uint32_t centre = PhysEditor::screenBD.getPixel32(32, 32);
  EXPECT_EQ(centre >> 24, 0xFFu);
  // Pixels are ARGB, so shifting by 16 leaves red in the low byte and the unshifted low byte is
  // blue. The limits ask for mostly red, not for one exact shade.
  EXPECT_GT((centre >> 16) & 0xFF, 0xC0u);  // red
  EXPECT_LT(centre & 0xFF, 0x40u);
}

// --- lines ---

TEST_F(EditableItems, ANewLineRegistersLineMaterialOnce) {
  // The constructor reads the material list, so the materials have to be there before the first
  // line is made.
  AddMaterials({"rock", "ice"});
  EdLine first;
  EXPECT_EQ(first.objParameters.ToString(), "editor_layer=1,line_material=rock");
  const ObjParam* p = registry.GetObjectParamByName("line_material");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->type, "list");
  EXPECT_EQ(p->defaultValue, "rock");
  EXPECT_EQ(p->valueList, (std::vector<std::string>{"rock", "ice"}));
  PolyMaterials::list.clear();
  // The first registration stays, so the registry still says rock. The new line's own value comes
  // from the material list, which is now empty.
  EdLine second;
  EXPECT_EQ(registry.objparamList.size(), 1u);
  EXPECT_EQ(registry.GetDefaultValue("line_material"), "rock");
  EXPECT_EQ(second.objParameters.ToString(), "editor_layer=1,line_material=");
}

EdLine LineOf(std::initializer_list<plat::Point> pts) {
  EdLine l;
  l.SetPointArray(pts);
  return l;
}

TEST_F(EditableItems, LineBoundingRectangles) {
  // The sizes fit a box that starts as a unit square at the first point and is then stretched by
  // the others. From (0, 0) the right edge goes from 1 to 10, giving width 10. From (5, 5) it
  // starts at 6 and stays there while the left edge moves to 0, giving 6.
  struct Case {
    std::vector<plat::Point> pts;
    plat::Rect r;
  } cases[] = {
      {{{3, 4}}, {3, 4, 1, 1}},
      {{{0, 0}, {10, 5}}, {0, 0, 10, 5}},
      {{{5, 5}, {0, 0}}, {0, 0, 6, 6}},
  };
  for (Case& c : cases) {
    EdLine l;
    l.SetPointArray(c.pts);
    l.CalcBoundingRectangle();
    ASSERT_TRUE(l.boundingRectangle.has_value());
    EXPECT_EQ(l.boundingRectangle->x, c.r.x);
    EXPECT_EQ(l.boundingRectangle->y, c.r.y);
    EXPECT_EQ(l.boundingRectangle->w, c.r.w);
    EXPECT_EQ(l.boundingRectangle->h, c.r.h);
  }
  EdLine empty;
  empty.CalcBoundingRectangle();
  // Without points the rectangle stays unset, so readers have to check it first.
  EXPECT_FALSE(empty.boundingRectangle.has_value());
}

TEST_F(EditableItems, PointInPolygonAndOnLine) {
  EdLine square = LineOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_TRUE(square.PointInPoly(5, 5));
  EXPECT_FALSE(square.PointInPoly(15, 5));
  EXPECT_TRUE(square.PointInConvexPoly(5, 5));
  EXPECT_FALSE(square.PointInConvexPoly(15, 5));
  EdLine seg = LineOf({{0, 0}, {10, 0}});
  // Two points enclose no area, so the distance to the line decides: 1.5 is near enough and 2 is
  // not. PointOnLine is stricter and needs less than 1.
  EXPECT_TRUE(seg.PointInPoly(5, 1.5));
  EXPECT_FALSE(seg.PointInPoly(5, 2));
  EXPECT_TRUE(seg.PointOnLine(5, 0.99));
  EXPECT_FALSE(seg.PointOnLine(5, 1));
  EXPECT_FALSE(seg.PointOnLine(11, 0));
  EdLine none;
  EXPECT_FALSE(none.PointInPoly(0, 0));
  EXPECT_FALSE(none.PointOnLine(0, 0));
  EdLine dot = LineOf({{1, 1}});
  EXPECT_FALSE(dot.PointOnLine(1, 1));  // a zero-length span hits nothing
}

TEST_F(EditableItems, LineLengthsOpenAndLooped) {
  EdLine l = LineOf({{0, 0}, {3, 4}, {3, 0}});
  // The spans are 5 and 4 long. Looping adds the way back from (3, 0) to (0, 0), which is 3, for a
  // total of 12.
  EXPECT_EQ(l.CalculateLength(false), 9);
  ASSERT_EQ(l.segmentRatios.size(), 2u);
  EXPECT_DOUBLE_EQ(l.segmentRatios[0], 5.0 / 9);
  EXPECT_DOUBLE_EQ(l.segmentRatios[1], 4.0 / 9);
  EXPECT_EQ(l.CalculateLength(true), 12);
  // The ratios are rebuilt by each call and depend on its looped flag, so they match the latest
  // call and no other.
  ASSERT_EQ(l.segmentRatios.size(), 3u);
  EXPECT_DOUBLE_EQ(l.segmentRatios[2], 3.0 / 12);
  EdLine one = LineOf({{1, 1}});
  EXPECT_EQ(one.CalculateLength(true), 0);
  EXPECT_TRUE(one.segmentLengths.empty());
}

TEST_F(EditableItems, InterpolatedPoints) {
  struct Case {
    std::vector<plat::Point> pts;
    double t;
    bool looped;
    // By span, t 0.5 over two spans ends exactly at the middle point. By length, the same t on
    // spans of 10 and 30 means 20 of 40, which is 10 into the second span: (10, 10). A loop has
    // one more span: 0.875 of 4 is 3.5, halfway from (0, 10) back to the start.
    bool byLength;
    plat::Point expect;
  } cases[] = {
      {{{0, 0}, {10, 0}, {10, 30}}, 0.5, false, false, {10, 0}},
      {{{0, 0}, {10, 0}, {10, 30}}, 0.5, false, true, {10, 10}},
      {{{0, 0}, {10, 0}, {10, 10}}, 0.5, false, true, {10, 0}},  // boundary: the earlier span
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.75, true, false, {0, 10}},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.875, true, false, {0, 5}},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1, true, false, {0, 0}},
      {{{0, 0}, {10, 0}, {10, 10}}, 1, false, false, {10, 10}},
      {{{0, 0}, {0, 0}, {10, 0}}, 0, false, true, {0, 0}},  // a zero-length span gives its start
      {{{2, 2}, {2, 2}}, 0.5, false, true, {0, 0}},         // all points coincide
      {{}, 0.5, false, false, {0, 0}},
      {{}, 0.5, false, true, {0, 0}},
  };
  for (Case& c : cases) {
    EdLine l;
    l.SetPointArray(c.pts);
    const plat::Point p =
        c.byLength ? l.GetInterpolatedPoint1(c.t, c.looped) : l.GetInterpolatedPoint(c.t, c.looped);
    EXPECT_NEAR(p.x, c.expect.x, 1e-9) << c.t << (c.byLength ? " by length" : "");
    EXPECT_NEAR(p.y, c.expect.y, 1e-9) << c.t << (c.byLength ? " by length" : "");
  }
}

TEST_F(EditableItems, CatmullRomPointsOfALine) {
  EdLine square = LineOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  struct Case {
    double t;
    bool looped;
    plat::Point expect;
  } cases[] = {{0, true, {0, 0}},           {0.25, true, {10, 0}},     {0.125, true, {5, -1.25}},
               {0.125, false, {5, -0.625}}, {0.9, false, {-0.48, 10}}, {1, false, {0, 10}}};
  // The line has four points and t is spread over four spans, looped or open. At 0.125 the curve
  // is halfway along the first span, where the outer neighbours weigh -1/16 each. Looped, these
  // are (0, 10) and (10, 10), so y is -20/16 = -1.25. Open, the first point stands in for its
  // missing neighbour and y is -10/16 = -0.625.
  for (const Case& c : cases) {
    const plat::Point p = square.GetPointOnCatmullRom(c.t, c.looped);
    EXPECT_NEAR(p.x, c.expect.x, 1e-9) << c.t << " looped " << c.looped;
    EXPECT_NEAR(p.y, c.expect.y, 1e-9) << c.t << " looped " << c.looped;
  }
  // The third argument switches to the curve, which passes through the second point at a quarter
  // of the loop.
  EXPECT_NEAR(square.GetInterpolatedPoint(0.25, true, true).x, 10, 1e-9);
  EdLine three = LineOf({{0, 0}, {10, 0}, {10, 10}});
  for (double t : {0.0, 0.5, 1.0}) {
    // The curve needs four points. With fewer the result is (0, 0) for any of these t, and the
    // length is 0.
    EXPECT_EQ(three.GetPointOnCatmullRom(t, true).x, 0);
    EXPECT_EQ(three.GetPointOnCatmullRom(t, false).y, 0);
  }
  three.CalculateCatmullRomLength();
  EXPECT_EQ(three.catmullRomLength, 0);
  square.CalculateCatmullRomLength();
  // The square's straight outline is 30 long when open and 40 when closed.
  EXPECT_GT(square.catmullRomLength, 30);
  EXPECT_LT(square.catmullRomLength, 45);
}

TEST_F(EditableItems, LineCentreCloneAndEditing) {
  // Without points there is no average, and NaN reports that instead of a false centre at 0.
  EXPECT_TRUE(std::isnan(EdLine().CalculateCentre().x));
  EdLine l = LineOf({{0, 0}, {4, 2}});
  l.id = "l1";
  l.type = 2;
  EXPECT_EQ(l.GetCentreHandle().x, 2);
  EXPECT_EQ(l.GetEditorHoverName(), "LINE: l1");
  EdLine c = l.Clone();
  EXPECT_EQ(c.id, "l1");
  EXPECT_EQ(c.type, 2);
  // The points are copied with the line, so moving the clone must leave the original in place.
  c.MoveBy(1, 1);
  EXPECT_EQ(l.points[1].x, 4);
  EXPECT_EQ(c.points[1].x, 5);
  auto d = l.Duplicate();
  EXPECT_EQ(d->id, "");
  EXPECT_EQ(d->classType, "line");
  EXPECT_TRUE(l.HitTestRectangle({4, 2, 1, 1}));
  // Layer 0 is the line's own, and hiding it switches off picking as well as drawing.
  PhysEditor::hiddenLayers = {0};
  EXPECT_FALSE(l.HitTestRectangle({4, 2, 1, 1}));
  EXPECT_EQ(l.GetPoint(2), nullptr);
  ASSERT_NE(l.GetPoint(1), nullptr);
  // GetPoint hands out the line's own point, so writing through it edits the line. An index past
  // the end gives null.
  l.GetPoint(1)->x = 8;
  EXPECT_EQ(l.points[1].x, 8);
}

TEST_F(EditableItems, LineDrawingPaintsTheHostScreen) {
  EdLine l = LineOf({{10, 10}, {50, 10}, {50, 50}, {10, 50}});
  l.RenderInner();
  EXPECT_EQ(PhysEditor::screenBD.getPixel32(10, 10) >> 24, 0xFFu);  // a point handle
  EXPECT_NE(PhysEditor::screenBD.getPixel32(30, 30), 0u);           // the tinted fill of line type 0
  PhysEditor::Init(64, 64);
  // This has to come after Init, which brings the host back with no hidden layers.
  PhysEditor::hiddenLayers = {0};
  l.RenderInner();
  EXPECT_EQ(PhysEditor::screenBD.getPixel32(10, 10), 0u);
}

}  // namespace
