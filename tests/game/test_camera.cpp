/*
 * Checks the race camera: its bounds, the follow step that turns a target and a velocity into a
 * view corner, and the random shake. UpdatePosition clamps to the bounds, so each test sets them
 * before following. The shake state is static, so its test gives it a known start.
 */
#include <gtest/gtest.h>

#include "frame/Utils.h"
#include "race/Camera.h"

using namespace torvane;

TEST(Camera, ANewCameraSitsAtTheOriginWithScale1AndResetBoundsMeansUnbounded) {
  Camera c;
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, 0);
  EXPECT_EQ(c.z, 0);
  EXPECT_EQ(c.scale, 1);
  EXPECT_EQ(c.minX, 0);
  c.ResetBounds();
  EXPECT_EQ(c.minX, 12345678);
  EXPECT_EQ(c.maxX, 12345678);
  EXPECT_EQ(c.minY, 12345678);
  EXPECT_EQ(c.maxY, 12345678);
  c.x = 5;
  c.z = 9;
  c.Reset();
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.z, 0);
  EXPECT_EQ(c.maxY, 0);
}

TEST(Camera, FollowCameraLooksAheadAlongFastVelocitiesOnlyAndHoldsBounds) {
  Camera c;
  c.ResetBounds();
  c.UpdatePosition(1000, 1000, {2, 0});  // below 3: no look-ahead
  // The target sits 320 across and 240 down from the camera corner: 1000 - 320 = 680 and 1000 -
  // 240 = 760.
  EXPECT_EQ(c.x, 680);
  EXPECT_EQ(c.y, 760);
  EXPECT_EQ(c.oldX, 0);
  EXPECT_EQ(c.cx, 1000);
  Camera d;
  d.ResetBounds();
  d.UpdatePosition(1000, 1000, {30, 0});  // clamped to 10: 50 ahead, a tenth of the way
  EXPECT_DOUBLE_EQ(d.toDX, 5);
  EXPECT_DOUBLE_EQ(d.x, 685);
  Camera b;  // bounds 0..1000 x 0..600
  b.maxX = 1000;
  b.maxY = 600;
  b.UpdatePosition(100, 100, {0, 0});
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, 0);
  b.UpdatePosition(5000, 5000, {0, 0});
  // The far clamp leaves room for an 800 x 480 view: 1000 - 800 = 200 and 600 - 480 = 120.
  EXPECT_EQ(b.x, 200);
  EXPECT_EQ(b.y, 120);
  b.PushPos();
  b.x = b.y = 1;
  b.PopPos();
  EXPECT_EQ(b.x, 200);
}

TEST(Camera, ShakeCamDrawsAnIntervalOf5To20TicksAndStepsTowardItsTarget) {
  Utils::SeedRandom(7);
  // A timer of 1 runs out on the next update, which draws a new target and interval.
  Camera::shakeCamTimer = 1;
  Camera::shakeCamX = Camera::shakeCamY = 0;
  Camera::UpdateShakeCam(30);
  ASSERT_GE(Camera::shakeCamTimer, 5);
  ASSERT_LE(Camera::shakeCamTimer, 20);
  EXPECT_LE(std::abs(Camera::shakeCamToX), 20);
  const int n = Camera::shakeCamTimer;
  for (int i = 1; i < n; ++i) Camera::UpdateShakeCam(30);
  EXPECT_NEAR(Camera::shakeCamX, Camera::shakeCamToX, 1e-9);
  EXPECT_NEAR(Camera::shakeCamY, Camera::shakeCamToY, 1e-9);
}
