#pragma once
// What a race start would otherwise make in its own tick the first time:
// the effect clips and the race's sounds, made ahead once a run, one piece
// a tick while no race runs, after the loading page's builds and never in
// a tick that made a page. Once made, a step does nothing and allocates
// nothing.
#include <cstddef>

namespace torvane {

class RaceAhead {
 public:
  // One piece of work, if any is left (the main loop, every tick).
  static void Step();
  // Nothing made ahead yet (start-up: a new display-object registry).
  static void Reset();

 private:
  static bool clipsMade, soundsMade;
  static size_t pageChanges;  // page changes seen by the last step
};

}  // namespace torvane
