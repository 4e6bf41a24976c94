#pragma once
// Collisions of the racing cars: between the cars and the counting of the
// player's overtakes, once a tick of play (today neither does anything:
// cars pass through each other and no overtake is counted), and each car's
// own tests against the road objects and billboards it passed this tick.
//
// The car box is the car's first collision box moved sideways by its xpos;
// no box is moved by a height. Boxes overlap only when their intersection
// has positive width and height. The per-car tests allocate nothing.
#include <cstdint>
#include <vector>

namespace torvane {

class GameObj;
class SimpleCollision;

class CarCollision {
 public:
  static void CarCarCollision();
  static void PlayerOvertakeCollision();
  // At race start: the computer-driven cars already behind the player count
  // as overtaken.
  static void ResetPlayerOvertakeCollision();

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
  static std::vector<int32_t> hitCandidates;
  static uint64_t candidatesTakeCount;
  static int32_t candidatesTick;
  static void RefreshHitCandidates(bool force);
};

}  // namespace torvane
