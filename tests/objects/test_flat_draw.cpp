// The flat, screen-space draw of game objects: the health bar's pixels, the
// three-layer background's tiling, the plain draw's culling and the score
// overlay's end.
#include <gtest/gtest.h>

#include <memory>

#include "frame/DisplayObj.h"
#include "frame/DisplayObjFrame.h"
#include "objects/GameObj.h"
#include "platform/gfx/Bitmap.h"
#include "race/Camera.h"
#include "race/Game.h"

using namespace torvane;

namespace {

constexpr uint32_t kClear = 0x00000000, kBlack = 0xFF000000, kRed = 0xFFFF0000;

// A sprite of one frame: a w x h block of one colour, registered top left.
std::unique_ptr<DisplayObj> Block(int w, int h, uint32_t colour) {
  auto sprite = std::make_unique<DisplayObj>(nullptr, 1, 0);
  DisplayObjFrame f;
  f.bitmapData = std::make_shared<plat::Bitmap>(w, h, true, colour);
  f.sourceRect = {0, 0, double(w), double(h)};
  sprite->frames.push_back(f);
  return sprite;
}

class FlatDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = std::move(Game::camera);
    Game::camera = std::make_unique<Camera>();
    Game::camera->x = Game::camera->y = 0;
  }
  void TearDown() override { Game::camera = std::move(saved); }
  std::unique_ptr<Camera> saved;
  plat::Bitmap target{800, 480, true, kClear};
};

}  // namespace

TEST_F(FlatDraw, TheHealthBarIsTwentyByThreeBlackWithRedForTheShareLeft) {
  const struct {
    double health, maxHealth;
    int red;
  } cases[] = {{1, 1, 20}, {0.5, 1, 10}, {0, 1, 0}, {0.26, 1, 5}, {2, 1, 20}, {1, 0, 0}};
  for (const auto& c : cases) {
    target.fillRect({0, 0, 800, 480}, kClear);
    Game::camera->x = 100;
    Game::camera->y = 50;
    GameObj go;
    go.bd = &target;
    go.xpos = 310;
    go.ypos = 250;
    go.health = c.health;
    go.maxHealth = c.maxHealth;
    go.RenderHealthBar(0, -20);
    // Left edge 310 - 100 - 10 = 200, top 250 - 20 - 50 = 180.
    for (int x = 199; x <= 220; ++x) {
      for (int y = 179; y <= 183; ++y) {
        const bool inside = x >= 200 && x < 220 && y >= 180 && y < 183;
        const uint32_t want = !inside ? kClear : x - 200 < c.red ? kRed : kBlack;
        ASSERT_EQ(target.getPixel32(x, y), want) << c.health << " at " << x << ", " << y;
      }
    }
  }
}

TEST_F(FlatDraw, TheBackgroundTilesEachScrollingLayerTwiceFromMinusPModW) {
  auto fixed = Block(800, 480, 0xFF0000FF);  // dobj2, under everything
  auto far = Block(500, 10, 0xFF00FF00);     // dobj1, rows 0..9
  auto near = Block(300, 5, 0xFFFF0000);     // dobj, rows 0..4 over it
  const struct {
    double cameraX;
    int nearOffset, farOffset;  // where each layer's first tile begins
  } cases[] = {
      {0, 0, 0},            // no scroll
      {1000, -200, -50},    // 200 mod 300, 50 mod 500
      {-1000, -100, -450},  // -200 raised to 100, -50 raised to 450
      {7500, 0, -375},      // exactly five tiles of the near layer
  };
  for (const auto& c : cases) {
    GameObj go;
    go.dobj = near.get();
    go.dobj1 = far.get();
    go.dobj2 = fixed.get();
    go.InitBackground();
    Game::camera->x = c.cameraX;
    go.updateFunction();
    target.fillRect({0, 0, 800, 480}, kClear);
    go.Render(target);
    // The near layer covers x from its offset to offset + 600, no further.
    for (int x = 0; x < 800; ++x) {
      const bool near_ = x < c.nearOffset + 600;
      const bool far_ = x < c.farOffset + 1000;
      ASSERT_EQ(target.getPixel32(x, 2), near_  ? 0xFFFF0000
                                         : far_ ? 0xFF00FF00
                                                : 0xFF0000FFu)
          << c.cameraX << " x " << x;
      ASSERT_EQ(target.getPixel32(x, 7), far_ ? 0xFF00FF00 : 0xFF0000FFu) << c.cameraX << " x " << x;
    }
    EXPECT_EQ(target.getPixel32(400, 100), 0xFF0000FFu);
  }
}

TEST_F(FlatDraw, ThePlainDrawIsCulledOutsideTheScreenAndHiddenObjectsDrawNothing) {
  auto sprite = Block(10, 10, 0xFFFFFFFF);
  const struct {
    double x;
    bool visible;
    bool drawn;
  } cases[] = {
      {100, true, true}, {100, false, false}, {-201, true, false}, {821, true, false}, {815, true, false}};
  for (const auto& c : cases) {
    target.fillRect({0, 0, 800, 480}, kClear);
    GameObj go;
    go.dobj = sprite.get();
    go.xpos = c.x;
    go.ypos = 100;
    go.visible = c.visible;
    go.Render(target);
    EXPECT_EQ(go.bd, &target);
    bool any = false;
    for (int x = 0; x < 800 && !any; ++x) any = target.getPixel32(x, 105) != kClear;
    EXPECT_EQ(any, c.drawn && c.x < 800) << c.x;
  }
  // Culling is on the camera-relative position.
  GameObj go;
  go.dobj = sprite.get();
  go.xpos = 1300;
  go.ypos = 100;
  Game::camera->x = 1000;
  go.Render(target);
  EXPECT_NE(target.getPixel32(305, 105), kClear);
}

TEST_F(FlatDraw, TheScoreOverlayRisesFasterAndRemovesItselfOnceItsPulseDiesDown) {
  GameObj go;
  go.InitScoreOverlay();
  go.scale = 1;
  go.scaleVel = 0.1;
  go.scaleAcc = 0.02;
  go.scaleMax = 0.1;
  go.ypos = 200;
  int ticks = 0;
  double lastY = go.ypos, lastStep = 0;
  while (!go.killed && ticks < 1000) {
    go.updateFunction();
    ++ticks;
    const double step = go.ypos - lastY;
    if (ticks > 1) {
      EXPECT_LT(step, lastStep);  // ever faster upward
    }
    lastStep = step;
    lastY = go.ypos;
    EXPECT_LE(std::abs(go.scaleVel), 0.1 + 1e-12);
  }
  // 0.1 x 0.95^n <= 0.01 first at n = 45.
  EXPECT_EQ(ticks, 45);
}
