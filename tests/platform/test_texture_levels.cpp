// Smaller copies of a texture for the distance: sizes, means, the verge's
// middle and the level a step picks.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/TextureLevels.h"

using namespace plat;

namespace {

TEST(TextureLevels, LevelsHalveAsFarAsTheSizesAllowAndAverageTheirTexels) {
  // 8 x 4: columns alternate black and white, rows 0-1 red-tinted.
  Bitmap base(8, 4, false, 0xFF000000);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      base.setPixel32(x, y, (x % 2 ? 0xFFFFFFFF : 0xFF000000) | (y < 2 ? 0xFF0000 : 0));
  const TextureLevels lv(base, 6, 1);
  EXPECT_EQ(lv.levelsX(), 4);  // 8, 4, 2, 1 wide
  EXPECT_EQ(lv.levelsY(), 2);  // 4, 2 rows (at most one halving asked)
  EXPECT_EQ(&lv.level(0, 0), &base);
  EXPECT_EQ(lv.level(1, 0).width(), 4);
  EXPECT_EQ(lv.level(3, 1).width(), 1);
  EXPECT_EQ(lv.level(3, 1).height(), 2);
  EXPECT_EQ(&lv.level(9, 9), &lv.level(3, 1));  // clamped
  EXPECT_FALSE(lv.level(1, 0).transparent());
  // A black and a white texel: grey, rounded up; red rows keep red full.
  EXPECT_EQ(lv.level(1, 0).getPixel32(0, 0), 0xFFFF8080u);
  EXPECT_EQ(lv.level(1, 0).getPixel32(0, 3), 0xFF808080u);
  // Down: the red rows and the plain rows meet.
  EXPECT_EQ(lv.level(0, 1).getPixel32(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(lv.level(0, 1).getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(lv.level(1, 1).getPixel32(0, 1), 0xFF808080u);
}

TEST(TextureLevels, MiddleLeavesOutTheQuarterAtEachEnd) {
  // A kerb at both ends (red), grass between (green).
  Bitmap base(16, 2, false, 0xFF00FF00);
  base.fillRect({0, 0, 4, 2}, 0xFFFF0000);
  base.fillRect({12, 0, 4, 2}, 0xFFFF0000);
  base.fillRect({4, 1, 8, 1}, 0xFF0000FF);  // row 1: blue between the kerbs
  const TextureLevels lv(base, 2, 1);
  EXPECT_EQ(lv.middle(0).width(), 1);
  EXPECT_EQ(lv.middle(0).getPixel32(0, 0), 0xFF00FF00u);
  EXPECT_EQ(lv.middle(0).getPixel32(0, 1), 0xFF0000FFu);
  EXPECT_EQ(lv.middle(1).height(), 1);
  EXPECT_EQ(lv.middle(1).getPixel32(0, 0), 0xFF008080u);
}

TEST(TextureLevels, StepPicksTheLevelThatBringsItUnderTwo) {
  struct Case {
    double step;
    int level;
  };
  const Case cases[] = {{0.3, 0}, {1, 0},    {1.99, 0}, {2, 1},     {3.9, 1},
                        {4, 2},   {1000, 9}, {-5, 0},   {1e300, 30}};
  for (const Case& c : cases) EXPECT_EQ(TextureLevels::LevelFor(c.step), c.level) << c.step;
  EXPECT_EQ(TextureLevels::LevelFor(std::nan("")), 0);
}

TEST(TextureLevels, AnOddOrEmptyTextureHasOnlyItself) {
  const Bitmap odd(5, 3, false);
  const TextureLevels lv(odd, 4, 4);
  EXPECT_EQ(lv.levelsX(), 1);
  EXPECT_EQ(lv.levelsY(), 1);
  EXPECT_EQ(&lv.level(2, 2), &odd);
  const Bitmap none;
  const TextureLevels empty(none, 4, 4);
  EXPECT_EQ(&empty.level(1, 1), &none);
  EXPECT_EQ(&empty.middle(0), &none);
}

}  // namespace
