// The car sprite set as the car drawing uses it: five layers on one frame
// layout, pre-rendered as the display-object cache does; exhaust points on
// every frame of the marker clip; flames registered at the nozzle; the
// effects and wrecks; no name that would lose its black pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/DisplayObj.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/gfx/Bitmap.h"

using namespace torvane;

namespace {

constexpr int kCarFrames = 32;
const char* const kLayers[] = {"car_base", "car_colour", "car_damage_level1", "car_damage_level2",
                               "car_damage_level3"};

struct Point {
  std::string name;
  double x = 0, y = 0;
};

// The marker children of each frame of the exhaust clip, in child order.
std::vector<std::vector<Point>> Markers() {
  std::vector<std::vector<Point>> out;
  auto clip = plat::Library::MakeClip("car_engineglow");
  if (!clip) return out;
  for (int f = 1; f <= clip->totalFrames(); ++f) {
    clip->gotoAndStop(f);
    std::vector<Point> pts;
    for (const plat::ObjPtr& c : clip->children()) pts.push_back({c->name, c->x, c->y});
    out.push_back(pts);
  }
  return out;
}

// Every clip pre-rendered once for the whole suite (the layers are large).
class CarArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plat::Library::Reload();
    for (const char* n : kLayers)
      if (auto clip = plat::Library::MakeClip(n))
        layers_.push_back(std::make_unique<DisplayObj>(clip, 1.0, 0));
  }
  static void TearDownTestSuite() { layers_.clear(); }
  static std::vector<std::unique_ptr<DisplayObj>> layers_;
};
std::vector<std::unique_ptr<DisplayObj>> CarArt::layers_;

TEST_F(CarArt, EveryLayerHasTheSharedFrameLayout) {
  ASSERT_EQ(layers_.size(), std::size(kLayers)) << "a car layer is missing";
  for (size_t l = 0; l < layers_.size(); ++l) {
    const DisplayObj& d = *layers_[l];
    ASSERT_EQ(d.GetNumFrames(), kCarFrames) << kLayers[l];
    for (int f = 0; f < kCarFrames; ++f) {
      // Each layer's frame covers the same box as the base, registered at its bottom centre.
      EXPECT_EQ(d.GetWidth(f), layers_[0]->GetWidth(f)) << kLayers[l] << " frame " << f;
      EXPECT_EQ(d.GetHeight(f), layers_[0]->GetHeight(f)) << kLayers[l] << " frame " << f;
      EXPECT_EQ(d.GetXOffset(f), -d.GetWidth(f) / 2) << kLayers[l] << " frame " << f << " is not centred";
      EXPECT_EQ(d.GetYOffset(f) + d.GetHeight(f), 0)
          << kLayers[l] << " frame " << f << " does not stand on 0";
      EXPECT_TRUE(d.GetBitmapData(f)) << kLayers[l] << " frame " << f << " draws nothing";
    }
  }
}

TEST_F(CarArt, TheStraightCarIsAboutTwoCarWidthsOfRoadAcross) {
  ASSERT_FALSE(layers_.empty());
  const DisplayObj& base = *layers_[0];
  // 27 is straight ahead: 100-110 px, so two cars at scale 1.25 touch at 130 road units.
  EXPECT_GE(base.GetWidth(27), 100);
  EXPECT_LE(base.GetWidth(27), 110);
  // The turn frames are wider at the flanks (6 and 17) than from behind or in front.
  EXPECT_GT(base.GetWidth(6), base.GetWidth(0) * 3 / 2);
  EXPECT_GT(base.GetWidth(17), base.GetWidth(11) * 3 / 2);
  // The steering poses widen as the car turns, on either side of 27.
  for (int n = 1; n <= 4; ++n) {
    EXPECT_GE(base.GetWidth(27 - n), base.GetWidth(27 - n + 1)) << n;
    EXPECT_GE(base.GetWidth(27 + n), base.GetWidth(27 + n - 1)) << n;
  }
}

TEST_F(CarArt, ThePaintLayerIsWhiteWhereverItShows) {
  ASSERT_GE(layers_.size(), 2u);
  const DisplayObj& paint = *layers_[1];
  for (int f = 0; f < paint.GetNumFrames(); ++f) {
    const plat::Bitmap* b = paint.GetBitmapData(f);
    ASSERT_TRUE(b) << f;
    int shown = 0, tinted = 0;
    for (int y = 0; y < b->height(); ++y)
      for (int x = 0; x < b->width(); ++x) {
        const uint32_t argb = plat::Bitmap::Unpremultiply(b->row(y)[x]);
        if ((argb >> 24) < 16) continue;
        ++shown;
        if ((argb & 0xFF) < 250 || ((argb >> 8) & 0xFF) < 250 || ((argb >> 16) & 0xFF) < 250) ++tinted;
      }
    // Paint covers most of the body (the rest is glass, tyres, trim and lights), and
    // only white pixels carry it.
    const plat::Bitmap* body = layers_[0]->GetBitmapData(f);
    int drawn = 0;
    for (int y = 0; y < body->height(); ++y)
      for (int x = 0; x < body->width(); ++x) drawn += (body->row(y)[x] >> 24) >= 0xC0;
    EXPECT_GT(shown, drawn * 2 / 5) << "frame " << f << ": paint on " << shown << " of " << drawn
                                    << " pixels";
    EXPECT_EQ(tinted, 0) << "frame " << f << " has non-white paint";
  }
}

TEST_F(CarArt, EveryCarFrameHasItsExhaustPoints) {
  const auto markers = Markers();
  ASSERT_GE(markers.size(), size_t(kCarFrames));
  ASSERT_FALSE(layers_.empty());
  const DisplayObj& base = *layers_[0];
  for (size_t f = 0; f < markers.size(); ++f) {
    ASSERT_EQ(markers[f].size(), 2u) << "frame " << f;
    EXPECT_EQ(markers[f][0].name, "exhaust_l") << f;
    EXPECT_EQ(markers[f][1].name, "exhaust_r") << f;
    if (f >= size_t(kCarFrames)) continue;
    // Each point lies on the car sprite of the same frame.
    const int i = int(f);
    for (const Point& p : markers[f]) {
      EXPECT_GE(p.x, base.GetXOffset(i)) << f;
      EXPECT_LE(p.x, base.GetXOffset(i) + base.GetWidth(i)) << f;
      EXPECT_GE(p.y, base.GetYOffset(i)) << f;
      EXPECT_LE(p.y, 0) << f;
    }
  }
  // Seen from behind the pipes sit low, either side of the centre.
  EXPECT_LT(markers[27][0].x, -5);
  EXPECT_GT(markers[27][1].x, 5);
  EXPECT_GT(markers[27][0].y, -base.GetHeight(27) / 3.0);
}

TEST_F(CarArt, MirrorFramesHaveMirroredExhaustPoints) {
  const auto m = Markers();
  ASSERT_GE(m.size(), size_t(kCarFrames));
  struct Pair {
    int a, b;
  };
  std::vector<Pair> pairs;
  for (int k = 0; k <= 11; ++k)
    pairs.push_back({k, 23 - k});  // turns: k and 23 - k (23 itself pairs with 31)
  pairs.back() = {11, 12};
  for (int n = 1; n <= 4; ++n) pairs.push_back({27 - n, 27 + n});  // steering poses
  for (const Pair& p : pairs) {
    if (p.a == 0) continue;  // 0 and 23 differ: 23 is also the hardest right lean
    // The left pipe of one frame is where the right pipe of its mirror is, flipped.
    EXPECT_NEAR(m[p.a][0].x, -m[p.b][1].x, 0.11) << p.a << " / " << p.b;
    EXPECT_NEAR(m[p.a][0].y, m[p.b][1].y, 0.11) << p.a << " / " << p.b;
    EXPECT_NEAR(m[p.a][1].x, -m[p.b][0].x, 0.11) << p.a << " / " << p.b;
  }
  // Straight ahead the two pipes mirror each other.
  for (int f : {0, 27}) EXPECT_NEAR(m[f][0].x, -m[f][1].x, 0.11) << f;
}

TEST_F(CarArt, FlamesLoopAroundTheNozzle) {
  auto clip = plat::Library::MakeClip("flames");
  ASSERT_TRUE(clip);
  DisplayObj flames(clip, 1.0, 0);
  ASSERT_GE(flames.GetNumFrames(), 2);
  for (int f = 0; f < flames.GetNumFrames(); ++f) {
    // The registration point (the nozzle) lies inside the flame, which is small
    // beside the car: the player's flames are drawn at up to 2.5 times.
    EXPECT_LT(flames.GetXOffset(f), 0) << f;
    EXPECT_GT(flames.GetXOffset(f) + flames.GetWidth(f), 0) << f;
    EXPECT_LT(flames.GetYOffset(f), 0) << f;
    EXPECT_GT(flames.GetYOffset(f) + flames.GetHeight(f), 0) << f;
    EXPECT_LE(flames.GetWidth(f) * 2.5, 80) << f;
    ASSERT_TRUE(flames.GetBitmapData(f)) << f;
  }
}

TEST_F(CarArt, EffectsAndWrecksHaveTheirFramesSizesAndRegistration) {
  enum Reg { kBottomCentre, kCentre };
  struct Case {
    const char* clip;
    int minFrames, maxFrames;
    int minSize, maxSize;  // px, the larger of width and height
    Reg reg;
  } cases[] = {
      {"debris", 4, 99, 30, 50, kBottomCentre},       {"explosion", 15, 20, 100, 150, kCentre},
      {"fx_smoke", 18, 22, 30, 130, kCentre},         {"Popup_Cash1", 1, 1, 180, 220, kBottomCentre},
      {"Popup_Cash2", 1, 1, 180, 220, kBottomCentre}, {"Popup_Overtaken", 1, 1, 180, 220, kBottomCentre},
      {"car_a_broken", 1, 1, 90, 250, kBottomCentre}, {"car_b_broken", 1, 1, 90, 250, kBottomCentre},
      {"car_c_broken", 1, 1, 90, 250, kBottomCentre}, {"car_d_broken", 1, 1, 90, 250, kBottomCentre},
  };
  for (const Case& c : cases) {
    auto clip = plat::Library::MakeClip(c.clip);
    ASSERT_TRUE(clip) << c.clip << " is missing";
    DisplayObj d(clip, 1.0, 0);
    EXPECT_GE(d.GetNumFrames(), c.minFrames) << c.clip;
    EXPECT_LE(d.GetNumFrames(), c.maxFrames) << c.clip;
    int largest = 0;
    for (int f = 0; f < d.GetNumFrames(); ++f) {
      ASSERT_TRUE(d.GetBitmapData(f)) << c.clip << " frame " << f << " draws nothing";
      const int size = std::max(d.GetWidth(f), d.GetHeight(f));
      largest = std::max(largest, size);
      // The explosion and the smoke grow from small; each debris piece is full size.
      if (c.reg == kBottomCentre) {
        EXPECT_GE(size, c.minSize) << c.clip << " frame " << f;
      }
      EXPECT_LE(size, c.maxSize) << c.clip << " frame " << f;
      const double cx = d.GetXOffset(f) + d.GetWidth(f) / 2.0;
      const double cy = d.GetYOffset(f) + d.GetHeight(f) / (c.reg == kCentre ? 2.0 : 1.0);
      EXPECT_NEAR(cx, 0, 1) << c.clip << " frame " << f << " is not centred";
      EXPECT_NEAR(cy, 0, 1) << c.clip << " frame " << f << " is not registered where it should be";
    }
    EXPECT_GE(largest, c.minSize) << c.clip;
  }
  // The four wrecks are four different pictures.
  std::vector<std::pair<int, int>> sizes;
  for (const char* n : {"car_a_broken", "car_b_broken", "car_c_broken", "car_d_broken"}) {
    DisplayObj d(plat::Library::MakeClip(n), 1.0, 0);
    sizes.push_back({d.GetWidth(0), d.GetHeight(0)});
  }
  for (size_t i = 0; i < sizes.size(); ++i)
    for (size_t j = i + 1; j < sizes.size(); ++j) EXPECT_NE(sizes[i], sizes[j]) << i << " and " << j;
}

TEST_F(CarArt, NoClipNameLosesItsBlackPixels) {
  for (const std::string& n : plat::Library::ClipNames())
    EXPECT_EQ(n.find("steer_color"), std::string::npos) << n;
}

}  // namespace
