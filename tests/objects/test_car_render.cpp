// Car drawing: the frame choice, the layers by condition and depth, the
// turbo flames at the exhaust points read from the marker clip.
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "frame/Utils.h"
#include "objects/PlayerCarFixture.h"
#include "platform/gfx/Bitmap.h"
#include "road/RoadDrawSeg.h"
#include "road/RoadObj.h"
#include "road/RoadRender.h"

namespace {

// Tests which frame a car takes and which layers it paints. PreRender runs the callbacks that set
// the frame from steering, spin angle, lean or the place relative to the player, while Draw calls
// RenderPlayer directly and returns the whole picture. Layers are told apart by nulling a layer
// pointer and comparing pictures: a layer counts as drawn if its absence changes the result.
class CarDrawing : public PlayerCar {
 protected:
  // The car drawn alone at a depth (view units) onto grey; its pixels.
  std::vector<uint32_t> Draw(double depth) {
    plat::Bitmap target(800, 480, false, 0xFF606060);
    RoadRender rr;
    rr.bd = &target;
    RoadDrawSeg ds;
    ds.highestY = RoadDrawSeg::noClip;
    RoadObj ro;
    ro.xpos = 400;
    ro.ypos = 400;
    ro.zpos = depth;
    ro.scale = 1;
    ro.gameObject = car;
    car->RenderPlayer(ro, ds, rr);
    // Copies the pixels out, since target is destroyed on return.
    return {target.data(), target.data() + 800 * 480};
  }
  std::vector<uint32_t> Blank() {
    plat::Bitmap target(800, 480, false, 0xFF606060);
    return {target.data(), target.data() + 800 * 480};
  }
  // Frame choices of `calls` drawn frames.
  void PreRender(GameObj& go, int calls, bool ai = false) {
    RoadObj ro;
    RoadDrawSeg ds;
    for (int k = 0; k < calls; ++k) {
      if (ai) {
        go.AIRacer_PreRenderCallback(ro, ds);
      } else {
        go.Player_PreRenderCallback(ro, ds);
      }
    }
  }
};

}  // namespace

TEST_F(CarDrawing, TheSetUpGivesLayersScalePaintAndExhaustPointsOfEveryFrame) {
  EXPECT_NE(car->car_dobj_layer0, nullptr);
  EXPECT_NE(car->car_dobj_layer_color, nullptr);
  EXPECT_NE(car->car_dobj_layer_damage, nullptr);
  EXPECT_NE(car->car_dobj_layer_damage1, nullptr);
  EXPECT_NE(car->car_dobj_layer_damage2, nullptr);
  EXPECT_NE(car->car_dobj_flames, nullptr);
  EXPECT_DOUBLE_EQ(car->scale, GameVars::scale_car1);
  // Paint colour 0 (255, 102, 0) as offsets on white.
  EXPECT_EQ(car->carCT.rOff, 0);
  // White's 255 less 153 leaves the paint's 102.
  EXPECT_EQ(car->carCT.gOff, 102 - 255);
  EXPECT_EQ(car->carCT.bOff, -255);
  ASSERT_GE(car->exhaust_markers.size(), 32u);
  for (const WheelMarker& m : car->exhaust_markers) {
    ASSERT_FALSE(m.points.empty());
    // An assert, not an expectation, because the loop below indexes both lists with the same k.
    ASSERT_EQ(m.points.size(), m.points_xflip.size());
    for (size_t k = 0; k < m.points.size(); ++k) {
      EXPECT_DOUBLE_EQ(m.points_xflip[k].x, -m.points[k].x);
      EXPECT_DOUBLE_EQ(m.points_xflip[k].y, m.points[k].y);
    }
  }
  // Straight ahead the two pipes sit either side of the centre, low down.
  const WheelMarker& straight = car->exhaust_markers[27];
  ASSERT_EQ(straight.points.size(), 2u);
  EXPECT_LT(straight.points[0].x, 0);
  EXPECT_GT(straight.points[1].x, 0);
  EXPECT_LT(straight.points[0].y, 0);
  EXPECT_GT(straight.points[0].y, -40);
  EXPECT_EQ(car->collisionData.size(), 1u);
  const plat::Rect box = car->collisionData[0].rect;
  EXPECT_EQ(box.x, -40);
  EXPECT_EQ(box.y, -50);
  EXPECT_EQ(box.w, 80);
  EXPECT_EQ(box.h, 50);
}

TEST_F(CarDrawing, TheSteeringFrameMovesOneFramePerDrawnFrame) {
  // Straight ahead is frame 27 and a steer of 2 aims at 27 - 2 = 25. The steering eases one step a
  // call, so the frames run 26, 25 and then hold.
  car->xvel = CarData::maxTurnVel;  // full right: steer 2
  car->xx = 0;
  PreRender(*car, 1);
  EXPECT_EQ(car->frame, 26);
  PreRender(*car, 1);
  EXPECT_EQ(car->frame, 25);
  PreRender(*car, 5);
  EXPECT_EQ(car->frame, 25);
  car->xvel = 0;
  PreRender(*car, 1);
  EXPECT_EQ(car->frame, 26);

  struct {
    double steer;  // xvel as a share of the steering limit, times 2
    double xx;
    double frame;
  } const rounding[] = {{1.5, 2, 25}, {-1.5, -1, 28}, {0.49, 0, 27}, {-2.6, -2, 29}, {3, 2, 25}};
  for (const auto& r : rounding) {
    car->xx = 0;
    // The steer is rounded with halves going up, then limited to 2 either way: 1.5 becomes 2, -1.5
    // becomes -1, and -2.6 ends at -2, which is frame 27 + 2 = 29. Four calls are enough, as no
    // target is more than two steps from 0.
    car->xvel = r.steer * CarData::maxTurnVel / 2;
    PreRender(*car, 4);
    EXPECT_EQ(car->xx, r.xx) << r.steer;
    EXPECT_EQ(car->frame, r.frame) << r.steer;
  }
}

TEST_F(CarDrawing, SpinFramesComeFromTheAngleAndTheLeanFromTheSpinForce) {
  car->carUseSpinFrames = true;
  struct {
    double dir, frame;
  } const spins[] = {{-std::numbers::pi / 2, 17},
                     {-5 * std::numbers::pi / 2, 17},
                     {std::numbers::pi, 12},
                     {2 * std::numbers::pi + 0.1, 0},
                     {0, 0}};
  // A value other than 0, so that any easing during the spin frames would show in the check after
  // the loop.
  const double xx = car->xx = 1;
  for (const auto& s : spins) {
    // The angle is taken within one turn: -5π/2 is -π/2 a full turn further and gives the same 17,
    // and 2π + 0.1 falls back to frame 0.
    car->dir = s.dir;
    PreRender(*car, 1);
    EXPECT_EQ(car->frame, s.frame) << s.dir;
  }
  EXPECT_EQ(car->xx, xx);  // the steering ease waits for the spin to end

  car->carUseSpinFrames = false;
  car->xvel = 0;
  car->xx = 0;
  car->spinForceAngle = 0.35;  // 20 degrees: the lean's limit of 2
  PreRender(*car, 3);
  EXPECT_EQ(car->frame, 29);  // the player's lean is subtracted
  // Placed at the player's own xpos, so its place across the road adds nothing and the 25 below is
  // the lean alone: 27 - 2.
  GameObj* ai = GameObjects::AddObj(car->xpos, 0, car->zpos);
  ASSERT_NE(ai, nullptr);
  ai->xx = 0;
  ai->spinForceAngle = 0.35;
  PreRender(*ai, 3, true);
  EXPECT_EQ(ai->frame, 25);  // an AI car's is added
}

TEST_F(CarDrawing, AnAICarTurnsByWhereThePlayerIs) {
  GameObj* ai = GameObjects::AddObj(car->xpos - 400, 0, car->zpos);
  ASSERT_NE(ai, nullptr);
  ai->xx = 0;  // as an AI car's set-up leaves it
  ai->spinForceAngle = 0;
  // One call is enough: an AI car's turn follows its place at once, at one frame per 100 units,
  // without the easing of the player's steering.
  PreRender(*ai, 1, true);
  EXPECT_EQ(ai->frame, 23);  // 400 left of the player: 27 - 4
  ai->xpos = car->xpos + 150;
  PreRender(*ai, 1, true);
  EXPECT_DOUBLE_EQ(ai->frame, 28.5);  // fractional, drawn as 28
}

TEST_F(CarDrawing, OneDamageLayerByConditionAndFewerLayersFarAway) {
  // Holds the three pointers so that keepOnly can put back a layer it has nulled.
  DisplayObj* const damage[] = {car->car_dobj_layer_damage, car->car_dobj_layer_damage1,
                                car->car_dobj_layer_damage2};
  auto keepOnly = [&](int layer) {  // -1: none of the three
    car->car_dobj_layer_damage = layer == 0 ? damage[0] : nullptr;
    car->car_dobj_layer_damage1 = layer == 1 ? damage[1] : nullptr;
    car->car_dobj_layer_damage2 = layer == 2 ? damage[2] : nullptr;
  };
  // Each limit belongs to the better condition: 0.95 still shows no damage, 0.9 the first layer
  // and 0.85 the second, and anything lower moves to the next layer.
  struct {
    double health;
    int layer;
  } const cases[] = {{1, -1}, {0.95, -1}, {0.94, 0}, {0.9, 0}, {0.89, 1}, {0.85, 1}, {0.84, 2}, {0, 2}};
  for (const auto& c : cases) {
    car->health = c.health;
    keepOnly(0);
    car->car_dobj_layer_damage1 = damage[1];
    car->car_dobj_layer_damage2 = damage[2];
    const std::vector<uint32_t> all = Draw(500);
    // First all three layers are on offer, then only the expected one. Equal pictures mean no
    // other layer was drawn; the draw with none of them then proves that the expected one was
    // visible at all.
    keepOnly(c.layer);
    EXPECT_EQ(Draw(500), all) << c.health << ": another damage layer drawn";
    if (c.layer >= 0) {
      keepOnly(-1);
      EXPECT_NE(Draw(500), all) << c.health << ": its damage layer not drawn";
    }
  }
  keepOnly(0);
  car->car_dobj_layer_damage1 = damage[1];
  car->car_dobj_layer_damage2 = damage[2];

  // From depth 1000 no damage at any condition; from 1500 the paint only.
  car->health = 0;
  DisplayObj* const base = car->car_dobj_layer0;
  const std::vector<uint32_t> mid = Draw(1200);
  keepOnly(-1);
  EXPECT_EQ(Draw(1200), mid);
  // At 1200 the base still matters. The first picture at 1600 is taken without it, so putting it
  // back must change nothing there, and removing the paint must then leave bare grey.
  car->car_dobj_layer0 = nullptr;
  EXPECT_NE(Draw(1200), mid);
  const std::vector<uint32_t> farNoBase = Draw(1600);
  car->car_dobj_layer0 = base;
  EXPECT_EQ(Draw(1600), farNoBase);
  EXPECT_NE(farNoBase, Blank());
  car->car_dobj_layer_color = nullptr;
  EXPECT_EQ(Draw(1600), Blank());
}

TEST_F(CarDrawing, FlamesAtFullTurboAreScaled2To25AndNeedTheFramesExhaustPoints) {
  car->turboVel = CarData::turboMaxVel;
  EXPECT_DOUBLE_EQ(car->FlameScale(0), 2);
  EXPECT_DOUBLE_EQ(car->FlameScale(0.4999), 2.4999);
  // The player's values fit 0.1 + 1.9 x the turbo share + the argument: half turbo gives 0.1 +
  // 0.95 = 1.05, and no turbo with 0.2 gives 0.3. The AI car's fits 1 + the argument.
  car->turboVel = CarData::turboMaxVel / 2;
  EXPECT_DOUBLE_EQ(car->FlameScale(0), 1.05);
  car->turboVel = 0;
  EXPECT_DOUBLE_EQ(car->FlameScale(0.2), 0.3);
  GameObj* ai = GameObjects::AddObj(0, 0, car->zpos);
  ASSERT_NE(ai, nullptr);
  EXPECT_DOUBLE_EQ(ai->FlameScale(0.25), 1.25);

  car->frame = 27;
  car->xx = 0;
  car->xvel = 0;
  // Turbo is still 0 from above, so this is the picture without flames that both later draws are
  // held against.
  const std::vector<uint32_t> plain = Draw(130);
  car->turboVel = CarData::turboMaxVel;
  EXPECT_NE(Draw(130), plain);
  // A car frame past the marker clip's frames draws no flames.
  car->exhaust_markers.resize(20);
  // Turbo is still full, but frame 27 has no entry in a list of 20.
  EXPECT_EQ(Draw(130), plain);
}

TEST_F(CarDrawing, OffTheRoadACarShakesOnlyWhileMoving) {
  car->xpos = Width() + 50;
  car->zvel = 0;
  Utils::SeedRandom(4);
  const std::vector<uint32_t> still = Draw(300);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Draw(300), still);
  car->zvel = 10;
  bool moved = false;
  // Several tries, because a random shake may happen to give the same picture as standing still.
  for (int k = 0; k < 10 && !moved; ++k) moved = Draw(300) != still;
  EXPECT_TRUE(moved);
  car->visible = false;
  EXPECT_EQ(Draw(300), Blank());
}
