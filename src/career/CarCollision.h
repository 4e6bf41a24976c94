#pragma once
// Collisions of the racing cars: between the cars and the counting of the
// player's overtakes, once a tick of play, and each car's own tests against
// the road objects and billboards it passed this tick.
//
// The car box is the car's first collision box moved sideways by its xpos;
// no box is moved by a height. Boxes overlap only when their intersection
// has positive width and height. After a race's first tick nothing here
// allocates: the lists are emptied and refilled in place.
#include <cstdint>
#include <vector>

namespace torvane {

class GameObj;
class SimpleCollision;

// Two cars in contact, in the order they were found.
struct CarCollisionPair {
  GameObj* go0 = nullptr;
  GameObj* go1 = nullptr;
  bool IsLike(const GameObj* a, const GameObj* b) const {
    return (go0 == a && go1 == b) || (go0 == b && go1 == a);
  }
};

class CarCollision {
 public:
  static std::vector<CarCollisionPair> pairList;             // this tick's contacts
  static std::vector<CarCollisionPair> collisionsThisFrame;  // those holding the player
  static double XtoZ;                                        // a depth gap counts this many road units across
  static double ZtoX;                                        // 1 / XtoZ
  static int32_t sfxtimer;  // ticks until an impact sound may play; kept from race to race

  // The contact step: the active 3D racers (player and AI cars) closer than
  // "col_maxd" (depth gaps times "col_xtoz", tested only within
  // "col_outerzdist") are pushed apart, all pushes summed before any car
  // moves; then for each pair the speed nudge (0.2), both hit handlers and,
  // with the player in it, the impact sound (at most every 20 ticks), the
  // touched mark, the slow-down and the side forces that spin cars.
  // Tuning values read every tick; a col_maxd or col_xtoz not above 0 makes
  // no contact.
  static void CarCarCollision();
  // Records a contact pair once per tick, either order.
  static void AddPair(GameObj& a, GameObj& b);
  // Side contacts with the player become spin forces of +-1 on both cars.
  static void ResolveRotationalForces();
  // Each AI racer whose full distance the player passes counts once as
  // overtaken, and once as lapped a lap further on.
  static void PlayerOvertakeCollision();
  // At race start: the AI racers already behind the player count as
  // overtaken; numNitroOvertakes back to 0.
  static void ResetPlayerOvertakeCollision();
  // Looks up the impact sounds ahead of the race, so no tick loads one.
  static void PrepareSounds();

  // In play and level start only: the car's lap positions refreshed, then,
  // in slot order, every active 3D object flagged colFlag_canHitPlayer whose
  // lap position (relative to the car's) the car passed this tick has its
  // onHitFunction called with the car once per box (scaled by the object's
  // scale, moved by its xpos) that overlaps the car box. In the tick in
  // which the car's lap position wraps, the stretch passed runs from
  // lapOldZpos less one lap, so objects at the seam are met. A car that
  // stands still or rolls back, or has no box, meets nothing. Always false.
  static bool CarObjectCollision(GameObj& car);
  // The billboards placed on the 40 segments from 20 behind the car that it
  // passed this tick (full distances): each drive-by sound plays once when
  // the car is the player going faster than 10; the first definition box
  // (scaled by the definition's origScale, moved by the placement's x) that
  // overlaps the car box ends the test and is returned. None otherwise.
  static const SimpleCollision* CarBillboardCollision(GameObj& car);

 private:
  // Slots that may be hittable, in slot order, rebuilt when the pool has
  // handed out objects since or the tick has changed; each entry is checked
  // again when reached.
  static std::vector<GameObj*> cars;  // this tick's racers in pool order
  static std::vector<int32_t> hitCandidates;
  static uint64_t candidatesTakeCount;
  static int32_t candidatesTick;
  static void RefreshHitCandidates(bool force);
};

}  // namespace torvane
