#pragma once
// The autopilot of tools, tests and benchmarks (never the game): each tick,
// before the race updates, it presses the player's five touch flags of Main
// from what a player sees: the bends of the road ahead and its width, the
// car's x and speed, and the boost charge. It keeps the car on the road of
// any track, holding the line that cancels the bends' push and braking
// only where a bend ahead would carry it off; it boosts on the straights.
// It knows the event kinds: on hitter days it steers for the next target
// ahead, on gates days for the outer side of the active gate, on grudge
// days it comes alongside the opponent and shoves it from the side, and on
// every day it passes the cars ahead. It allocates nothing.
#include <cstdint>

namespace torvane {

class GameObj;
class Road;

class Autopilot {
 public:
  bool boost = true;  // spend the turbo charge on the straights
  double line = 0;    // the line held, a share of the half-width from the centre (beyond 1: off the road)
  bool eventKinds = true;  // with line 0, steer for the day's targets, gates or opponent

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
  // ahead that stands in the way (or, first, one on the car's tail that
  // would shunt it), on the side nearer the car that fits.
  static double PassingX(const GameObj& car, double x, double width);
  // The x the day's kind asks for, or none (NaN): the next target, the
  // active gate's outer side, the grudge opponent.
  static double KindX(const GameObj& car, const Road& road, double width);
  static double TargetX(const GameObj& car, int32_t lap, double width);
  static double GateX(double width);
  static double GrudgeX(const GameObj& car);
  static const GameObj* GrudgeOpponent(const GameObj& car);  // racing, or none
  static bool IsGrudgeDay();
};

}  // namespace torvane
