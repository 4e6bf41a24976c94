// The per-frame path of the display tree and the display-object cache
// allocates nothing once it has run: timelines moving on, a text field whose
// text changes every frame, the stage composite, the cached frames' draws and
// the bitmap-font text. Counted by the test binary's operator new.
#include <gtest/gtest.h>

#include <cstdio>

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/test_library_fixture.h"
#include "support/AllocationCounter.h"

using namespace torvane;

namespace {

class FrameAllocations : public fixture::LibraryTest {};

TEST_F(FrameAllocations, AFrameOfTheDisplayTreeAllocatesNothing) {
  Put("assets/t/flag.svg", fixture::SolidSvg(30, 20, "#e8403a"));
  // The lights clip runs through four frames, the first keyframe being held for two. Going round
  // swaps shapes, a picture, a text and a nested clip in and out, so the measured loop includes
  // children coming and going.
  UseLibrary(R"(
    <clip name="lights">
      <frame hold="2"><rect name="lamp" w="10" h="10" fill="#ff0000"/><svg src="t/flag.svg" x="20"/></frame>
      <frame><rect name="lamp" x="12" w="10" h="10" fill="#ffcc00"/><text name="go" w="60" h="20">GO</text></frame>
      <frame><circle r="5" fill="#00ff00"/><instance clip="blink" name="blink"/></frame>
    </clip>
    <clip name="blink"><frame><rect w="2" h="2" fill="#ffffff"/></frame><frame/></clip>
    <clip name="car"><frame><rect x="-20" y="-10" w="40" h="10" fill="#2f7de1"/></frame></clip>)");
  GraphicObjects::InitOnce({});
  DisplayObj* car = GraphicObjects::GetDisplayObjByName("car");
  ASSERT_TRUE(car);

  auto root = std::make_shared<plat::Clip>();
  plat::Stage::SetRoot(root);
  auto lights = plat::Library::MakeClip("lights");
  root->add(lights);
  auto time = std::make_shared<plat::TextField>();
  time->setAutoSize(plat::AutoSize::Left);
  root->add(time);
  int ticks = 0;
  root->on(plat::EventType::EnterFrame, [&](plat::Event&) { ++ticks; });
  plat::Bitmap stage(800, 480, false, 0xFF000000);
  const plat::ColorTransform carCT{1, 1, 1, 1, -30, -200, -10, 0};

  char text[32];
  auto frame = [&](int i) {
    // The text is 7 characters at every i, because the minutes are cut to one digit: i = 125 gives
    // 2:05.75. It is written into a fixed buffer, so the test adds no allocation of its own.
    std::snprintf(text, sizeof text, "%d:%02d.%02d", i / 60 % 10, i % 60, (i * 7) % 100);
    time->setText(text);
    plat::Stage::AdvanceFrame();
    plat::Stage::Render(stage);
    car->RenderAt(0, stage, 100, 300);
    car->RenderAtRotScaled(0, stage, 200, 300, 1.5, 0.3, &carCT);
    car->RenderAtRotScaled_Xflip(0, stage, 300, 300, 0.7, 0, nullptr);
    car->RenderAtRotScaledAdditive(0, stage, 400, 300, 2, 0);
    car->RenderAtXFlip(0, stage, 500, 300);
    GraphicObjects::RenderStringAt(stage, GraphicObjects::gfx_font1, 600, 20, text);
  };
  // The first 120 frames are not measured. They let buffers and caches reach their size, and they
  // take the four-frame clip round many times, so each of its frames has been shown before
  // counting starts.
  for (int i = 0; i < 120; ++i) frame(i);
  const long before = static_cast<long>(testsupport::Allocations());
  for (int i = 120; i < 240; ++i) frame(i);
  EXPECT_EQ(static_cast<long>(testsupport::Allocations()) - before, 0);
  // One tick per frame over both loops shows that the tree really moved on. A stage that stood
  // still would also allocate nothing.
  EXPECT_EQ(ticks, 240);
  EXPECT_TRUE(lights->playing());
  // The stage is static and would keep the old root, whose listener refers to the local ticks,
  // after this function has returned.
  plat::Stage::SetRoot(std::make_shared<plat::Clip>());
}

}  // namespace
