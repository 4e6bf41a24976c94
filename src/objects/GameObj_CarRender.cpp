// GameObj: every car in the road view, drawn in layers (body, paint
// through the car's tint, one damage overlay) with fewer layers far away,
// its frame chosen per drawn frame, and turbo flames at the exhaust points
// read once per car from the marker clip. Drawing allocates nothing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "race/Game.h"
#include "road/RoadObj.h"
#include "road/RoadRender.h"

namespace torvane {

namespace {

constexpr int32_t kStraightFrame = 27;  // steering frames 23..31, straight ahead
constexpr int32_t kFirstSteerFrame = 23, kLastSteerFrame = 31;
constexpr int32_t kSpinFrames = 23;                    // rotation frames per full turn
constexpr double kNearDepth = 1000, kMidDepth = 1500;  // three layers nearer, two, then one
constexpr double kMaxShake = 10;                       // screen units at speed 10 and more

// Halves rounded upward, as everywhere in the game.
double RoundHalfUp(double v) { return std::floor(v + 0.5); }

// The steering frame's target lean: steer from xvel, less (or, for AI cars,
// plus) the spin force's lean; xx then moves one step toward it.
void EaseSteeringFrame(GameObj& car, double leanSign) {
  const double turn = CarData::maxTurnVel != 0 ? car.xvel * 2 / CarData::maxTurnVel : 0;
  const double steer = RoundHalfUp(std::clamp(turn, -2.0, 2.0));
  const double lean =
      std::clamp(Utils::RadToDeg(car.spinForceAngle) * GameVars::spinForceToVisibleMultiplier, -2.0, 2.0);
  const double target = steer + leanSign * lean;
  if (car.xx > target) {
    car.xx = std::max(car.xx - 1, target);
  } else if (car.xx < target) {
    car.xx = std::min(car.xx + 1, target);
  }
}

// The rotation frame of a spin angle brought into 0..2pi.
double SpinFrame(double dir) {
  const double turn = 2 * std::numbers::pi;
  double a = dir;
  while (a < 0) a += turn;
  while (a > turn) a -= turn;
  return RoundHalfUp(a * kSpinFrames / turn);
}

}  // namespace

void GameObj::SetupCarFrames() {
  car_dobj_layer0 = GraphicObjects::GetDisplayObjByName("car_base");
  car_dobj_layer_color = GraphicObjects::GetDisplayObjByName("car_colour");
  car_dobj_layer_damage = GraphicObjects::GetDisplayObjByName("car_damage_level1");
  car_dobj_layer_damage1 = GraphicObjects::GetDisplayObjByName("car_damage_level2");
  car_dobj_layer_damage2 = GraphicObjects::GetDisplayObjByName("car_damage_level3");
  car_dobj_flames = GraphicObjects::GetDisplayObjByName("flames");
  scale = GameVars::scale_car1;
  exhaust_markers.clear();
  if (const std::shared_ptr<plat::Clip> markers = plat::Library::MakeClip("car_engineglow")) {
    GetCarExhaustMarkers(*markers);
  }
}

void GameObj::GetCarExhaustMarkers(plat::Clip& markers) {
  exhaust_markers.clear();
  const int frames = markers.totalFrames();
  exhaust_markers.reserve(static_cast<size_t>(std::max(frames, 0)));
  for (int f = 1; f <= frames; ++f) {
    markers.gotoAndStop(f);
    WheelMarker& m = exhaust_markers.emplace_back();
    for (const auto& child : markers.children()) m.AddPoint(child->x, child->y);
  }
}

void GameObj::Player_PreRenderCallback(RoadObj&, RoadDrawSeg&) {
  if (carUseSpinFrames) {
    frame = SpinFrame(dir);
    return;
  }
  EaseSteeringFrame(*this, -1);
  frame = std::clamp(kStraightFrame - std::trunc(xx), static_cast<double>(kFirstSteerFrame),
                     static_cast<double>(kLastSteerFrame));
}

void GameObj::AIRacer_PreRenderCallback(RoadObj&, RoadDrawSeg&) {
  if (carUseSpinFrames) {
    frame = SpinFrame(dir);
    return;
  }
  EaseSteeringFrame(*this, 1);
  const double px = Game::goPlayer ? Game::goPlayer->xpos : xpos;
  frame = kStraightFrame - std::trunc(xx) - std::clamp((px - xpos) * 0.01, -4.0, 4.0);
  frame = std::clamp(frame, static_cast<double>(kFirstSteerFrame), static_cast<double>(kLastSteerFrame));
}

void GameObj::RenderPlayer(RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr) {
  if (!visible || !rr.bd) return;
  if (road_preRenderCallback) road_preRenderCallback(ro, ds);
  double y = ro.ypos;
  if (IsOffEdge(zpos)) y += Utils::RandBetweenFloat(0, std::clamp(zvel, 0.0, kMaxShake));
  const double d = ro.zpos;
  const double s = ro.scale * scale;
  const int32_t f = Utils::ClampToInt(frame);
  auto layer = [&](const DisplayObj* dobj, const plat::ColorTransform* ct) {
    rr.RenderBlockColorTransform(ds, d, dobj, f, ro.xpos, y, 0, s, xflip, ct);
  };
  if (d < kNearDepth) {
    layer(car_dobj_layer0, nullptr);
    layer(car_dobj_layer_color, &carCT);
    if (health < 0.85) {
      layer(car_dobj_layer_damage2, nullptr);
    } else if (health < 0.9) {
      layer(car_dobj_layer_damage1, nullptr);
    } else if (health < 0.95) {
      layer(car_dobj_layer_damage, nullptr);
    }
  } else if (d < kMidDepth) {
    layer(car_dobj_layer0, nullptr);
    layer(car_dobj_layer_color, &carCT);
  } else {
    layer(car_dobj_layer_color, &carCT);
  }

  const bool flames = colFlag_isPlayer ? turboVel > 0 : racer_isTurboing;
  if (!flames || f < 0 || f >= static_cast<int32_t>(exhaust_markers.size())) return;
  const DisplayObj* flameClip = car_dobj_flames;
  if (!flameClip || flameClip->GetNumFrames() <= 0) return;
  const int32_t flameFrame = Utils::RandBetweenInt(0, flameClip->GetNumFrames() - 1);
  const WheelMarker& marker = exhaust_markers[static_cast<size_t>(f)];
  const std::vector<plat::Point>& points = xflip ? marker.points_xflip : marker.points;
  for (const plat::Point& p : points) {
    const double fs = FlameScale(Utils::RandBetweenFloat(0, 0.5));
    rr.RenderBlockColorTransform(ds, d, flameClip, flameFrame, ro.xpos, y, 0, fs, xflip, nullptr, p.x * s,
                                 p.y * s, "add");
  }
}

double GameObj::FlameScale(double random) const {
  if (!colFlag_isPlayer) return 1 + random;
  const double full = CarData::turboMaxVel > 0 ? turboVel / CarData::turboMaxVel : 1;
  return std::clamp(0.1 + 1.9 * full, 0.1, 2.0) + random;
}

}  // namespace torvane
