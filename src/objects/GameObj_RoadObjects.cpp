// GameObj: what the road-object kinds share (the common set-up, the box
// copies, hit statistics and sounds, the mirrored road-view draw), the plain
// decoration and the small obstacle. A hit allocates nothing.
#include <string_view>

#include "career/Stats.h"
#include "frame/Utils.h"
#include "items/PhysObj.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "road/Road.h"
#include "road/RoadDrawSeg.h"
#include "road/RoadObj.h"
#include "road/RoadRender.h"
#include "sound/Audio.h"

namespace torvane {

void GameObj::InitRoadObject() {
  is3DObject = true;
  useLapForRender = true;
  const double halfWidth = Game::road ? Game::road->GetRoadWidth(zpos) : 0;
  xpos = halfWidth * xpos / 1000;
}

void GameObj::InitRoadObject_Generic() {
  is3DObject = true;
  useLapForRender = true;
}

void GameObj::GetSimpleCollisionDataFromPhysObj() {
  // Kept storage: a slot that held boxes before takes new ones without
  // allocating.
  collisionData.clear();
  if (!physobj) return;
  for (const SimpleCollision& box : physobj->simpleCollisions) collisionData.push_back(box.Clone());
}

void GameObj::DoHitStats() {
  Stats::Add("Total Objects Hit", 1);
  if (!hitPlayerStatName.empty()) Stats::Add(hitPlayerStatName, 1);
}

std::string_view GameObj::DoHitSound() {
  if (hitPlayerSound.empty()) return {};
  const std::string_view list = hitPlayerSound;
  int32_t count = 1;
  for (char c : list) count += c == ',';
  int32_t pick = Utils::RandBetweenInt(0, count - 1);
  size_t begin = 0;
  for (; pick > 0; --pick) begin = list.find(',', begin) + 1;
  const size_t end = list.find(',', begin);
  const std::string_view name = list.substr(begin, end == std::string_view::npos ? end : end - begin);
  Audio::OneShot(name);
  return name;
}

void GameObj::Render3DObject(RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr) {
  if (!visible || !rr.bd) return;
  rr.RenderBlockColorTransform(ds, ro.zpos, dobj, static_cast<int32_t>(frame), ro.xpos, ro.ypos, 0,
                               ro.scale * scale, xflip, nullptr);
}

void GameObj::InitRoadObject_SmallObstacle() {
  GetSimpleCollisionDataFromPhysObj();
  InitRoadObject();
  colFlag_canHitPlayer = true;
  onHitFunction = [this](GameObj& car) { HitRoadObject_SmallObstacle(car); };
  updateFunction = [this] { UpdateRoadObject_SmallObstacle(); };
}

void GameObj::HitRoadObject_SmallObstacle(GameObj& car) { car.Vehicle_HitSmallObstacle(); }

}  // namespace torvane
