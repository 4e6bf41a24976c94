// The asset library: look-ups by name, includes, broken input, the layer
// elements of the format, clip classes bound by registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "platform/base/DebugLog.h"
#include "platform/display/BitmapNode.h"
#include "platform/display/Clip.h"
#include "platform/display/RasterCache.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/display/SvgArt.h"
#include "platform/gfx/SvgRasterFormat.h"
#include "support/AllocationCounter.h"

#include <cairo.h>
#include "platform/display/TextField.h"
#include "test_library_fixture.h"

using namespace plat;
using fixture::Px;

namespace {

// Adds nothing to the fixture. GoogleTest takes the suite name from the class given to TEST_F, so
// the subclass lists these tests as LibraryDoc.
class LibraryDoc : public fixture::LibraryTest {};

// Matches by substring, so a test pins the telling part of a message and leaves the rest of its
// wording free. An empty list mentions nothing and gives false. It also serves for captured log
// lines.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

TEST_F(LibraryDoc, ANameTheLibraryLacksIsAbsent) {
  UseLibrary(R"(<clip name="one"><frame/></clip>)");
  EXPECT_TRUE(Library::HasClip("one"));
  EXPECT_FALSE(Library::HasClip("two"));
  EXPECT_EQ(Library::MakeClip("two"), nullptr);
  EXPECT_EQ(Library::Symbol("two"), nullptr);
  auto a = Library::MakeClip("one"), b = Library::MakeClip("one");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);  // every request makes a new clip
  EXPECT_EQ(a->symbolName(), "one");
}

TEST_F(LibraryDoc, AMissingClipIsWrittenToTheDebugLogAndMakesNothing) {
  UseLibrary(R"(<clip name="one"><frame/></clip>)");
  std::vector<std::string> log;
  // The capture writes into a local vector by reference, so it has to be taken off again before
  // this test returns.
  DebugLog::SetCapture([&](std::string_view l) { log.emplace_back(l); });
  EXPECT_EQ(Library::MakeClip("two"), nullptr);
  EXPECT_NE(Library::MakeClip("one"), nullptr);
  // Taken off before the ASSERT below: a failing ASSERT returns at once and would leave the
  // capture pointing at a vector that is gone.
  DebugLog::SetCapture({});
  // Exactly one line, so the successful request for "one" wrote nothing.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "library: no clip \"two\"");
  EXPECT_FALSE(Mentions(Library::Problems(), "two"));  // a request, not a fault of the library
}

TEST_F(LibraryDoc, IncludesAreReadAndBrokenDocumentsAreLeftOutWithAMessage) {
  Put("assets/parts/good.xml", R"(<library><clip name="fromInclude"><frame/></clip></library>)");
  Put("assets/parts/broken.xml", R"(<library><clip name="lost"><frame></library>)");
  // A src is resolved from assets/ and not from the including document's folder: loop.xml lies in
  // parts/ and still names itself as parts/loop.xml.
  Put("assets/parts/loop.xml", R"(<library><include src="parts/loop.xml"/></library>)");
  UseLibrary(
      R"(<include src="parts/good.xml"/><include src="parts/broken.xml"/><include src="parts/missing.xml"/>
               <include src="parts/loop.xml"/>
               <clip name="main"><frame/></clip><clip name="main"><frame/><frame/></clip><bogus/>)");
  EXPECT_TRUE(Library::HasClip("fromInclude"));
  EXPECT_TRUE(Library::HasClip("main"));
  EXPECT_FALSE(Library::HasClip("lost"));
  // The two definitions differ in length, one frame against two, so the count tells which of them
  // was kept.
  EXPECT_EQ(Library::MakeClip("main")->totalFrames(), 1);  // the first definition wins
  const auto& p = Library::Problems();
  EXPECT_TRUE(Mentions(p, "parts/broken.xml does not parse"));
  EXPECT_TRUE(Mentions(p, "no document assets/parts/missing.xml"));
  EXPECT_TRUE(Mentions(p, "includes itself"));
  EXPECT_TRUE(Mentions(p, "\"main\" is defined twice"));
  EXPECT_TRUE(Mentions(p, "unknown element <bogus>"));
  // The whole list is compared, so the clip of the broken document must be absent and the
  // twice-defined clip must be listed once.
  EXPECT_EQ(Library::ClipNames(), (std::vector<std::string>{"fromInclude", "main"}));
}

TEST_F(LibraryDoc, AMissingLibraryDocumentGivesAnEmptyLibrary) {
  // An override without a value makes the document absent. The reload that follows must cope with
  // that and leave an empty library plus a message.
  Embedded::Override(Library::kDocument, std::nullopt);
  Library::Reload();
  EXPECT_FALSE(Library::HasClip("anything"));
  EXPECT_TRUE(Mentions(Library::Problems(), "no document assets/library.xml"));
}

TEST_F(LibraryDoc, LayersBecomeChildrenOfTheirKind) {
  Put("assets/t/red.svg", fixture::SolidSvg(8, 6, "#ff0000"));
  UseLibrary(R"(
    <clip name="icon"><frame><rect w="3" h="3" fill="#00ff00"/></frame></clip>
    <clip name="page" regx="10" regy="20">
      <frame>
        <svg src="t/red.svg" name="art" x="10" y="20"/>
        <rect name="box" x="12" y="20" w="4" h="2" fill="#0000ff" fillalpha="0.5" stroke="#000000" width="1"/>
        <circle name="dot" x="30" y="30" r="2" fill="#ffffff"/>
        <text name="label" font="Font20" size="14" color="#ffcc00" align="center" x="10" y="40" w="60" h="20">Go</text>
        <instance clip="icon" name="ico" x="50" y="25" scalex="2" rotation="90" alpha="0.5" visible="0"
                  ct="1,0.5,1,1,10,0,0,0" filter="grey"/>
      </frame>
    </clip>)");
  // The registration point (10, 20) becomes the clip's origin, so it is subtracted from each
  // layer's position: art at x=10 lands on 0, and ico at x=50 on 40.
  auto page = Library::MakeClip("page");
  ASSERT_TRUE(page);
  auto art = page->find<SvgArt>("art");
  ASSERT_TRUE(art && art->document());
  EXPECT_EQ(art->x, 0);  // the registration point moved every layer
  EXPECT_EQ(art->document()->width(), 8);
  EXPECT_TRUE(page->find<Shape>("box"));
  EXPECT_TRUE(page->find<Shape>("dot"));
  auto label = page->find<TextField>("label");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "Go");
  EXPECT_EQ(label->formatAt(0).color, 0xffcc00u);
  EXPECT_EQ(label->formatAt(0).size, 14);
  EXPECT_EQ(label->formatAt(0).align, TextAlign::Center);
  EXPECT_EQ(label->boxWidth(), 60);
  auto ico = page->find<Clip>("ico");
  ASSERT_TRUE(ico);
  EXPECT_EQ(ico->symbolName(), "icon");
  EXPECT_EQ(ico->x, 40);
  EXPECT_EQ(ico->scaleX, 2);
  // The attribute is in degrees while the node holds radians, so 90 becomes pi/2.
  EXPECT_NEAR(ico->rotation, std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(ico->alpha, 0.5);
  EXPECT_FALSE(ico->visible);
  // The eight ct numbers are four multipliers followed by four offsets, each in the order red,
  // green, blue, alpha. Here 0.5 in second place scales green and 10 in fifth place is added to
  // red.
  EXPECT_EQ(ico->colorTransform.gMul, 0.5);
  EXPECT_EQ(ico->colorTransform.rOff, 10);
  EXPECT_TRUE(ico->filter.has_value());
  // The message is evaluated only when the check fails, and then the list has a first entry to
  // show.
  EXPECT_TRUE(Library::Problems().empty()) << Library::Problems()[0];

  // The art covers 8 x 6 pixels from the origin, so (7,5) is its last pixel and (8,5) the first
  // one past it. The probes keep clear of the box, which after the registration shift starts at
  // (2,0) and is drawn over the art.
  Bitmap bd(20, 10, true, 0);
  Renderer::Draw(bd, *page, Matrix::Translate(0, 0));
  EXPECT_EQ(Px(bd, 0, 0), 0xFFFF0000u);  // the SVG at the registration point
  EXPECT_EQ(Px(bd, 7, 5), 0xFFFF0000u);
  EXPECT_EQ(Px(bd, 8, 5), 0u);
}

TEST_F(LibraryDoc, BadAttributesAreReportedAndTakeTheirDefault) {
  UseLibrary(R"(<clip name="c"><frame hold="x"><rect x="12px" w="2" h="2" fill="red"/>
                <instance clip="c"/><instance clip="nothere" name="ghost"/><wobble/></frame></clip>)");
  // One faulty attribute or layer must not cost the whole clip: it is still made, and each fault
  // adds a message of its own.
  auto c = Library::MakeClip("c");
  ASSERT_TRUE(c);
  // The unreadable hold falls back to a single frame.
  EXPECT_EQ(c->totalFrames(), 1);
  EXPECT_TRUE(c->byName("ghost"));  // an empty stand-in for a missing clip
  const auto& p = Library::Problems();
  EXPECT_TRUE(Mentions(p, "hold=\"x\" is not a number"));
  EXPECT_TRUE(Mentions(p, "x=\"12px\" is not a number"));
  EXPECT_TRUE(Mentions(p, "fill=\"red\" is not a #rrggbb colour"));
  EXPECT_TRUE(Mentions(p, "contains itself"));
  EXPECT_TRUE(Mentions(p, "unknown layer <wobble>"));
}

TEST_F(LibraryDoc, ClipsNestedInACycleStopAtADepthLimit) {
  // Neither clip names itself, so the direct "contains itself" check does not catch this. The loop
  // shows up while the nested instances are being built, and the outer clip is still returned.
  UseLibrary(R"(<clip name="a"><frame><instance clip="b" name="b"/></frame></clip>
                <clip name="b"><frame><instance clip="a" name="a"/></frame></clip>)");
  auto a = Library::MakeClip("a");
  ASSERT_TRUE(a);
  EXPECT_TRUE(Mentions(Library::Problems(), "nest more than 32 deep"));
}

TEST_F(LibraryDoc, HugeHoldsAndFramesAreCutToAnHourOfTimeline) {
  // 1e10 does not fit a 32-bit integer while 400000000 does, so the limit has to hold both for
  // values past the integer range and for those inside it. In the third row 100000 + 8000 fills
  // the 108000 frames exactly, and the last two frames are what passes the bound.
  const struct {
    const char* frames;
    int total;          // timeline frames kept
    int instanceFrame;  // where the inner clip starts
    // Null means that the row must raise no problem at all, as with the negative start frame,
    // which silently becomes frame 1.
    const char* problem;
  } cases[] = {
      {R"(<frame hold="1e10"/>)", ClipSymbol::kMaxFrames, 1, "hold=\"1e10\" is more than 108000"},
      {R"(<frame hold="400000000"/>)", ClipSymbol::kMaxFrames, 1, "hold=\"400000000\" is more than 108000"},
      {R"(<frame hold="100000"/><frame hold="8000"/><frame hold="2"/>)", ClipSymbol::kMaxFrames, 1,
       "the timeline passes 108000 frames"},
      {R"(<frame><instance clip="inner" name="i" frame="1e10"/></frame>)", 1, 3,
       "frame=\"1e10\" is more than 108000"},
      {R"(<frame><instance clip="inner" name="i" frame="-1e10"/></frame>)", 1, 1, nullptr},
  };
  for (const auto& c : cases) {
    // Each row loads a library of its own, and the problems of the row before must not carry over,
    // or the last row's check for an empty list would fail. The inner clip has three frames, so a
    // start frame of 1e10 ends on frame 3.
    UseLibrary(std::string(R"(<clip name="inner"><frame/><frame/><frame/></clip><clip name="c">)") +
               c.frames + "</clip>");
    auto clip = Library::MakeClip("c");
    ASSERT_TRUE(clip) << c.frames;
    EXPECT_EQ(clip->totalFrames(), c.total) << c.frames;
    // Rows that only hold frames have no child "i". The cast then gives null and the start frame
    // is not checked.
    if (auto* inner = dynamic_cast<Clip*>(clip->byName("i").get())) {
      EXPECT_EQ(inner->currentFrame(), c.instanceFrame) << c.frames;
    }
    if (c.problem) {
      EXPECT_TRUE(Mentions(Library::Problems(), c.problem)) << c.frames;
    } else {
      EXPECT_TRUE(Library::Problems().empty()) << c.frames;
    }
  }
}

TEST_F(LibraryDoc, ClipsHoldingEachOtherManyTimesOverStopAtACountOfClipsMade) {
  // Each holds the other four times: 4^32 clips within the depth limit.
  std::string a = R"(<clip name="a"><frame>)", b = R"(<clip name="b"><frame>)";
  // Each instance gets its own name, b0 to b3 and a0 to a3, so the four children stay distinct.
  for (int i = 0; i < 4; ++i) {
    a += R"(<instance clip="b" name="b)" + std::to_string(i) + R"("/>)";
    b += R"(<instance clip="a" name="a)" + std::to_string(i) + R"("/>)";
  }
  UseLibrary(a + "</frame></clip>" + b + "</frame></clip>");
  // The depth limit alone would let the build run practically for ever, so a second bound counts
  // the clips made under one request. Reaching it ends the nesting but still returns a clip.
  auto clip = Library::MakeClip("a");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(Mentions(Library::Problems(), "a clip holds more than 20000 clips"));
  // The next build counts afresh.
  EXPECT_TRUE(Library::MakeClip("b"));
}

TEST_F(LibraryDoc, AClipFanningOutPastTheBoundsIsToldOncePerKindAndOnlyOnce) {
  // Each holds the other twice: both the depth and the count of clips run out.
  UseLibrary(
      R"(<clip name="a"><frame><instance clip="b" name="b1"/><instance clip="b" name="b2"/></frame></clip>
                <clip name="b"><frame><instance clip="a" name="a1"/><instance clip="a" name="a2"/></frame></clip>)");
  std::vector<std::string> log;
  DebugLog::SetCapture([&](std::string_view l) { log.emplace_back(l); });
  // Level by level, 15 levels would already hold 2^15 - 1 = 32767 clips and the count would run
  // out before the depth did. Seeing both messages means that one chain is followed down to the
  // depth limit before the tree widens.
  ASSERT_TRUE(Library::MakeClip("a"));
  // A copy and not a reference, because the two builds below could change the library's own list,
  // and the last check compares against its state after the first build.
  const std::vector<std::string> first = Library::Problems();
  ASSERT_TRUE(Library::MakeClip("a"));
  ASSERT_TRUE(Library::MakeClip("a"));
  DebugLog::SetCapture({});
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(Mentions(first, "nest more than 32 deep"));
  EXPECT_TRUE(Mentions(first, "a clip holds more than 20000 clips"));
  // Three builds and still two lines: a problem is logged when it is first noted and not again on
  // later builds.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(Library::Problems(), first);  // building it again adds nothing
}

TEST_F(LibraryDoc, EveryShippedClipBuildsWellWithinTheBounds) {
  // The fixture puts test documents in place of the shipped ones, so the overrides go first and
  // the library is then read again from what is embedded.
  Embedded::ClearOverrides();
  Library::Reload();
  const std::vector<std::string> names = Library::ClipNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& n : names) {
    auto clip = Library::MakeClip(n);
    ASSERT_TRUE(clip) << n;
    // A tenth of the limit, 10800 frames, leaves a wide margin, so a shipped clip that grows
    // towards the bound fails here long before its timeline would be cut.
    EXPECT_LT(clip->totalFrames(), ClipSymbol::kMaxFrames / 10) << n;
  }
  // Checked after the loop because the limit on clips held is met while a clip is being built, so
  // each one has to be made first.
  EXPECT_FALSE(Mentions(Library::Problems(), "is more than"));
  EXPECT_FALSE(Mentions(Library::Problems(), "holds more than"));
}

TEST_F(LibraryDoc, ARegisteredClassIsAClipEvenWithoutArt) {
  UseLibrary("");
  int made = 0;
  // The function runs when a clip is made and not at registration: the count is 1 after a single
  // MakeClip.
  Library::RegisterClass("codeOnly", [&](Clip&) { ++made; });
  EXPECT_TRUE(Library::HasClip("codeOnly"));
  auto c = Library::MakeClip("codeOnly");
  ASSERT_TRUE(c);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(c->totalFrames(), 1);
}

TEST_F(LibraryDoc, MasksAndMissingArtFiles) {
  UseLibrary(R"(<clip name="m"><frame><rect name="grid" w="10" h="10" fill="#ff0000"/>
                <rect name="window" x="2" y="2" w="3" h="3" fill="#ffffff" mask="grid"/>
                <svg src="t/none.svg" name="gone"/><bitmap src="t/none.png" name="gone2"/></frame></clip>)");
  auto m = Library::MakeClip("m");
  ASSERT_TRUE(m);
  // The mask attribute sits on the masking layer and names the layer it masks, so "window" becomes
  // the mask of "grid" and not the other way round.
  EXPECT_EQ(m->byName("grid")->mask(), m->byName("window"));
  // A mask cuts the bounds as well as the drawing: the 10 x 10 grid counts only where the window
  // shows it, from x=2 for a width of 3.
  const Rect b = m->bounds(m.get());
  EXPECT_EQ(b.x, 2);
  EXPECT_EQ(b.w, 3);
  // A layer whose art file is missing keeps its place in the clip, so code that looks it up by
  // name still finds a node.
  EXPECT_TRUE(m->byName("gone"));
  EXPECT_TRUE(m->byName("gone2"));
}

}  // namespace

namespace {

// The drawings of the source tree, as embedded names ("assets/road/x.svg").
std::vector<std::string> SourceDrawings() {
  // The tests need TORVANE_SOURCE_DIR to give the root of the source tree. Names are made relative
  // to it and written with forward slashes on each platform, because the embedded names have that
  // form.
  const std::filesystem::path root = std::getenv("TORVANE_SOURCE_DIR");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root / "assets"))
    if (e.path().extension() == ".svg")
      names.push_back(std::filesystem::relative(e.path(), root).generic_string());
  // Directory iteration has no fixed order. Sorting makes the test that takes the first drawing
  // with a raster pick the same one on each run.
  std::sort(names.begin(), names.end());
  return names;
}

std::string SourceText(const std::string& name) {
  // Binary mode keeps the bytes as they are on disk. A raster is used only while it matches its
  // drawing's text, so translated line ends could make an unchanged drawing look changed.
  std::ifstream in(std::filesystem::path(std::getenv("TORVANE_SOURCE_DIR")) / name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Each drawing is embedded once: road-view art and the cars as their
// build-time rasters, which the game draws them from; page art and effects,
// which it also draws scaled and turned, as SVG.
TEST(SvgRasters, EachDrawingIsEmbeddedOnceInTheFormTheGameReads) {
  const std::vector<std::string> names = SourceDrawings();
  ASSERT_FALSE(names.empty());
  int rasters = 0;
  for (const std::string& name : names) {
    // The two checks below are opposites, so a drawing embedded in both forms fails just like one
    // embedded in neither.
    const bool text = plat::Embedded::Has(name),
               raster = plat::Embedded::Has(plat::svgraster::RasterName(name));
    const bool roadView = name.starts_with("assets/road/") || name.starts_with("assets/cars/");
    EXPECT_EQ(text, !roadView) << name;
    EXPECT_EQ(raster, roadView) << name;
    rasters += raster;
  }
  EXPECT_GT(rasters, 0);
}

// The build-time rasters: the same pixels as the drawing, which the source
// tree holds, and never used for a drawing that no longer matches them.
TEST(SvgRasters, ABuiltInRasterMatchesTheRenderedDrawingAndAChangedDrawingIgnoresIt) {
  std::string name;
  for (const std::string& n : SourceDrawings())
    if (plat::Embedded::Has(plat::svgraster::RasterName(n))) {
      name = n;
      break;
    }
  ASSERT_FALSE(name.empty()) << "no raster is built in";
  // Documents are cached by name, so the cache is emptied before each Get that has to see the
  // current embedded data.
  plat::SvgDocument::ClearCache();
  auto alone = plat::SvgDocument::Get(name);
  ASSERT_TRUE(alone);
  EXPECT_TRUE(alone->prerendered());
  EXPECT_FALSE(alone->hasVectors());
  plat::BitmapPtr fast = alone->raster();
  ASSERT_TRUE(fast);

  // Beside its SVG text the raster is still taken, and the vectors render the same pixels.
  plat::Embedded::Override(name, SourceText(name));
  plat::SvgDocument::ClearCache();
  auto doc = plat::SvgDocument::Get(name);
  ASSERT_TRUE(doc);
  ASSERT_TRUE(doc->prerendered() && doc->hasVectors()) << name;
  EXPECT_EQ(doc->width(), alone->width());
  // The vectors are rendered at the raster's own size and unscaled, so the two can be compared
  // pixel for pixel.
  plat::Bitmap slow(fast->width(), fast->height(), true, 0);
  cairo_t* cr = cairo_create(slow.cairoSurface());
  doc->render(cr);
  cairo_destroy(cr);
  // Cairo may hold back drawing until a flush, so this has to come before the pixels are read
  // directly.
  cairo_surface_flush(slow.cairoSurface());
  for (int y = 0; y < slow.height(); ++y)
    for (int x = 0; x < slow.width(); ++x)
      ASSERT_EQ(fast->data()[y * fast->width() + x], slow.data()[y * slow.width() + x]);

  // The built-in raster is still embedded under this name, but the text beside it is now another
  // drawing. The new 3 x 2 size and the green last pixel show that the raster was passed over.
  plat::Embedded::Override(name, fixture::SolidSvg(3, 2, "#00ff00"));
  plat::SvgDocument::ClearCache();
  auto changed = plat::SvgDocument::Get(name);
  ASSERT_TRUE(changed);
  EXPECT_FALSE(changed->prerendered());
  EXPECT_EQ(changed->width(), 3);
  EXPECT_EQ(Px(*changed->raster(), 2, 1), 0xFF00FF00u);
  // Overrides and cache are shared by the whole test binary, and these tests have no fixture to
  // reset them. Both have to go, since the cache would still hold the green drawing after its
  // override is removed.
  plat::Embedded::ClearOverrides();
  plat::SvgDocument::ClearCache();
}

// A drawing embedded as its raster alone is drawn scaled from that raster.
TEST(SvgRasters, ADrawingWithoutVectorsIsDrawnScaledFromItsRaster) {
  const plat::svgraster::Header h{4, 2, 4, 2, 7};  // 4 x 2 pixels, natural size 4 x 2, hash 7
  const std::vector<uint32_t> px(8, 0xFF0000FFu);  // opaque blue
  plat::Embedded::Override(plat::svgraster::RasterName("assets/t/alone.svg"),
                           plat::svgraster::Encode(h, px.data()));
  plat::SvgDocument::ClearCache();
  auto doc = plat::SvgDocument::Get("assets/t/alone.svg");
  ASSERT_TRUE(doc);
  EXPECT_FALSE(doc->hasVectors());
  EXPECT_EQ(doc->width(), 4);
  plat::SvgArt art(doc);
  plat::Bitmap target(20, 10, true, 0);
  // At 2.5 times its size the 4 x 2 raster covers 10 x 5 target pixels, so (8,3) is inside and
  // (12,3) is outside.
  art.drawOwn(target, plat::Matrix::Scale(2.5, 2.5), {}, {0, 0, 20, 10});
  EXPECT_EQ(Px(target, 1, 1), 0xFF0000FFu);
  EXPECT_EQ(Px(target, 8, 3), 0xFF0000FFu);
  EXPECT_EQ(Px(target, 12, 3), 0u);  // beyond 4 x 2.5

  // A raster that is damaged beyond its header draws nothing and says so.
  plat::Embedded::Override(
      plat::svgraster::RasterName("assets/t/alone.svg"),
      plat::svgraster::Encode(h, px.data()).substr(0, plat::svgraster::kHeaderBytes + 2));
  // Without this the intact document from above would still be returned.
  plat::SvgDocument::ClearCache();
  std::vector<std::string> log;
  plat::DebugLog::SetCapture([&](std::string_view l) { log.emplace_back(l); });
  // The header is whole and only the pixel data is cut short, so the document still opens. The
  // damage shows when the raster is asked for, which then gives a blank bitmap and not null.
  auto damaged = plat::SvgDocument::Get("assets/t/alone.svg");
  ASSERT_TRUE(damaged);
  plat::BitmapPtr r = damaged->raster();
  plat::DebugLog::SetCapture({});
  ASSERT_TRUE(r);
  EXPECT_EQ(Px(*r, 0, 0), 0u);
  EXPECT_TRUE(Mentions(log, "the raster of assets/t/alone.svg is damaged; it is not drawn"));
  plat::Embedded::ClearOverrides();
  plat::SvgDocument::ClearCache();
}

// Layers showing one drawing through the same scale or turn share one
// raster of it, and each draws the very pixels a layer rasterising it alone
// draws, wherever it stands; a transform too big to keep a raster for
// draws the part shown, as before.
TEST(SvgRasters, LayersDrawnThroughOneTransformShareItsRasterAndDrawAsAlone) {
  plat::Embedded::Override(
      "assets/t/shared.svg",
      "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'><defs><linearGradient id='g'>"
      "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff' stop-opacity='0.5'/>"
      "</linearGradient></defs><circle cx='15' cy='10' r='9' fill='url(#g)' stroke='#102030'/></svg>");
  plat::SvgDocument::ClearCache();
  auto doc = plat::SvgDocument::Get("assets/t/shared.svg");
  ASSERT_TRUE(doc);
  const Rect local{0, 0, doc->width(), doc->height()};
  // Draws through a fresh RasterCache on each call, so the result cannot depend on anything the
  // layers share and serves as the reference.
  auto alone = [&](const Matrix& m, const Rect& clip) {
    Bitmap b(160, 120, true, 0);
    RasterCache cache;
    cache.draw(b, m, {}, clip, local, [&](cairo_t* cr) { doc->render(cr); });
    return b;
  };
  const Matrix turned = Matrix::Scale(0.88, 0.88).then(Matrix::Rotate(0.3));
  // The first three rows have the same scale and the same fraction of a pixel in their offset,
  // 0.25 across and 0 down. They differ only by whole pixels and by clip, so one raster can serve
  // them all. The turned row needs a raster of its own, and the last would be 9000 x 6000 pixels.
  const struct {
    Matrix m;
    Rect clip;
  } cases[] = {
      {Matrix::Scale(0.88, 0.88).then(Matrix::Translate(10.25, 7)), {0, 0, 160, 120}},
      {Matrix::Scale(0.88, 0.88).then(Matrix::Translate(100.25, 51)), {0, 0, 160, 120}},
      {Matrix::Scale(0.88, 0.88).then(Matrix::Translate(40.25, 60)), {45, 62, 9, 5}},
      {turned.then(Matrix::Translate(70.5, 30.5)), {0, 0, 160, 120}},
      {Matrix::Scale(300, 300).then(Matrix::Translate(-4000.5, -2000)), {0, 0, 160, 120}},
  };
  // The layers outlive the loop because each keeps its raster alive, and the count of owners is
  // checked further down.
  std::vector<std::unique_ptr<SvgArt>> layers;
  for (const auto& c : cases) {
    layers.push_back(std::make_unique<SvgArt>(doc));
    Bitmap b(160, 120, true, 0);
    layers.back()->drawOwn(b, c.m, {}, c.clip);
    const Bitmap expected = alone(c.m, c.clip);
    // The whole target is compared, so a pixel drawn outside the small clip of the third row fails
    // too.
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 160; ++x)
        ASSERT_EQ(Px(b, x, y), Px(expected, x, y)) << c.m.tx << ": " << x << "," << y;
  }
  // The first three hold one raster: asked again for their transform, the
  // drawing gives that one.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Only the fraction of the offset matters to the raster: 10.25, 100.25 and 40.25 all come down
  // to 0.25.
  Matrix key = Matrix::Scale(0.88, 0.88).then(Matrix::Translate(0.25, 0));
  const BitmapPtr held = doc->transformedRaster(key, &x0, &y0);
  ASSERT_TRUE(held);
  // A count of four leaves no owner over for the document itself, so the shared raster lasts only
  // as long as something else holds it.
  EXPECT_EQ(held.use_count(), 4);  // three layers and this
  // Another fraction of a pixel smooths the edges differently, so it must not be given the same
  // raster.
  key.tx = 0.5;
  EXPECT_NE(doc->transformedRaster(key, &x1, &y1), held);
  EXPECT_FALSE(doc->transformedRaster(Matrix::Scale(300, 300), &x1, &y1));  // too big to keep
  plat::Embedded::ClearOverrides();
  plat::SvgDocument::ClearCache();
}

// A layer turned to and fro every frame (a needle, a swinging sign)
// rasterises into its own bitmap, reused from frame to frame: nothing is
// allocated once it runs.
TEST(SvgRasters, ALayerTurningEveryFrameAllocatesNothingOnceItRuns) {
  plat::Embedded::Override("assets/t/turning.svg", fixture::SolidSvg(30, 6, "#ffcc00"));
  plat::SvgDocument::ClearCache();
  SvgArt art(plat::SvgDocument::Get("assets/t/turning.svg"));
  Bitmap target(80, 80, true, 0);
  // The angle switches between 0.1 and 0.3 on each call, so the raster of the frame before never
  // fits and has to be drawn anew.
  auto frame = [&](int i) {
    art.drawOwn(target, Matrix::Rotate(i % 2 ? 0.1 : 0.3).then(Matrix::Translate(40, 40)), {},
                {0, 0, 80, 80});
  };
  // Three frames go through both angles and back to the first, so the bitmap has met both sizes
  // before counting starts.
  for (int i = 0; i < 3; ++i) frame(i);
  const std::size_t before = testsupport::Allocations();
  for (int i = 3; i < 20; ++i) frame(i);
  EXPECT_EQ(testsupport::Allocations(), before);
  plat::Embedded::ClearOverrides();
  plat::SvgDocument::ClearCache();
}

TEST(SvgRasters, TheCodeRoundTripsAndRefusesDamagedData) {
  plat::svgraster::Header h;
  h.width = 37;
  h.height = 5;
  h.docW = 36.5;
  h.docH = 5;
  h.svgHash = 42;
  std::vector<uint32_t> px(37 * 5);
  for (size_t i = 0; i < px.size(); ++i)  // runs, small steps, big jumps, alpha changes
    px[i] = i < 70 ? 0 : i < 100 ? 0xFF102030u + uint32_t(i % 3) : uint32_t(i * 2654435761u);
  const std::string packed = plat::svgraster::Encode(h, px.data());
  plat::svgraster::Header back;
  ASSERT_TRUE(plat::svgraster::ReadHeader(packed, &back));
  EXPECT_EQ(back.width, 37u);
  EXPECT_EQ(back.docW, 36.5);
  EXPECT_EQ(back.svgHash, 42u);
  std::vector<uint32_t> out(px.size());
  ASSERT_TRUE(plat::svgraster::Decode(packed, back, out.data()));
  EXPECT_EQ(out, px);
  // Data cut in half has to be reported through the return value. The header is still readable
  // there, so it is Decode that has to notice.
  EXPECT_FALSE(plat::svgraster::Decode(packed.substr(0, packed.size() / 2), back, out.data()));
  // Four bytes cannot hold a whole header, so the length has to be checked before any field is
  // read.
  EXPECT_FALSE(plat::svgraster::ReadHeader("TVPX", &back));
}

TEST(SvgRasters, ANaturalSizeThatIsNotThePixelSizeIsRefused) {
  // The pixel size is the natural size rounded up: 2.5 x 1.01 gives 3 x 2 and is read, while 2 x 2
  // would give two columns for three and is refused. The huge and negative sizes must be refused
  // as well, including those no 32-bit integer can hold.
  const struct {
    double docW, docH;
    bool read;
  } cases[] = {{3, 2, true},  {2.5, 1.01, true}, {3e9, 2, false},  {7e8, 2, false},
               {2, 2, false}, {-1e-9, 2, false}, {3, -0.5, false}, {3, 2e300, false}};
  for (const auto& c : cases) {
    plat::svgraster::Header h;
    h.width = 3;
    h.height = 2;
    h.docW = c.docW;
    h.docH = c.docH;
    // The six pixels are the same valid data in each row, so the natural size alone decides the
    // result.
    std::vector<uint32_t> px(6, 0xFF00FF00u);
    plat::svgraster::Header back;
    EXPECT_EQ(plat::svgraster::ReadHeader(plat::svgraster::Encode(h, px.data()), &back), c.read)
        << c.docW << " x " << c.docH;
  }
}

TEST(SvgRasters, ADrawingBeyondTheRasterLimitHasNoRaster) {
  plat::Embedded::Override("assets/t/huge.svg", fixture::SolidSvg(7e8, 2, "#00ff00"));
  plat::SvgDocument::ClearCache();
  auto doc = plat::SvgDocument::Get("assets/t/huge.svg");
  ASSERT_TRUE(doc);
  // The document still opens, but its raster is null, unlike a damaged one, which gives a blank
  // bitmap. Callers have to test for null before drawing from it.
  EXPECT_EQ(doc->raster(), nullptr);  // rather than 2.8 GB of pixels
  plat::Embedded::ClearOverrides();
  plat::SvgDocument::ClearCache();
}

}  // namespace
