/*
 * Keeps cars apart, counts the player's overtakes, and tests a car's movement over one tick
 * against hittable objects and billboards. Car contact works in passes: gather the cars, sum the
 * pushes of close pairs, move the cars, then walk the recorded pairs for speed changes, reactions
 * and turning forces. The object test shares one list of candidate slots between the cars of a
 * tick and rebuilds it when the tick or the pool's take count changes. The object and billboard
 * tests compare old and new positions, so a car must have been moved before they run.
 */
#include "career/CarCollision.h"

#include <cmath>
#include <cstddef>

#include "career/GameVars.h"
#include "career/Stats.h"
#include "frame/Utils.h"
#include "frame/Vars.h"
#include "items/SimpleCollision.h"
#include "objects/GameObj.h"
#include "pages/Achievements.h"
#include "platform/base/DebugLog.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/BillboardDef.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "road/RoadObj.h"
#include "sound/Audio.h"

namespace torvane {

std::vector<CarCollisionPair> CarCollision::pairList;
std::vector<CarCollisionPair> CarCollision::collisionsThisFrame;
double CarCollision::XtoZ = 20;
double CarCollision::ZtoX = 1.0 / 20;
int32_t CarCollision::sfxtimer = 0;
std::vector<GameObj*> CarCollision::cars;
std::vector<int32_t> CarCollision::hitCandidates;
uint64_t CarCollision::candidatesTakeCount = 0;
int32_t CarCollision::candidatesTick = -1;

namespace {

constexpr double kDriveBySpeed = 10;     // the player hears a billboard above this zvel
constexpr int32_t kBillboardReach = 20;  // segments behind and ahead of the car examined
constexpr double kNudge = 0.2;           // speed the car in front gains and the one behind loses
constexpr int32_t kImpactGap = 20;       // ticks between impact sounds
constexpr const char* kImpactSounds[] = {"car_impact_0", "car_impact_1", "car_impact_2", "car_impact_3",
                                         "car_impact_4"};

// Strict comparison: boxes that only share an edge, such as 0..10 and 10..20, give a width of 0
// and do not overlap.
bool Overlap(const plat::Rect& a, const plat::Rect& b) {
  const double w = std::fmin(a.x + a.w, b.x + b.w) - std::fmax(a.x, b.x);
  const double h = std::fmin(a.y + a.h, b.y + b.h) - std::fmax(a.y, b.y);
  return w > 0 && h > 0;
}

// Only the first collision box counts, shifted sideways by xpos and not scaled. On false the
// caller's box is left as it was.
bool CarBox(const GameObj& car, plat::Rect& box) {
  if (car.collisionData.empty()) return false;
  box = car.collisionData.front().rect;
  box.x += car.xpos;
  return true;
}

bool Hittable(const GameObj& go) { return go.active && go.is3DObject && go.colFlag_canHitPlayer; }

}  // namespace

void CarCollision::CarCarCollision() {
  if (sfxtimer > 0) --sfxtimer;
  // This list and the object test's sized for the whole pool in the race's
  // first tick.
  if (cars.capacity() < GameObjects::objs.size()) cars.reserve(GameObjects::objs.size());
  if (hitCandidates.capacity() < GameObjects::objs.size()) hitCandidates.reserve(GameObjects::objs.size());
  cars.clear();
  for (GameObj& go : GameObjects::objs) {
    if (!go.active || !go.is3DObject || !(go.colFlag_isPlayer || go.isRacer)) continue;
    go.collisionDX = 0;
    go.collisionDZ = 0;
    cars.push_back(&go);
  }
  // Room for every pair of this field, so the lists never grow mid-race.
  const size_t most = cars.size() * (cars.size() > 0 ? cars.size() - 1 : 0) / 2;
  // A field of 41 cars needs room for 41 * 40 / 2 = 820 pairs.
  if (pairList.capacity() < most) pairList.reserve(most);
  if (collisionsThisFrame.capacity() < cars.size()) collisionsThisFrame.reserve(cars.size());
  const double zoffset = Vars::GetVarAsNumber("col_zoffset");
  const double maxd = Vars::GetVarAsNumber("col_maxd");
  const double xtoz = Vars::GetVarAsNumber("col_xtoz");
  const double outer = Vars::GetVarAsNumber("col_outerzdist");
  collisionsThisFrame.clear();
  pairList.clear();
  static bool reported = false;
  // The negated comparisons also catch NaN. Both lists are already empty here, so a bad setting
  // leaves no pairs from the tick before, and the message is written once until the settings are
  // good again.
  if (!(maxd > 0) || !(xtoz > 0) || !std::isfinite(maxd) || !std::isfinite(xtoz)) {
    if (!reported)
      plat::DebugLog::Write("CarCarCollision: col_maxd and col_xtoz must be above 0; no contact");
    reported = true;
    return;
  }
  reported = false;
  XtoZ = xtoz;
  ZtoX = 1 / xtoz;

  for (size_t i = 0; i < cars.size(); ++i) {
    GameObj& a = *cars[i];
    a.SetLapZpos();
    for (size_t j = i + 1; j < cars.size(); ++j) {
      GameObj& b = *cars[j];
      b.CalculateRelativeZpos(a);
      // The cheap depth gate first.
      if (!(std::fabs(b.relativeZpos - a.lapZpos) < outer)) continue;
      const double dx = b.xpos - a.xpos;
      // Depth is turned into sideways units so both axes can share one distance: with XtoZ at 20,
      // a gap of 2 segments counts as 40.
      const double dz = (b.relativeZpos - (a.lapZpos + zoffset)) * XtoZ;
      const double d = std::sqrt(dx * dx + dz * dz);
      if (!(d < maxd)) continue;
      // The push fades from full at the same centre to nothing at maxd. With maxd 100, dx 50 and
      // dz 0, f is 0.5 and each car moves 25, which opens the gap to 100.
      const double f = 1 - d / maxd;
      // Pushes are only summed here; moving a car now would change the distances measured for its
      // remaining pairs.
      a.collisionDX -= dx * f;
      b.collisionDX += dx * f;
      a.collisionDZ -= dz * f * ZtoX;
      b.collisionDZ += dz * f * ZtoX;
      AddPair(a, b);
    }
  }
  for (GameObj* car : cars) {
    car->xpos += car->collisionDX;
    car->zpos += car->collisionDZ;
  }

  // Walks the pairs after the move, so who is in front is judged by the new positions. Handlers
  // run inside this loop and must not add pairs, as that would invalidate the iteration.
  for (const CarCollisionPair& pair : pairList) {
    GameObj& a = *pair.go0;
    GameObj& b = *pair.go1;
    b.CalculateRelativeZpos(a);
    a.SetLapZpos();
    const double g = b.relativeZpos - a.lapZpos;
    const double nudge = g > 0 ? kNudge : g < 0 ? -kNudge : 0;
    a.zvel -= nudge;
    b.zvel += nudge;
    // Copies: a handler may change the slot's function.
    if (const GameObj::HitAction hit = a.onHitFunction) hit(b);
    if (const GameObj::HitAction hit = b.onHitFunction) hit(a);
    // Two AI cars are done after the nudge and their handlers; the rest concerns the player alone.
    if (!a.colFlag_isPlayer && !b.colFlag_isPlayer) continue;
    Achievements::testFunctions.hit_another_car = true;
    // The timer drops by one per call of this method, so after a sound the next can come 20 calls
    // later at the earliest.
    if (sfxtimer == 0) {
      Audio::OneShot(kImpactSounds[Utils::RandBetweenInt(0, 4)]);
      sfxtimer = kImpactGap;
    }
    if (a.colFlag_isPlayer) {
      b.touchedPlayer = true;
      a.PlayerHitCar(b);
    }
    if (b.colFlag_isPlayer) {
      a.touchedPlayer = true;
      b.PlayerHitCar(a);
    }
  }
  ResolveRotationalForces();
}

// The results are dropped: the lookups are made only for their effect inside Audio.
void CarCollision::PrepareSounds() {
  for (const char* name : kImpactSounds) Audio::GetSoundDefByName(name);
}

// Records the contact once, however often it is reported. A pair with the player also goes on the
// second list, which the turning pass reads.
void CarCollision::AddPair(GameObj& a, GameObj& b) {
  for (const CarCollisionPair& p : pairList) {
    if (p.IsLike(&a, &b)) return;
  }
  pairList.push_back({&a, &b});
  if (a.colFlag_isPlayer || b.colFlag_isPlayer) collisionsThisFrame.push_back({&a, &b});
}

void CarCollision::ResolveRotationalForces() {
  for (const CarCollisionPair& pair : collisionsThisFrame) {
    GameObj& a = *pair.go0;
    GameObj& b = *pair.go1;
    b.CalculateRelativeZpos(a);
    a.SetLapZpos();
    const double ox = (b.xpos - a.xpos) * 0.5;
    const double oz = (b.relativeZpos * XtoZ - a.lapZpos * XtoZ) * 0.5;
    double s = 0;
    // Only contact that is more sideways than lengthwise turns the cars; otherwise both get a
    // force of 0. With the other car 30 to the right and 10 ahead, s is -1 for the first car and 1
    // for the second.
    if (std::fabs(ox) > std::fabs(oz)) {
      const bool right = ox > 0;
      s = oz > 0 ? (right ? -1 : 1) : (right ? 1 : -1);
    }
    a.AddPlayerCollideForce(s, &b);
    b.AddPlayerCollideForce(-s, &a);
  }
}

// Compares positions that are not wrapped to the lap, so a full lap's lead can be told from a
// pass: with a lap of 1000, a player at 2500 has lapped a car at 1400. The flags are not cleared
// here, so each car counts once for each.
void CarCollision::PlayerOvertakeCollision() {
  GameObj* player = Game::goPlayer;
  if (!player) return;
  const double p = player->zpos;
  const double lap = Game::road ? Game::road->GetLapLength() : 0;
  for (GameObj& c : GameObjects::objs) {
    if (!c.active || &c == player || c.name != "airacer") continue;
    if (p > c.zpos && !c.beenOvertaken) {
      c.beenOvertaken = true;
      Stats::Add("Total Cars Overtaken", 1);
      player->OnOvertakenCar(c);
    }
    if (p > c.zpos + lap && !c.beenLapped) {
      c.beenLapped = true;
      Stats::Add("Total Cars Lapped", 1);
      player->OnLappedCar(c);
    }
  }
}

// Marks the cars already behind the player as overtaken, so they are not counted as fresh passes.
// Flags already set stay set.
void CarCollision::ResetPlayerOvertakeCollision() {
  Achievements::testFunctions.numNitroOvertakes = 0;
  const GameObj* player = Game::goPlayer;
  if (!player) return;
  for (GameObj& c : GameObjects::objs) {
    if (c.active && &c != player && c.name == "airacer" && c.zpos < player->zpos) c.beenOvertaken = true;
  }
}

// The list holds slots in pool order, which the object test relies on to resume after a given
// slot.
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

// Returns false on every path; a hit is made known only through the object's onHitFunction. Cars
// that did not move forward are not tested.
bool CarCollision::CarObjectCollision(GameObj& car) {
  if (Game::levelState != Game::levelState_Play && Game::levelState != Game::levelState_LevelStart)
    return false;
  plat::Rect carBox;
  const bool hasBox = CarBox(car, carBox);
  car.SetLapZpos();
  if (!hasBox || !(car.zpos > car.oldzpos)) return false;
  const int32_t lap = Game::road ? Game::road->GetLapLength() : 0;
  if (lap <= 0) return false;
  // With a lap of 1000, a car going from 995 to 3 gets from = -5, so an object at a relative
  // position of -2 is within the stretch.
  double from = car.lapOldZpos;
  // Mend: the tick that wraps past the lap's end also covers the stretch
  // before the seam, so nothing standing there is skipped.
  if (from > car.lapZpos) from -= lap;

  RefreshHitCandidates(false);
  size_t k = 0;
  while (k < hitCandidates.size()) {
    const int32_t slot = hitCandidates[k++];
    GameObj& go = GameObjects::objs[static_cast<size_t>(slot)];
    // Checked again because a reaction earlier in the tick may have switched the object off since
    // the list was built.
    if (!Hittable(go)) continue;
    // The object's relativeZpos against the car (CalculateRelativeZpos),
    // with the car's lap position worked out once.
    go.relativeZpos = GameObj::RelativeLapPosition(GameObj::LapPosition(go.zpos, lap), car.lapZpos, lap);
    // Open at the start and closed at the end, so an object on the border of two ticks is met in
    // one of them only.
    if (!(from < go.relativeZpos && go.relativeZpos <= car.lapZpos)) continue;
    for (size_t b = 0; b < go.collisionData.size(); ++b) {
      plat::Rect box = go.collisionData[b].GetScaledRect(go.scale);
      box.x += go.xpos;
      // Each overlapping box triggers the reaction again, unless an earlier one cleared the
      // function.
      if (!Overlap(box, carBox) || !go.onHitFunction) continue;
      // A copy: a reaction may clear its own slot.
      const GameObj::HitAction react = go.onHitFunction;
      react(car);
      if (candidatesTakeCount != GameObjects::takeCount) {
        // The handler handed out objects: go on after this slot as the
        // pool's walk would, reaching new objects in later slots.
        RefreshHitCandidates(true);
        // If slot 12 reacted and the new list is 3, 12, 15, the walk goes on at 15.
        k = 0;
        while (k < hitCandidates.size() && hitCandidates[k] <= slot) ++k;
      }
    }
  }
  return false;
}

// Returns the first box hit, owned by the billboard's definition, or null. Returning at once also
// skips the pass sounds of billboards later in the walk.
const SimpleCollision* CarCollision::CarBillboardCollision(GameObj& car) {
  if (!Game::road) return nullptr;
  plat::Rect carBox;
  const bool hasBox = CarBox(car, carBox);
  // A car at 100.7 has segments 80 to 119 examined. The reach must cover a tick's travel, or a
  // passed billboard would be missed.
  const int64_t first = static_cast<int64_t>(std::trunc(car.zpos - kBillboardReach));
  const int64_t end = static_cast<int64_t>(std::trunc(car.zpos + kBillboardReach));
  for (int64_t i = first; i < end; ++i) {
    for (const RoadObj& placed : Game::road->GetRoadObjects(static_cast<double>(i))) {
      // True only in the tick that carries the car over the billboard: from 99.2 to 100.7 passes
      // one at 100, and the next tick starts beyond it.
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
