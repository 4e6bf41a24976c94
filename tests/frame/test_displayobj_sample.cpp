// The sample library of tests/platform/test_library_sample, read from the
// source tree: a labelled multi-frame clip, a panel with named child clips and
// text fields, and a three-frame button, as the game would use them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/DisplayObj.h"
#include "platform/display/Clip.h"
#include "platform/display/EventDispatch.h"
#include "platform/display/Library.h"
#include "platform/display/Renderer.h"
#include "platform/display/TextField.h"
#include "platform/test_library_fixture.h"

using namespace torvane;

using namespace plat;

namespace {

class Sample : public fixture::LibraryTest {
 protected:
  void SetUp() override {
    fixture::LibraryTest::SetUp();
    // The source tree from the environment, else from where this file lies.
    const char* src = std::getenv("TORVANE_SOURCE_DIR");
    const std::filesystem::path root =
        src ? std::filesystem::path(src) / "tests/platform/test_library_sample"
            : std::filesystem::path(__FILE__).parent_path().parent_path() / "platform/test_library_sample";
    if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "no sample library at " << root;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      Put("assets/" + std::filesystem::relative(e.path(), root).generic_string(), ss.str());
    }
    Library::Reload();
  }
};

TEST_F(Sample, TheDocumentLoadsCleanly) {
  EXPECT_EQ(Library::ClipNames(), (std::vector<std::string>{"bounce", "badge", "panel", "button"}));
  EXPECT_TRUE(Library::Problems().empty()) << Library::Problems().front();
}

TEST_F(Sample, TheBounceCacheHasItsLabelsAndRegistersAtTheGround) {
  auto clip = Library::MakeClip("bounce");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->totalFrames(), 8);
  DisplayObj d(clip, 1, 0);
  ASSERT_EQ(d.GetNumFrames(), 8);
  EXPECT_EQ(d.GetFrameIndexLabel("rise"), 0);
  EXPECT_EQ(d.GetFrameIndexLabel("fall"), 3);
  EXPECT_EQ(d.GetFrameIndexLabel("land"), 7);
  EXPECT_EQ(d.GetLabelAtThisFrame(6), "");  // the second frame of a held frame
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(d.GetXOffset(i), -20 - (i == 7 ? 3 : 0)) << i;
    EXPECT_LE(d.GetYOffset(i), -40 + 4) << i;  // the ball stands on the ground
  }
  // Played on, the clip stops on its last frame.
  clip->gotoAndPlay(1);
  for (int i = 0; i < 20; ++i) clip->advance();
  EXPECT_EQ(clip->currentFrame(), 8);
}

TEST_F(Sample, ThePanelsChildrenAreFoundByPathAndKeepTheirTint) {
  auto panel = Library::MakeClip("panel");
  ASSERT_TRUE(panel);
  auto count = panel->find<TextField>("badge2.count");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->text(), "3");
  auto score = panel->find<TextField>("score");
  ASSERT_TRUE(score);
  EXPECT_EQ(score->numLines(), 2);
  EXPECT_EQ(panel->find<Clip>("badge2")->colorTransform.bOff, 120);
  EXPECT_NE(panel->find("badge1"), panel->find("badge2"));
  const Rect b = panel->bounds(panel.get());
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.w, 360);
}

TEST_F(Sample, TheButtonShowsItsFramesAndItsLabelIsATarget) {
  auto button = Library::MakeClip("button");
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->playing());
  auto label = button->find<TextField>("label");
  EXPECT_TRUE(button->gotoAndStop("over"));
  EXPECT_EQ(button->find<TextField>("label"), label);
  EXPECT_TRUE(button->gotoAndStop("down"));
  EXPECT_EQ(label->y, 17);
  EXPECT_EQ(EventDispatch::HitTarget(*button, {80, 30}), label.get());
  EXPECT_EQ(EventDispatch::HitTarget(*button, {5, 55}), button.get());
  Bitmap bd(160, 63, true, 0);
  Renderer::Draw(bd, *button);
  EXPECT_EQ(bd.getPixel32(80, 1), 0u);  // down: the art moved 3 pixels
  EXPECT_EQ(bd.getPixel32(80, 30) >> 24, 255u);
}

}  // namespace
