#pragma once
// The autopilot of tools, tests and benchmarks (never the game): each tick,
// before the race updates, it presses the player's five touch flags of Main
// from what a player sees: the bends of the road ahead and its width, the
// car's x and speed, and the boost charge. It keeps the car on the road of
// any track, holding the line that cancels the bends' push and braking
// only where a bend ahead would carry it off; it boosts on the straights.
// It allocates nothing.
#include <cstdint>

namespace torvane {

class GameObj;
class Road;

class Autopilot {
 public:
  bool boost = true;  // spend the turbo charge on the straights
  double line = 0;    // the line held, a share of the half-width from the centre (beyond 1: off the road)

  // Sets Main::up1, down1, left1, right1 and speed1 for the next tick; all
  // released when there is no car or road.
  void Press(const GameObj* car, const Road* road);
  // Releases all five flags.
  static void ReleaseAll();

 private:
  // Steering sideways speed the car can reach at its speed (road units).
  static double SteeringStrength(const GameObj& car);
  // The bends' push over the segments covered at this speed from z.
  static double PushAt(const Road& road, double z, double speed);
  // The x to steer for: x itself, or beside the nearest car of the race
  // ahead that stands in the way, on the side nearer the car that fits.
  static double PassingX(const GameObj& car, double x, double width);
};

}  // namespace torvane
