#pragma once
// What a race start would otherwise make in its own tick, made ahead one
// piece a tick while no race runs: the effect clips and the race's sounds
// (once a run), then, for the day the calendar starts by itself
// (day 1 of a new career, started in the tick that makes the calendar),
// that track's sky frame and its textures' copies, one texture a tick. The
// race start takes up what is ready and makes only what is missing.
//
// Nothing is made while the loading page builds, nor in a tick that made a
// page; once everything is made a step does nothing and allocates nothing.
#include <cstddef>

#include "road/TexturesDrawn.h"

namespace torvane {

class LevelBase;

class RaceAhead {
 public:
  // One piece of work, if any is left (the main loop, every tick).
  static void Step();
  // Nothing made ahead yet (start-up: a new display-object registry).
  static void Reset();

 private:
  // What was made for a track is left to whoever holds it now.
  static void ForgetTrack();

  static bool clipsMade, soundsMade;
  static const LevelBase* track;  // the track made ahead for; none
  static TexturesDrawn drawn;     // what its road may draw
  static bool skyTaken, copiesMade;
  static size_t pageChanges;  // page changes seen by the last step
};

}  // namespace torvane
