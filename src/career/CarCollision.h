#pragma once
// Collisions between the racing cars and the counting of the player's
// overtakes, once a tick of play. Today all three do nothing: cars pass
// through each other and no overtake is counted.
namespace torvane {

class CarCollision {
 public:
  static void CarCarCollision();
  static void PlayerOvertakeCollision();
  // At race start: the computer-driven cars already behind the player count
  // as overtaken.
  static void ResetPlayerOvertakeCollision();
};

}  // namespace torvane
