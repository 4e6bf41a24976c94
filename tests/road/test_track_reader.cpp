// The track document reader: level attributes, racing parameters, lines,
// objects, joints, map and the road's blocks and objects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/EmbeddedDocument.h"
#include "frame/Game_Data_Manager.h"
#include "items/ObjectParameters.h"
#include "platform/base/DebugLog.h"
#include "platform/base/Embedded.h"
#include "road/Levels.h"

using namespace torvane;

namespace {

// A test hands its own track document to Load, which puts it in place of the embedded one and runs
// the reader; the checks then look at the static Levels state. That state outlives a test, so
// TearDown resets it, and GoogleTest calls TearDown even after a failed ASSERT has left the test
// body.
class TrackReader : public ::testing::Test {
 protected:
  // The override has to be in place before LoadAll reads it. A second Load in the same test
  // replaces the earlier list, which the tests that load in a loop rely on.
  void Load(const std::string& text) {
    plat::Embedded::Override("data/Game_Data_level1.xml", text);
    Levels::LoadAll();
  }
  void TearDown() override {
    plat::Embedded::ClearOverrides();
    Levels::list.clear();
    Levels::currentIndex = 0;
  }
};

// Absent and empty differ: without desc the description reads "undefined", with desc="" it stays
// empty. An absent creator gives empty text instead. The lap count comes from the Torvane child
// and is 1 without it.
TEST_F(TrackReader, AbsentLevelAttributesTakeTheTableDefaults) {
  Load(R"(<data>
    <level/>
    <level id="7" name="oval" desc="" displayname="Oval" category="2" bg="4"><Torvane laps="3"/></level>
    <level><OtherParams laps="5"/></level>
  </data>)");
  ASSERT_EQ(Levels::list.size(), 3u);
  const Level& bare = Levels::list[0];
  EXPECT_EQ(bare.id, "1");
  EXPECT_EQ(bare.name, "undefined");
  EXPECT_EQ(bare.description, "undefined");
  EXPECT_EQ(bare.displayName, "undefined");
  EXPECT_EQ(bare.category, 0);
  EXPECT_EQ(bare.bgFrame, 1);
  EXPECT_EQ(bare.creator, "");
  EXPECT_EQ(bare.laps, 1);
  EXPECT_TRUE(bare.fullyLoaded);
  EXPECT_FALSE(bare.roadLayout);

  const Level& full = Levels::list[1];
  EXPECT_EQ(full.id, "7");
  EXPECT_EQ(full.description, "");  // empty, not "undefined"
  EXPECT_EQ(full.displayName, "Oval");
  EXPECT_EQ(full.category, 2);
  EXPECT_EQ(full.bgFrame, 4);
  EXPECT_EQ(full.laps, 3);

  EXPECT_EQ(Levels::list[2].laps, 1);  // racing parameters under another name are not read
}

// A night track's lights: three multipliers, or daylight with a message.
TEST_F(TrackReader, LightsAreThreeMultipliersOrDaylightWithAMessage) {
  const struct {
    const char* attr;  // nullptr: absent
    double r, g, b;
    bool told;
  } cases[] = {
      {nullptr, 1, 1, 1, false},
      {"0.5,0.55,0.75", 0.5, 0.55, 0.75, false},
      {"0,4,1", 0, 4, 1, false},
      {"0.5,0.5", 1, 1, 1, true},
      {"0.5,0.5,0.5,0.5", 1, 1, 1, true},
      {"1,night,1", 1, 1, 1, true},
      {"-0.1,1,1", 1, 1, 1, true},
      {"1,1,4.5", 1, 1, 1, true},
      {"", 1, 1, 1, true},
  };
  // A row's text goes into both attributes, so a bad one must leave two messages. The limits 0 and
  // 4 are accepted, -0.1 and 4.5 are not. One bad part discards the whole triple: "1,night,1" does
  // not keep its good parts separately. An empty attribute counts as bad, while an absent one
  // gives daylight silently.
  for (const auto& c : cases) {
    std::vector<std::string> log;
    plat::DebugLog::SetCapture([&](std::string_view line) { log.emplace_back(line); });
    const std::string attrs =
        c.attr ? std::string(" roadlight=\"") + c.attr + "\" vergelight=\"" + c.attr + "\"" : "";
    Load("<data><level name=\"night\"" + attrs + "/></data>");
    // The capture refers to log, which lives for one pass of the loop, so it is taken off before
    // the pass ends.
    plat::DebugLog::SetCapture(nullptr);
    const char* what = c.attr ? c.attr : "(absent)";
    ASSERT_EQ(Levels::list.size(), 1u);
    for (const plat::ColorTransform& light : {Levels::list[0].roadLight, Levels::list[0].vergeLight}) {
      EXPECT_DOUBLE_EQ(light.rMul, c.r) << what;
      EXPECT_DOUBLE_EQ(light.gMul, c.g) << what;
      EXPECT_DOUBLE_EQ(light.bMul, c.b) << what;
      EXPECT_EQ(light.rOff + light.gOff + light.bOff + light.aOff, 0) << what;
      EXPECT_EQ(light.aMul, 1) << what;
    }
    ASSERT_EQ(log.size(), c.told ? 2u : 0u) << what;
    if (c.told) {
      EXPECT_NE(log[0].find("night"), std::string::npos) << log[0];
      EXPECT_NE(log[0].find("roadlight"), std::string::npos) << log[0];
      EXPECT_NE(log[1].find("vergelight"), std::string::npos) << log[1];
    }
  }
}

// Kinds are matched with case, so "Bend" is dropped along with weather, noiseBG and the block
// without a btype. If a skipped block still counted, its distance of 99999 or 88888 would show in
// GetHighestZ.
TEST_F(TrackReader, BlocksTakeDefaultsAndUnknownKindsAreSkipped) {
  Load(R"(<data><level><road>
    <block btype="bend"/>
    <block btype="weather" z="0" dist="99999"/>
    <block btype="noiseBG"/>
    <block btype="Bend" z="0" dist="88888"/>
    <block btype="width" id="7" z="50" dist="10" active="false" params="width_width=600,width_changeDist=100,bogus=1"/>
    <block btype="base" z="10" dist="2000" active="FALSE"/>
    <block btype="bend" z="601" dist="807" active="true" params="bend_curve=-4,width_width=3"/>
    <block z="5" dist="5"/>
  </road></level></data>)");
  const RoadLayout& layout = *Levels::list[0].roadLayout;
  const auto& blocks = layout.GetBlocks();
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0]->type, "bend");
  EXPECT_EQ(blocks[1]->type, "width");
  EXPECT_EQ(blocks[2]->type, "base");
  EXPECT_EQ(blocks[3]->type, "bend");

  const RoadBlockBase& first = *blocks[0];
  EXPECT_EQ(first.z0, 0);
  EXPECT_EQ(first.z1, 100);
  EXPECT_EQ(first.len, 100);
  EXPECT_EQ(first.groupID, -1);
  EXPECT_TRUE(first.active);
  EXPECT_EQ(first.objParameters.GetValueString("bend_curve"), "");  // no registry: empty default
  EXPECT_EQ(first.objParameters.GetValueNumber("bend_curve"), 0);

  const RoadBlockBase& width = *blocks[1];
  EXPECT_FALSE(width.active);
  EXPECT_EQ(width.groupID, 7);
  EXPECT_EQ(width.z0, 50);
  EXPECT_EQ(width.z1, 60);
  // A parameter that does not belong to the block's kind is dropped: bogus here, and width_width
  // on the last bend.
  EXPECT_EQ(width.objParameters.ToString(), "width_width=600,width_changeDist=100");

  EXPECT_FALSE(blocks[2]->active);  // "FALSE" reads false like any non-"true"
  EXPECT_EQ(blocks[3]->objParameters.ToString(), "bend_curve=-4");
  EXPECT_EQ(blocks[3]->objParameters.GetValueNumber("bend_curve"), -4);

  // The inactive base block sets the lap length.
  EXPECT_EQ(layout.GetHighestZ(), 2010);
}

TEST_F(TrackReader, ANumberParameterThatReadsAsNoFiniteNumberTakesItsDefault) {
  ObjectParameters registry;
  registry.AddParam("width_width", "number", "600", std::nullopt);
  registry.AddParam("width_changeDist", "number", "100", std::nullopt);
  registry.AddParam("wall_type", "string", "", std::nullopt);
  registry.AddParam("wall_height", "number", "0", std::nullopt);
  ObjectParameters::Install(&registry);
  // 1e999 and -1e400 are too large for a double, and NaN and Infinity are not finite either, so
  // they fall back to 600 and 100 just as the text "d" does.
  Load(R"(<data><level><road>
    <block btype="width" params="width_width=d" dist="686"/>
    <block btype="width" params="width_width=1e999,width_changeDist=-1e400"/>
    <block btype="width" params="width_width=NaN,width_changeDist=Infinity"/>
    <block btype="width" params="width_width=720,width_changeDist="/>
    <block btype="wall" params="wall_type=wall_concrete,wall_height=high"/>
  </road></level></data>)");
  // The registry is a local object, so it is uninstalled before it goes away. The checks below run
  // without it, where a missing number would read 0; the 600 and 100 they find must have been
  // stored in the block during the read.
  ObjectParameters::Install(nullptr);
  const auto& blocks = Levels::list[0].roadLayout->GetBlocks();
  ASSERT_EQ(blocks.size(), 5u);
  const struct {
    const char* name;
    double value;
  } expected[5][2] = {{{"width_width", 600}, {"width_changeDist", 100}},
                      {{"width_width", 600}, {"width_changeDist", 100}},
                      {{"width_width", 600}, {"width_changeDist", 100}},
                      {{"width_width", 720}, {"width_changeDist", 0}},  // an empty number reads 0
                      {{"wall_height", 0}, {"wall_height", 0}}};
  for (size_t b = 0; b < blocks.size(); ++b) {
    for (const auto& e : expected[b])
      EXPECT_EQ(blocks[b]->objParameters.GetValueNumber(e.name), e.value) << b;
  }
  EXPECT_EQ(blocks[0]->objParameters.ToString(), "width_width=600,width_changeDist=100");
  EXPECT_EQ(blocks[4]->objParameters.GetValueString("wall_type"), "wall_concrete");  // text stays text
}

// An absent x gives 0, but x="abc" gives NaN, with no default put in its place. An absent rot is
// NaN too, which keeps it apart from a rotation of 0. Parameters stay in document order, b before
// a.
TEST_F(TrackReader, RoadObjectsKeepOrderAndReadRawNumbers) {
  Load(R"(<data><level><road>
    <obj type="obj_checkpoint_start" z="1200" params="b=2,a=1"/>
    <obj id="p" x="abc" z="5.5" scale="2" columnid="3"/>
    <obj/>
  </road></level></data>)");
  const auto& objs = Levels::list[0].roadLayout->GetObjects();
  ASSERT_EQ(objs.size(), 3u);
  EXPECT_EQ(objs[0].typeName, "obj_checkpoint_start");
  EXPECT_EQ(objs[0].z, 1200);
  EXPECT_EQ(objs[0].x, 0);
  EXPECT_EQ(objs[0].y, 0);
  EXPECT_TRUE(std::isnan(objs[0].rot));
  EXPECT_EQ(objs[0].scale, 1);
  EXPECT_EQ(objs[0].columnID, 0);
  EXPECT_EQ(objs[0].objParameters.ToString(), "b=2,a=1");

  EXPECT_EQ(objs[1].id, "p");
  EXPECT_TRUE(std::isnan(objs[1].x));
  EXPECT_EQ(objs[1].z, 5.5);
  EXPECT_EQ(objs[1].scale, 2);
  EXPECT_EQ(objs[1].columnID, 3);
  EXPECT_EQ(objs[1].objParameters.ToString(), "");  // no params: the list is empty

  EXPECT_EQ(objs[2].typeName, "");
}

// Map data is read one character per cell and the rows are joined into one flat list: "0a9" and
// "12" become 0, 0, 9, 1, 2, with the letter reading 0. The cell size defaults to 32 if the level
// has a map element and to 16 if it has none.
TEST_F(TrackReader, MapCellsAndSizes) {
  Load(R"(<data>
    <level><map minx="-2" maxx="3"><mapdata a="0a9"/><mapdata a="12"/></map><map cellw="8"><mapdata a="7"/></map></level>
    <level><road/></level>
  </data>)");
  const Level& withMap = Levels::list[0];
  EXPECT_EQ(withMap.mapCellW, 32);
  EXPECT_EQ(withMap.mapCellH, 32);
  EXPECT_EQ(withMap.mapMinX, -2);
  EXPECT_EQ(withMap.mapMaxX, 3);
  EXPECT_EQ(withMap.map, (std::vector<int32_t>{0, 0, 9, 1, 2}));  // only the first map counts

  const Level& noMap = Levels::list[1];
  EXPECT_EQ(noMap.mapCellW, 16);
  EXPECT_EQ(noMap.mapCellH, 16);
  EXPECT_TRUE(noMap.map.empty());
  EXPECT_TRUE(noMap.roadLayout);  // a road without a map still gets its layout
}

TEST_F(TrackReader, LinePointsAreReadInPairs) {
  struct Case {
    const char* points;
    size_t count;
  };
  // An odd number of values discards the whole list, not just the last value: "1,2,3" gives no
  // points.
  for (const Case& c : {Case{"1,2,3,4", 2}, Case{"1,2,3", 0}, Case{"5", 0}, Case{"", 0}}) {
    Load(std::string(R"(<data><level><line id="l" type="3" params="editor_layer=3"><points a=")") + c.points +
         R"("/><points a="9,9"/></line></level></data>)");
    const EdLine& line = Levels::list[0].lines.at(0);
    // The extra one is the 9,9 of the second points element, which is still read after an odd or
    // empty list.
    EXPECT_EQ(line.points.size(), c.count + 1) << c.points;
    EXPECT_EQ(line.id, "l");
    EXPECT_EQ(line.type, 3);
    // editor_layer counts from 1 and the current layer from 0, so 3 becomes 2.
    EXPECT_EQ(line.GetCurrentLayer(), 2);
  }
}

// A rev joint takes one position from x and y, a distance joint takes two, from x0, y0 and x1, y1.
// Joints from both joints elements end up in one list.
TEST_F(TrackReader, JointsOfEveryJointsElementInOrder) {
  Load(R"(<data><level>
    <joints><joint id="j1" type="rev" objid0="a" objid1="b" x="3" y="4" params="rev_motorspeed=5"/></joints>
    <joints>
      <joint id="j2" type="dist" objid0="c" objid1="d" x0="1" y0="2" x1="3" y1="4"/>
      <joint id="j3" type="mouse" objid0="e" params="editor_layer=2"/>
    </joints>
  </level></data>)");
  const auto& joints = Levels::list[0].joints;
  ASSERT_EQ(joints.size(), 3u);
  EXPECT_EQ(joints[0].name, "j1");
  EXPECT_EQ(joints[0].type, EdJoint::Type_Rev);
  EXPECT_EQ(joints[0].obj1Name, "b");
  EXPECT_EQ(joints[0].rev_pos.x, 3);
  EXPECT_EQ(joints[0].rev_pos.y, 4);
  EXPECT_EQ(joints[0].objParameters.GetValueNumber("rev_motorspeed"), 5);
  EXPECT_EQ(joints[1].type, EdJoint::Type_Distance);
  EXPECT_EQ(joints[1].dist_pos1.x, 3);
  // An unknown kind keeps its name and parameter values, no kind and no objects.
  EXPECT_EQ(joints[2].name, "j3");
  // The document does give objid0="e", but it is not taken over for an unknown kind.
  EXPECT_EQ(joints[2].obj0Name, "");
  EXPECT_EQ(joints[2].objParameters.GetValueString("editor_layer"), "2");
}

// The object "own" stands before the group in the document yet comes last in the list, so an index
// into instances does not follow document order.
TEST_F(TrackReader, GroupedObjectsComeBeforeTheLevelsOwn) {
  Load(R"(<data><level>
    <obj id="own" type="t1" x="1" y="2" rot="90"/>
    <objgroup><obj id="g1" type="t2"/><obj id="g2" type="t3" scale="3" params="k=v"/></objgroup>
  </level></data>)");
  const auto& inst = Levels::list[0].instances;
  ASSERT_EQ(inst.size(), 3u);
  EXPECT_EQ(inst[0].id, "g1");
  EXPECT_EQ(inst[1].id, "g2");
  EXPECT_EQ(inst[1].scale, 3);
  EXPECT_EQ(inst[1].objParameters.ToString(), "k=v");
  EXPECT_EQ(inst[2].id, "own");
  EXPECT_EQ(inst[2].rot, 90);
  EXPECT_EQ(inst[2].y, 2);
}

TEST_F(TrackReader, LookupsOutsideTheListGiveNone) {
  Load(
      R"(<data><level id="a" name="one"/><level id="b" name="two"/><level id="c" name="two"><Torvane laps="4"/></level></data>)");
  EXPECT_EQ(Levels::GetLevel(-1), nullptr);
  EXPECT_EQ(Levels::GetLevel(3), nullptr);
  EXPECT_EQ(Levels::GetLevelLight(3), nullptr);
  EXPECT_EQ(Levels::GetLevel(2), &Levels::list[2]);
  // An unknown name gives 0, the same answer as the first level, so the result cannot tell whether
  // the name exists. GetLevelById gives null for an unknown id.
  EXPECT_EQ(Levels::GetLevelIndexByName("nope"), 0);
  EXPECT_EQ(Levels::GetLevelIndexByName("two"), 1);
  EXPECT_EQ(Levels::GetLevelIndexById("c"), 2);
  EXPECT_EQ(Levels::GetLevelById("zz"), nullptr);
  EXPECT_EQ(Levels::GetGameSpecificLevelDataXML(2), "\t<Torvane laps=\"4\" />");
  EXPECT_EQ(Levels::GetGameSpecificLevelDataXML(9), "");

  // Two levels are named "two": GetLevelIndexByName stops at the first, 1, while SetCurrentByName
  // ends on the last, 2. Stepping wraps at both ends, from 2 on to 0 and from 0 back to 2.
  Levels::SetCurrentByName("two");
  EXPECT_EQ(Levels::currentIndex, 2);  // the last record with the name
  Levels::IncrementLevel();
  EXPECT_EQ(Levels::currentIndex, 0);
  Levels::DecrementLevel();
  EXPECT_EQ(Levels::currentIndex, 2);
  Levels::currentIndex = 3;
  EXPECT_EQ(Levels::GetCurrent(), nullptr);
  EXPECT_EQ(Levels::GetCurrentLevelInstances(), nullptr);
  Levels::currentIndex = -1;
  EXPECT_EQ(Levels::GetCurrent(), nullptr);
}

TEST_F(TrackReader, ClearAllLocksEveryTrackWithTheResetBestPlace) {
  Load("<data><level/><level/></data>");
  // A newly read record holds 99999 and a cleared one 9999999, so neither number alone marks an
  // unset place.
  EXPECT_EQ(Levels::list[0].bestPlace, 99999);
  Levels::list[1].complete = true;
  Levels::list[1].available = true;
  Levels::list[1].rating = 2;
  EXPECT_EQ(Levels::CountPerfectLevels(), 1);
  Levels::ClearAll();
  for (const Level& l : Levels::list) {
    EXPECT_TRUE(l.locked);
    EXPECT_FALSE(l.available);
    EXPECT_FALSE(l.complete);
    EXPECT_EQ(l.bestPlace, 9999999);
    EXPECT_EQ(l.bestTimetrialTime2, 9999999);
  }
  EXPECT_EQ(Levels::CountPerfectLevels(), 0);
}

TEST_F(TrackReader, SharedObjectRoundTripIgnoresEntriesOfTheWrongKind) {
  Load("<data><level/><level/></data>");
  Levels::list[1].complete = true;
  Levels::list[1].bestScore = 40;
  nlohmann::json o = Levels::ToSharedObject();
  EXPECT_EQ(o["c"], nlohmann::json::array({false, true}));
  EXPECT_TRUE(o["h"].empty());

  // The values are wiped first, so what is found afterwards must come from o. The string in entry
  // 0 is passed over by itself; entry 1 of the same array still restores 40.
  Levels::ClearAll();
  o["a"][0] = "not a number";
  Levels::FromSharedObject(o);
  EXPECT_TRUE(Levels::list[1].complete);
  EXPECT_EQ(Levels::list[1].bestScore, 40);
  EXPECT_EQ(Levels::list[0].bestScore, 0);
  Levels::FromSharedObject(nlohmann::json());  // null changes nothing
  EXPECT_TRUE(Levels::list[1].complete);
}

// The tags are left open, so parsing fails and LoadAll throws. The list and levelsXml may be
// replaced only once the new document has parsed, or the level "kept" would be lost.
TEST_F(TrackReader, ABrokenDocumentIsReportedAndKeepsTheList) {
  Load(R"(<data><level name="kept"/></data>)");
  plat::Embedded::Override("data/Game_Data_level1.xml", "<data><level name=\"x\">");
  try {
    Levels::LoadAll();
    FAIL() << "a broken document must be reported";
  } catch (const DocumentError& e) {
    EXPECT_NE(std::string(e.what()).find("Game_Data_level1"), std::string::npos);
  }
  ASSERT_EQ(Levels::list.size(), 1u);
  EXPECT_EQ(Levels::list[0].name, "kept");
  EXPECT_TRUE(Game_Data_Manager::levelsXml.child("data").child("level"));
}

}  // namespace

// Both int32 limits are accepted, and one step beyond them is refused. 4294967296 is 2^32 and
// would become 0 if cut to 32 bits, so the range must be checked before converting. Fractions are
// cut towards zero, so -12.9 gives -12.
TEST_F(TrackReader, SavedNumbersOutOfAnIntegersRangeAreLeftOut) {
  Load("<data><level/></data>");
  const struct {
    nlohmann::json value;
    int32_t expected;  // bestScore afterwards; 40 is the value before
  } cases[] = {
      {1e20, 40},
      {-1e20, 40},
      {4294967296ull, 40},
      {2147483648.0, 40},
      {-2147483649.0, 40},
      {2147483647, 2147483647},
      {-2147483648ll, std::numeric_limits<int32_t>::min()},
      {12.9, 12},
      {-12.9, -12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    // Accepted rows overwrite the score, so 40 is put back on each pass; a refused entry shows by
    // leaving it there.
    Levels::list[0].bestScore = 40;
    nlohmann::json o = Levels::ToSharedObject();
    o["a"][0] = c.value;
    Levels::FromSharedObject(o);
    EXPECT_EQ(Levels::list[0].bestScore, c.expected);
  }
}
