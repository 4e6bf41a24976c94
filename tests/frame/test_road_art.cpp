// The road-view art as the road engine and the data documents use it: frame
// counts and frame meanings of the clips, sprite registration, texture and
// sky geometry and their pictures made on demand, and every clip and frame
// that the data documents name.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/DisplayObj.h"
#include "platform/base/Embedded.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/SvgDocument.h"
#include "platform/gfx/Bitmap.h"

namespace {

// One drawing placed in a frame. The size stays 0 by 0 when the drawing can't be read, so a failed
// load also shows up in the size check.
struct Layer {
  std::string src;  // embedded name, "assets/..."
  double x = 0, y = 0;
  int w = 0, h = 0;  // the drawing's size in pixels
};
using Frame = std::vector<Layer>;
using Clips = std::map<std::string, std::vector<Frame>>;

// False both for an unknown name and for text that does not parse. The && keeps an empty lookup
// from being dereferenced, and load_buffer copies the bytes, so the document does not depend on
// them afterwards.
bool ParseEmbedded(const std::string& name, pugi::xml_document& doc) {
  const auto bytes = plat::Embedded::Find(name);
  return bytes && doc.load_buffer(bytes->data(), bytes->size());
}

// Reads the library document and the documents it includes, as the loader does.
class RoadArt : public ::testing::Test {
 protected:
  // GoogleTest calls this once for each suite, so RoadArtData, which inherits it, loads the
  // library again after the RoadArt suite has deleted its copy.
  static void SetUpTestSuite() {
    clips_ = new Clips;
    problems_ = new std::vector<std::string>;
    Load("assets/library.xml");
  }
  static void TearDownTestSuite() {
    delete clips_;
    delete problems_;
  }

  static void Load(const std::string& name) {
    pugi::xml_document doc;
    if (!ParseEmbedded(name, doc)) {
      problems_->push_back(name + " is missing or does not parse");
      return;
    }
    for (pugi::xml_node n : doc.child("library").children()) {
      const std::string el = n.name();
      if (el == "include") Load(std::string("assets/") + n.attribute("src").as_string());
      if (el != "clip") continue;
      std::vector<Frame>& frames = (*clips_)[n.attribute("name").as_string()];
      for (pugi::xml_node f : n.children("frame")) {
        Frame frame;
        for (pugi::xml_node s : f.children("svg")) {
          Layer l{std::string("assets/") + s.attribute("src").as_string(), s.attribute("x").as_double(),
                  s.attribute("y").as_double()};
          // As the game has it: its build-time raster or its SVG text.
          if (const auto art = plat::SvgDocument::Get(l.src)) {
            l.w = static_cast<int>(std::lround(art->width()));
            l.h = static_cast<int>(std::lround(art->height()));
          } else {
            problems_->push_back(l.src + " is missing or is not SVG");
          }
          frame.push_back(l);
        }
        frames.push_back(frame);
      }
    }
  }

  // An unknown name gives a shared empty list, so callers may ask for its size without a null
  // check. It uses find, not indexing, so that a lookup never adds a clip to the map.
  static const std::vector<Frame>& ClipFrames(const std::string& name) {
    static const std::vector<Frame> none;
    auto it = clips_->find(name);
    return it == clips_->end() ? none : it->second;
  }

  static Clips* clips_;
  static std::vector<std::string>* problems_;
};
Clips* RoadArt::clips_ = nullptr;
std::vector<std::string>* RoadArt::problems_ = nullptr;

TEST_F(RoadArt, EveryDocumentAndDrawingIsEmbeddedAndParses) {
  for (const std::string& p : *problems_) ADD_FAILURE() << p;
  // With an empty map the loops below would check nothing and pass.
  EXPECT_FALSE(clips_->empty());
  for (const auto& [name, frames] : *clips_)
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_FALSE(frames[i].empty()) << name << " frame " << i + 1 << " draws nothing";
      for (const Layer& l : frames[i]) EXPECT_GT(l.w * l.h, 0) << l.src << " has no size";
    }
}

TEST_F(RoadArt, EveryRoadDrawingIsUsedByAClip) {
  std::set<std::string> used;
  for (const auto& [name, frames] : *clips_)
    for (const Frame& f : frames)
      for (const Layer& l : f) used.insert(l.src);
  // The drawings of the source tree: the game embeds road art as rasters.
  const std::filesystem::path root = std::getenv("TORVANE_SOURCE_DIR");
  int drawings = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root / "assets/road")) {
    if (e.path().extension() != ".svg") continue;
    ++drawings;
    const std::string name = std::filesystem::relative(e.path(), root).generic_string();
    EXPECT_TRUE(used.count(name)) << name << " is not in any clip";
  }
  EXPECT_GT(drawings, 0);
}

TEST_F(RoadArt, RoadViewSpritesStandOnTheirBottomCentre) {
  const char* sprites[] = {"billboardObjects", "roadsign9",  "roadsign8", "MyRoadBlock", "roadsign",
                           "mylove",           "roadblocks", "superoil",  "vatBox",      "obj_bird_fly"};
  for (const char* name : sprites) {
    ASSERT_FALSE(ClipFrames(name).empty()) << name << " is missing";
    for (size_t i = 0; i < ClipFrames(name).size(); ++i)
      for (const Layer& l : ClipFrames(name)[i]) {
        EXPECT_DOUBLE_EQ(l.x, -l.w / 2.0) << name << " frame " << i + 1 << " is not centred";
        EXPECT_DOUBLE_EQ(l.y, -l.h) << name << " frame " << i + 1 << " does not stand on (0, 0)";
      }
  }
}

TEST_F(RoadArt, BillboardSheetHoldsTheFramesTheFixedDefinitionsUse) {
  const auto& bb = ClipFrames("billboardObjects");
  // Stops the test here because the fixed indexes below reach bb[46].
  ASSERT_GE(bb.size(), 63u);
  // Every frame is a distinct roadside object.
  std::set<std::string> art;
  // Only the path of the first layer is compared: two frames that share it count as one picture,
  // whatever is drawn with it, and make the set smaller than the sheet.
  for (const Frame& f : bb) art.insert(f.front().src);
  EXPECT_EQ(art.size(), bb.size());
  // The start banner (frame 19) is drawn at scale 4 across the road: it spans a
  // half-width of 900 road units.
  EXPECT_GE(bb[18].front().w * 4, 1800);
  // The fence letters (41..47) are never mirrored and spell the game's name.
  const char* letters = "TORVANE";
  for (int i = 0; i < 7; ++i) {
    // Index 40 is frame 41 and must end in "_T.svg"; index 46 is frame 47 and must end in
    // "_E.svg".
    const std::string& src = bb[40 + i].front().src;
    EXPECT_TRUE(src.ends_with(std::string("_") + letters[i] + ".svg")) << src;
  }
}

TEST_F(RoadArt, RoadObjectsHaveTheFramesTheirBehavioursSwitchTo) {
  struct Case {
    const char* clip;
    size_t frames;
  } cases[] = {{"roadsign9", 2},  {"roadsign8", 2}, {"MyRoadBlock", 2}, {"roadsign", 2},    {"mylove", 1},
               {"roadblocks", 4}, {"superoil", 1},  {"vatBox", 1},      {"obj_bird_fly", 3}};
  for (const Case& c : cases) {
    const auto& frames = ClipFrames(c.clip);
    EXPECT_EQ(frames.size(), c.frames) << c.clip;
    // Each frame a behaviour switches to looks different.
    std::set<std::string> art;
    for (const Frame& f : frames) art.insert(f.front().src);
    EXPECT_EQ(art.size(), frames.size()) << c.clip << " repeats a picture";
  }
  // The gates point the way to pass: "roadsign9" on its left, "roadsign8" on its right.
  EXPECT_EQ(ClipFrames("roadsign9")[1].front().src, "assets/road/obj/roadsign9_lit.svg");
  EXPECT_EQ(ClipFrames("roadsign8")[1].front().src, "assets/road/obj/roadsign8_lit.svg");
}

TEST_F(RoadArt, RoadTexturesAre256RowsAndLayersLineUp) {
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "RoadDesign" + std::to_string(i);
    const auto& frames = ClipFrames(name);
    ASSERT_FALSE(frames.empty()) << name << " is missing";
    for (size_t f = 0; f < frames.size(); ++f)
      for (const Layer& l : frames[f]) {
        // Layers that share origin, height and width cover each other pixel for pixel. The frame
        // numbers in these messages count from 0, as the road definitions do, not from 1 as in the
        // sprite tests.
        EXPECT_EQ(l.h, 256) << name << " frame " << f << ": " << l.src;
        EXPECT_EQ(l.x, 0) << name << " frame " << f;
        EXPECT_EQ(l.y, 0) << name << " frame " << f;
        EXPECT_EQ(l.w, frames[f].front().w) << name << " frame " << f << ": an overlay of another width";
      }
  }
}

TEST_F(RoadArt, SkyTilesSidewaysAndCoversTheVerticalScroll) {
  const auto& sky = ClipFrames("bg_sky_edit");
  ASSERT_GE(sky.size(), 7u);
  for (size_t i = 0; i < sky.size(); ++i) {
    ASSERT_EQ(sky[i].size(), 1u);
    const Layer& l = sky[i].front();
    // The width must divide 1280 evenly: 640 repeats twice without a gap, while 1000 would leave
    // 280 over. A width above 1280 fails as well.
    EXPECT_EQ(1280 % l.w, 0) << "frame " << i + 1 << " is " << l.w << " wide";
    // Registered on the horizon (screen row 120): shifted down by 560 the top
    // still covers row 0; shifted up by 560 the land below still reaches row 120.
    EXPECT_GE(-l.y, 560 + 120) << "frame " << i + 1;
    // l.h + l.y is how far the drawing reaches below its origin. With y = -680 and a height of
    // 1240 it reaches 560, so after a shift up by 560 its lower edge lies exactly on row 120.
    EXPECT_GE(l.h + l.y, 560 + 120 - 120) << "frame " << i + 1;
  }
}

// A road texture or sky frame made when a race takes it up is the very
// picture a build that makes every picture gives; given back, none is held.
TEST_F(RoadArt, TexturesAndSkyMadeOnDemandAreThePicturesABuildMakes) {
  std::vector<std::string> names = {"bg_sky_edit"};
  for (int i = 1; i <= 12; ++i) names.push_back("RoadDesign" + std::to_string(i));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto clip = plat::Library::MakeClip(name);
    ASSERT_TRUE(clip);
    torvane::DisplayObj made(plat::Library::MakeClip(name), 1.0, 0);
    torvane::DisplayObj onDemand(clip, 1.0, 0, {}, name, torvane::DisplayObj::Pictures::OnDemand);
    ASSERT_EQ(onDemand.GetNumFrames(), made.GetNumFrames());
    for (int32_t f = made.GetNumFrames() - 1; f >= 0; --f) {  // in any order
      EXPECT_EQ(onDemand.GetBitmapData(f), nullptr) << f;
      const plat::Bitmap* want = made.GetBitmapData(f);
      const plat::Bitmap* got = onDemand.TakeUpPicture(f);
      ASSERT_TRUE(want && got) << f;
      ASSERT_EQ(got->width(), want->width()) << f;
      ASSERT_EQ(got->height(), want->height()) << f;
      EXPECT_EQ(onDemand.GetXOffset(f), made.GetXOffset(f)) << f;
      EXPECT_EQ(onDemand.GetYOffset(f), made.GetYOffset(f)) << f;
      int differ = 0;
      for (int y = 0; y < want->height(); ++y)
        for (int x = 0; x < want->width(); ++x) differ += got->getPixel32(x, y) != want->getPixel32(x, y);
      EXPECT_EQ(differ, 0) << f;
      EXPECT_EQ(onDemand.TakeUpPicture(f), got) << f;  // taken up once
    }
    onDemand.GiveBackPictures();
    made.GiveBackPictures();  // a build that made its pictures keeps them
    for (int32_t f = 0; f < made.GetNumFrames(); ++f) {
      EXPECT_EQ(onDemand.GetBitmapData(f), nullptr) << f;
      EXPECT_NE(made.GetBitmapData(f), nullptr) << f;
    }
  }
}

// Every clip and frame the data documents name is in the library.
class RoadArtData : public RoadArt {
 protected:
  static bool HasFrame(const std::string& clip, int zeroBased) {
    return zeroBased >= 0 && size_t(zeroBased) < ClipFrames(clip).size();
  }
};

TEST_F(RoadArtData, ObjectDefinitionsNameExistingClipsAndFrames) {
  pugi::xml_document doc;
  ASSERT_TRUE(ParseEmbedded("data/Game_Data_object1.xml", doc));
  int seen = 0;
  for (pugi::xpath_node g : doc.select_nodes("//graphic[@clip]")) {
    const std::string clip = g.node().attribute("clip").as_string();
    // A missing frame attribute means the first frame, and frame="0" is lifted to it as well: 0 -
    // 1 = -1 becomes 0.
    const int frame = std::max(0, g.node().attribute("frame").as_int(1) - 1);  // counted from 1
    EXPECT_TRUE(HasFrame(clip, frame)) << clip << " frame " << frame + 1;
    ++seen;
  }
  // Guards against a query that matches nothing, which would let the loop pass unnoticed.
  EXPECT_GE(seen, 12);
}

TEST_F(RoadArtData, RoadDefinitionsNameExistingClipsFramesAndTextureSizes) {
  pugi::xml_document doc;
  ASSERT_TRUE(ParseEmbedded("data/RoadData.xml", doc));
  pugi::xml_node root = doc.child("data");
  for (pugi::xml_node b : root.children("billboard")) {
    const std::string mc = b.attribute("mc").as_string();
    // There is no lower limit here, so a billboard with frame="0" becomes -1 and is reported.
    const int frame = b.attribute("frame").as_int(1) - 1;  // counted from 1
    EXPECT_TRUE(HasFrame(mc, frame)) << b.attribute("name").as_string() << ": " << mc << " frame "
                                     << frame + 1;
  }
  for (pugi::xpath_node n : doc.select_nodes("//roadsurface | //edgesegment")) {
    const std::string mc = n.node().attribute("mc").as_string();
    const int frame = n.node().attribute("frame").as_int(0);  // counted from 0
    const std::string what = std::string(n.node().attribute("name").as_string()) + ": " + mc;
    // Must stop the test on failure, since the next line indexes the clip with this frame.
    ASSERT_TRUE(HasFrame(mc, frame)) << what << " frame " << frame;
    const Layer& l = ClipFrames(mc)[frame].front();
    EXPECT_EQ(l.h, 256) << what;
    // A wall's columns are the 256 verge rows.
    if (std::string(n.node().attribute("name").as_string()).starts_with("wall")) {
      EXPECT_EQ(l.w, 256) << what;
    }
  }
}

TEST_F(RoadArtData, EveryTrackSkyIsAFrame) {
  pugi::xml_document doc;
  ASSERT_TRUE(ParseEmbedded("data/Game_Data_level1.xml", doc));
  int tracks = 0;
  for (pugi::xpath_node n : doc.select_nodes("//level[@bg]")) {
    const int bg = n.node().attribute("bg").as_int(1) - 1;  // counted from 1
    EXPECT_TRUE(HasFrame("bg_sky_edit", bg))
        << n.node().attribute("displayname").as_string() << " bg " << bg + 1;
    ++tracks;
  }
  // An exact count of the levels that have a bg attribute; adding or removing such a track means
  // changing this number.
  EXPECT_EQ(tracks, 13);
}

}  // namespace
