// Every track of the shipped track document, checked as written: the blocks
// are all built, name every key they read (so no registry default decides a
// career day), and stay within what the road, the renderer and the career
// expect; the placed objects are the markers the days need.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TrackWorld.h"
#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "road/Levels.h"
#include "road/RoadData.h"

using namespace torvane;

namespace {

using tracks::numCareerTracks;

// The keys each built kind reads from its parameter text.
const std::map<std::string, std::vector<std::string>>& KeysRead() {
  static const std::map<std::string, std::vector<std::string>> keys = {
      {"bend", {"bend_curve"}},
      {"width", {"width_width", "width_changeDist"}},
      {"absheight", {"hill_absheight", "hill_absblend"}},
      {"abshill", {"hill_angle"}},
      {"billboard",
       {"bb_side", "bb_grouporder", "bb_freq", "bb_zoffset", "bb_scale", "bb_scalerand", "bb_zrand", "bb_x0",
        "bb_x1", "bb_y0", "bb_y1", "bb_type"}},
      {"edge", {"edge_side", "edge_type"}},
      {"surface", {"surface_type"}},
      {"wall", {"wall_side", "wall_type", "wall_height"}},
      {"solidedge", {"solidedge_side"}},
      {"aizone", {}},
      {"base", {}},
  };
  return keys;
}

// A parameter text as a name-to-value table (the first of a repeated name wins).
std::map<std::string, std::string> ParamsOf(const pugi::xml_node& block) {
  std::map<std::string, std::string> out;
  const std::string text = block.attribute("params").value();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    const size_t eq = pair.find('=');
    if (eq != std::string::npos) out.emplace(pair.substr(0, eq), pair.substr(eq + 1));
    start = end + 1;
  }
  return out;
}

double Num(const std::map<std::string, std::string>& p, const std::string& key) {
  auto it = p.find(key);
  return it == p.end() ? std::nan("") : Utils::TextToNumber(std::string_view(it->second));
}

std::string Text(const std::map<std::string, std::string>& p, const std::string& key) {
  auto it = p.find(key);
  return it == p.end() ? std::string() : it->second;
}

class TrackDocument : public ::testing::TestWithParam<int32_t> {
 protected:
  static void SetUpTestSuite() { tracks::LoadDocuments(); }
  int32_t track() const { return GetParam(); }
  Level& level() const { return *Levels::GetLevel(track()); }
  pugi::xml_node node() const { return tracks::LevelNode(track()); }
  int32_t lapLength() const { return level().roadLayout->GetHighestZ(); }
};

TEST(TrackList, HoldsTheThirteenCareerTracksInOrder) {
  tracks::LoadDocuments();
  ASSERT_GE(Levels::list.size(), 13u);
  for (int32_t i = 0; i < numCareerTracks; ++i) {
    SCOPED_TRACE(tracks::trackConstants[i]);
    ASSERT_NE(Levels::GetLevel(i), nullptr);
    EXPECT_NE(Levels::GetLevel(i)->roadLayout, nullptr);
    EXPECT_EQ(Levels::GetLevel(i)->name, "level" + std::to_string(i + 1));
    EXPECT_EQ(Levels::GetLevel(i)->id, std::to_string(i + 1));
    // Every track races at least one day of the career.
    EXPECT_GT(tracks::MaxLaps(i), 0);
  }
  std::set<std::string> shown;
  for (int32_t i = 0; i < numCareerTracks; ++i)
    EXPECT_TRUE(shown.insert(Levels::GetLevel(i)->displayName).second);
}

TEST_P(TrackDocument, HasASkyFrameAndTheLapCountOfItsLongestDay) {
  int32_t skies = 8;  // frames of "bg_sky_edit" in the catalogue
  const DisplayObj* sky = GraphicObjects::GetDisplayObjByName("bg_sky_edit");
  if (sky && sky->GetNumFrames() > 0) skies = sky->GetNumFrames();
  EXPECT_GE(level().bgFrame, 1);
  EXPECT_LE(level().bgFrame, skies);
  EXPECT_EQ(level().laps, tracks::MaxLaps(track()));
}

// Under the night sky (frame 6) the ground is dark: both lights take at
// least a third off every colour, and the verges more than the road (the
// lamps light the road). By day the textures are shown as drawn.
TEST_P(TrackDocument, IsLitAsItsSkyIs) {
  const plat::ColorTransform& road = level().roadLight;
  const plat::ColorTransform& verge = level().vergeLight;
  if (level().bgFrame != 6) {
    EXPECT_TRUE(road.identity());
    EXPECT_TRUE(verge.identity());
    return;
  }
  for (double m : {road.rMul, road.gMul, road.bMul, verge.rMul, verge.gMul, verge.bMul}) {
    EXPECT_GT(m, 0.2);
    EXPECT_LT(m, 0.8);
  }
  EXPECT_LT(verge.rMul + verge.gMul + verge.bMul, road.rMul + road.gMul + road.bMul);
  EXPECT_GT(verge.bMul, verge.rMul);  // moonlight is blue
}

TEST_P(TrackDocument, EveryBlockIsBuiltActiveAndInsideTheLap) {
  const int32_t L = lapLength();
  int32_t written = 0;
  for (pugi::xml_node b : node().child("road").children("block")) {
    const std::string kind = b.attribute("btype").value();
    SCOPED_TRACE(kind + " at " + b.attribute("z").value());
    ++written;
    EXPECT_TRUE(KeysRead().count(kind)) << "a kind the road does not build";
    EXPECT_STRNE(b.attribute("active").value(), "false");
    const int32_t z = b.attribute("z").as_int(-1), dist = b.attribute("dist").as_int(-1);
    EXPECT_GE(z, 0);
    EXPECT_GE(dist, 1);
    EXPECT_LE(z + dist, L);
  }
  EXPECT_EQ(static_cast<size_t>(written), level().roadLayout->GetBlocks().size());
  for (const auto& block : level().roadLayout->GetBlocks()) EXPECT_TRUE(block->active);
}

TEST_P(TrackDocument, EveryBlockNamesEveryKeyItReads) {
  for (pugi::xml_node b : node().child("road").children("block")) {
    const std::string kind = b.attribute("btype").value();
    if (!KeysRead().count(kind)) continue;
    SCOPED_TRACE(kind + " at " + b.attribute("z").value());
    const auto params = ParamsOf(b);
    for (const std::string& key : KeysRead().at(kind)) EXPECT_TRUE(params.count(key)) << key;
    for (const auto& [key, value] : params) {
      const auto& known = KeysRead().at(kind);
      EXPECT_TRUE(std::find(known.begin(), known.end(), key) != known.end() || key == "edge_splash")
          << "unread key " << key;
    }
  }
}

TEST_P(TrackDocument, ShapeBlocksStayWithinWhatTheCarAndTheDaysCanTake) {
  const bool hitter = tracks::IsHitterTrack(track());
  for (pugi::xml_node b : node().child("road").children("block")) {
    const std::string kind = b.attribute("btype").value();
    const auto p = ParamsOf(b);
    SCOPED_TRACE(kind + " at " + b.attribute("z").value());
    if (kind == "bend") {
      // Sharper bends push the car off at full speed.
      EXPECT_LE(std::abs(Num(p, "bend_curve")), 5);
    } else if (kind == "width") {
      EXPECT_GE(Num(p, "width_width"), 600);
      // Hitter targets are spread over x in -w..w and then scaled by w / 1000.
      if (hitter) {
        EXPECT_LE(Num(p, "width_width"), 1000);
      }
      EXPECT_GE(Num(p, "width_changeDist"), 0);
    } else if (kind == "absheight") {
      EXPECT_GE(Num(p, "hill_absblend"), 0.1);
      EXPECT_LE(Num(p, "hill_absblend"), 0.9);
      EXPECT_LE(std::abs(Num(p, "hill_absheight")), 20);
    } else if (kind == "abshill") {
      EXPECT_LE(std::abs(Num(p, "hill_angle")), 5);
    }
  }
}

TEST_P(TrackDocument, UsesOneHillSchemeOnly) {
  // An active absheight block clears every abshill slope outside its windows.
  int32_t absheight = 0, abshill = 0;
  for (const auto& b : level().roadLayout->GetBlocks()) {
    if (!b->active) continue;
    absheight += b->type == "absheight";
    abshill += b->type == "abshill";
  }
  EXPECT_FALSE(absheight > 0 && abshill > 0);
}

TEST_P(TrackDocument, DressingBlocksNameDefinitionsThatExist) {
  const int32_t L = lapLength();
  const std::set<std::string> sides = {"none", "centre", "left", "right", "alternate", "both"};
  for (pugi::xml_node b : node().child("road").children("block")) {
    const std::string kind = b.attribute("btype").value();
    const auto p = ParamsOf(b);
    SCOPED_TRACE(kind + " at " + b.attribute("z").value());
    if (kind == "billboard") {
      const BillboardGroup* g = RoadData::GetBillboardGroupByName(Text(p, "bb_type"));
      ASSERT_NE(g, nullptr) << Text(p, "bb_type");
      EXPECT_FALSE(g->billboards.empty());
      EXPECT_TRUE(sides.count(Text(p, "bb_side")));
      EXPECT_NE(Text(p, "bb_side"), "none") << "a block that places nothing";
      EXPECT_GT(Num(p, "bb_freq"), 0);
      EXPECT_GE(Num(p, "bb_zrand"), 0);
      // A forward offset would push the last lap copy's placements off the road.
      const int32_t end = b.attribute("z").as_int() + b.attribute("dist").as_int();
      EXPECT_LE(end + Num(p, "bb_zoffset"), L);
      EXPECT_GT(Num(p, "bb_scale") - std::abs(Num(p, "bb_scalerand")), 0);
    } else if (kind == "edge") {
      EXPECT_NE(RoadData::GetEdgeDefByName(Text(p, "edge_type")), nullptr) << Text(p, "edge_type");
      EXPECT_TRUE(Text(p, "edge_side") == "left" || Text(p, "edge_side") == "right" ||
                  Text(p, "edge_side") == "both");
    } else if (kind == "surface") {
      EXPECT_NE(RoadData::GetRoadSurfaceByName(Text(p, "surface_type")), nullptr) << Text(p, "surface_type");
    } else if (kind == "wall") {
      EXPECT_NE(RoadData::GetEdgeDefByName(Text(p, "wall_type")), nullptr) << Text(p, "wall_type");
      // Only left walls are drawn.
      EXPECT_EQ(Text(p, "wall_side"), "left");
      EXPECT_GT(Num(p, "wall_height"), 0);
    } else if (kind == "solidedge") {
      const std::string side = Text(p, "solidedge_side");
      EXPECT_TRUE(side == "left" || side == "right" || side == "both" || side == "none") << side;
    }
  }
}

TEST_P(TrackDocument, HasOneStartLineAtAWholeDistanceEarlyInTheLap) {
  int32_t lines = 0;
  for (const EdObj& o : level().roadLayout->GetObjects()) lines += o.typeName == "obj_checkpoint_start";
  ASSERT_EQ(lines, 1);
  const double S = tracks::StartLineZ(level());
  // Whole, so the minimap marks it; far enough in that the rolling start's
  // trigger 300 before it and every grid and column behind it stay in the lap.
  EXPECT_EQ(S, std::floor(S));
  EXPECT_GE(S, 1000);
  EXPECT_LE(S, 2000);
  EXPECT_LT(S, lapLength());
}

TEST_P(TrackDocument, HasOnePitLaneInsideTheLapOnTheRight) {
  std::vector<const EdObj*> starts, ends;
  for (const EdObj& o : level().roadLayout->GetObjects()) {
    if (o.typeName == "obj_pitlane_start") starts.push_back(&o);
    if (o.typeName == "obj_pitlane_end") ends.push_back(&o);
  }
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(starts[0]->z, std::floor(starts[0]->z));
  EXPECT_EQ(ends[0]->z, std::floor(ends[0]->z));
  EXPECT_GE(starts[0]->z, 0);
  EXPECT_LT(starts[0]->z, ends[0]->z);
  EXPECT_LE(ends[0]->z, lapLength());
  EXPECT_GT(starts[0]->x, 0);
}

TEST_P(TrackDocument, PlacesFewObjectsAndOnlyOnesTheObjectDataDefines) {
  const auto& objects = level().roadLayout->GetObjects();
  // The pool of 600 also holds up to 400 hitter targets or 80 cars.
  EXPECT_LE(objects.size(), 100u);
  for (const EdObj& o : objects) {
    SCOPED_TRACE(o.typeName);
    const PhysObj* def = tracks::Definitions().FindByName(o.typeName);
    ASSERT_NE(def, nullptr) << "placed but not defined";
    EXPECT_FALSE(def->graphics.empty());
    EXPECT_TRUE(def->bodies.empty());
    EXPECT_TRUE(def->initFunctionName.has_value());
    EXPECT_GE(o.z, 0);
    EXPECT_LT(o.z, lapLength());
  }
}

std::string TrackName(const ::testing::TestParamInfo<int32_t>& info) {
  return tracks::trackConstants[info.param];
}

INSTANTIATE_TEST_SUITE_P(Career, TrackDocument, ::testing::Range(0, numCareerTracks), TrackName);

}  // namespace
