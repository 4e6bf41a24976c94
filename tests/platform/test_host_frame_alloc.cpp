// The per-frame path allocates nothing once the first frame has run: sprite
// blits, the road canvas (recorded and drawn), the tiled sky, the background
// copy, the tick loop and the present. Counted by the test binary's operator new.
#include <gtest/gtest.h>

#include <memory>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"
#include "support/AllocationCounter.h"

using namespace plat;

namespace {

// One race-like frame drawn into the stage.
struct Frame {
  Bitmap sprite{64, 48, true, 0xFF808080}, verge{64, 256, true, 0xFF306030}, road{200, 256, true, 0xFF505050};
  Bitmap sky{256, 100, false, 0xFF6080FF}, background{800, 480, false, 0xFF000000};
  Graphics g;
  const ColorTransform carCT{1, 1, 1, 1, -30, -200, -10, 0};
  int shift = 0;

  Frame() { g.reserve(480 * 9 + 64); }

  void draw(Bitmap& stage) {
    ++shift;  // something changes every frame
    stage.copyPixels(background, {0, 0, 800, 480}, 0, 0);
    g.clear();
    g.beginBitmapFill(&sky, Matrix::Translate(-shift, 20));
    g.drawRect(0, 0, 800, 200);
    g.endFill();
    g.lineStyle(1, 0);
    for (int y = 200; y < 480; ++y) {
      const double z = 4000.0 / (y - 199), l = 400 - (y - 200) * 1.2 + shift % 7, r = 800 - l;
      g.lineBitmapStyle(&verge, Matrix::Scale(256 / z, 1).then(Matrix::Translate(l, y - (y * 10 & 255))));
      g.moveTo(0, y);
      g.lineTo(l, y);
      g.lineBitmapStyle(&road, Matrix::Scale((r - l) / 200, 1).then(Matrix::Translate(l, y - (y * 5 & 255))));
      g.moveTo(l, y);
      g.lineTo(r, y);
      g.lineBitmapStyle(&verge, Matrix::Scale(1, 256 / z).then(Matrix::Translate(l - 3, 240 - y)));
      g.moveTo(l, 240 - y);
      g.lineTo(l, y);
    }
    stage.draw(g);
    for (int i = 0; i < 100; ++i) {
      const Rect r{i * 7.3, 150 + i * 2.1, 30.0 + i, 20 + i * 0.7};
      const Rect clip{r.x, r.y, r.w, r.h * 0.8};
      stage.blitScaled(sprite, r, i % 2, i % 3 ? &carCT : nullptr, i % 5 ? Blend::Normal : Blend::Add, clip);
    }
    stage.draw(sprite, Matrix::Rotate(0.3 * shift).then(Matrix::Translate(400, 240)));
  }
};

}  // namespace

TEST(FrameAllocations, TheCounterSeesAllocations) {
  const long before = static_cast<long>(testsupport::Allocations());
  auto p = std::make_unique<int>(1);
  asm volatile("" : : "g"(p.get()) : "memory");  // clang drops an allocation nothing looks at
  EXPECT_EQ(static_cast<long>(testsupport::Allocations()) - before, 1);
}

TEST(FrameAllocations, HeadlessTickDrawsARaceFrameWithoutAllocating) {
  HeadlessHost host;
  Frame frame;
  int pumped = 0;
  host.addPump([&] { ++pumped; });
  host.onFrame = [] {};
  host.onRender = [&](Bitmap& stage) { frame.draw(stage); };
  host.runTicks(1);  // the first frame sizes everything
  const long before = static_cast<long>(testsupport::Allocations());
  host.runTicks(5);
  EXPECT_EQ(static_cast<long>(testsupport::Allocations()) - before, 0);
  EXPECT_EQ(pumped, 6);
  EXPECT_NE(host.stage().getPixel32(400, 470), 0xFF000000u);
}

TEST(FrameAllocations, WindowPresentDoesNotAllocate) {
  auto host = WindowHost::Create("alloc");
  if (!host) GTEST_SKIP() << "no video driver";
  host->setPaced(false);
  Frame frame;
  host->onRender = [&](Bitmap& stage) { frame.draw(stage); };
  host->runTicks(1);
  const long before = static_cast<long>(testsupport::Allocations());
  host->runTicks(3);
  EXPECT_EQ(static_cast<long>(testsupport::Allocations()) - before, 0);
}
