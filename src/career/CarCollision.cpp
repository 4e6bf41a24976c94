#include "career/CarCollision.h"

#include <cmath>
#include <cstddef>

#include "career/GameVars.h"
#include "items/SimpleCollision.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/BillboardDef.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "road/RoadObj.h"
#include "sound/Audio.h"

namespace torvane {

std::vector<int32_t> CarCollision::hitCandidates;
uint64_t CarCollision::candidatesTakeCount = 0;
int32_t CarCollision::candidatesTick = -1;

namespace {

constexpr double kDriveBySpeed = 10;     // the player hears a billboard above this zvel
constexpr int32_t kBillboardReach = 20;  // segments behind and ahead of the car examined

bool Overlap(const plat::Rect& a, const plat::Rect& b) {
  const double w = std::fmin(a.x + a.w, b.x + b.w) - std::fmax(a.x, b.x);
  const double h = std::fmin(a.y + a.h, b.y + b.h) - std::fmax(a.y, b.y);
  return w > 0 && h > 0;
}

bool CarBox(const GameObj& car, plat::Rect& box) {
  if (car.collisionData.empty()) return false;
  box = car.collisionData.front().rect;
  box.x += car.xpos;
  return true;
}

bool Hittable(const GameObj& go) { return go.active && go.is3DObject && go.colFlag_canHitPlayer; }

}  // namespace

void CarCollision::CarCarCollision() {
  // Stand-in: cars pass through each other.
}

void CarCollision::PlayerOvertakeCollision() {
  // Stand-in: no overtake is counted.
}

void CarCollision::ResetPlayerOvertakeCollision() {
  // Stand-in: nothing to reset while no overtake is counted.
}

void CarCollision::RefreshHitCandidates(bool force) {
  if (!force && candidatesTakeCount == GameObjects::takeCount && candidatesTick == GameVars::levelPlayTime)
    return;
  candidatesTakeCount = GameObjects::takeCount;
  candidatesTick = GameVars::levelPlayTime;
  if (hitCandidates.capacity() < GameObjects::objs.size()) hitCandidates.reserve(GameObjects::objs.size());
  hitCandidates.clear();
  for (const GameObj& go : GameObjects::objs) {
    if (Hittable(go)) hitCandidates.push_back(go.listIndex);
  }
}

bool CarCollision::CarObjectCollision(GameObj& car) {
  if (Game::levelState != Game::levelState_Play && Game::levelState != Game::levelState_LevelStart)
    return false;
  plat::Rect carBox;
  const bool hasBox = CarBox(car, carBox);
  car.SetLapZpos();
  if (!hasBox || !(car.zpos > car.oldzpos)) return false;
  const int32_t lap = Game::road ? Game::road->GetLapLength() : 0;
  if (lap <= 0) return false;
  double from = car.lapOldZpos;
  // Mend: the tick that wraps past the lap's end also covers the stretch
  // before the seam, so nothing standing there is skipped.
  if (from > car.lapZpos) from -= lap;

  RefreshHitCandidates(false);
  size_t k = 0;
  while (k < hitCandidates.size()) {
    const int32_t slot = hitCandidates[k++];
    GameObj& go = GameObjects::objs[static_cast<size_t>(slot)];
    if (!Hittable(go)) continue;
    // The object's relativeZpos against the car (CalculateRelativeZpos),
    // with the car's lap position worked out once.
    go.relativeZpos = GameObj::RelativeLapPosition(GameObj::LapPosition(go.zpos, lap), car.lapZpos, lap);
    if (!(from < go.relativeZpos && go.relativeZpos <= car.lapZpos)) continue;
    for (size_t b = 0; b < go.collisionData.size(); ++b) {
      plat::Rect box = go.collisionData[b].GetScaledRect(go.scale);
      box.x += go.xpos;
      if (!Overlap(box, carBox) || !go.onHitFunction) continue;
      // A copy: a reaction may clear its own slot.
      const GameObj::HitAction react = go.onHitFunction;
      react(car);
      if (candidatesTakeCount != GameObjects::takeCount) {
        // The handler handed out objects: go on after this slot as the
        // pool's walk would, reaching new objects in later slots.
        RefreshHitCandidates(true);
        k = 0;
        while (k < hitCandidates.size() && hitCandidates[k] <= slot) ++k;
      }
    }
  }
  return false;
}

const SimpleCollision* CarCollision::CarBillboardCollision(GameObj& car) {
  if (!Game::road) return nullptr;
  plat::Rect carBox;
  const bool hasBox = CarBox(car, carBox);
  const int64_t first = static_cast<int64_t>(std::trunc(car.zpos - kBillboardReach));
  const int64_t end = static_cast<int64_t>(std::trunc(car.zpos + kBillboardReach));
  for (int64_t i = first; i < end; ++i) {
    for (const RoadObj& placed : Game::road->GetRoadObjects(static_cast<double>(i))) {
      if (!(car.zpos >= placed.zpos && car.oldzpos < placed.zpos)) continue;
      const BillboardDef* def = RoadData::GetBillboardByIndex(placed.type);
      if (!def) continue;
      if (car.colFlag_isPlayer && car.zvel > kDriveBySpeed && !def->goBySoundName.empty()) {
        Audio::OneShot(def->goBySoundName);
      }
      if (!hasBox) continue;
      for (const SimpleCollision& c : def->collisions) {
        plat::Rect box = c.GetScaledRect(def->origScale);
        box.x += placed.xpos;
        if (Overlap(box, carBox)) return &c;
      }
    }
  }
  return nullptr;
}

}  // namespace torvane
