#pragma once
// What the track tests share: the real documents loaded once (object data
// registry, road definitions, track list), the career calendar's days as the
// tracks must serve them, and measurements of a built road (minimap outline,
// running slope).
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "items/PhysObjs.h"
#include "road/Level.h"
#include "road/Road.h"

namespace tracks {
using namespace ::torvane;

// Event kinds of the career days.
enum class Kind { race, champ, overtake, hitter, gates, grudge };

// One day of the built career calendar, as far as the track it races on is
// concerned.
struct Day {
  int32_t day;
  Kind kind;
  int32_t track;
  int32_t laps;
  int32_t cars;     // race kinds and overtake; 0 otherwise
  int32_t seconds;  // time limit (grudge: the pass time); 0 for races
  int32_t count;    // hitter targets or gates; 0 otherwise
  int32_t gold;     // hitter / gates: objects or gates for gold
  bool sine;        // hitter targets in the "sine2" arrangement
};

const std::vector<Day>& CareerDays();
// The largest lap count any career day races on the track (0 for none).
int32_t MaxLaps(int32_t track);
bool IsHitterTrack(int32_t track);

// Loads the object data's registry and definitions, the road definitions and
// the track list from the embedded documents, once per test binary.
void LoadDocuments();
const PhysObjs& Definitions();
// The `level` element of a track in the parsed track document.
pugi::xml_node LevelNode(int32_t track);

constexpr int32_t numCareerTracks = 13;
const char* const trackConstants[numCareerTracks] = {
    "level_BOWL_QUAD1",  "level_BOWL_QUAD2",  "level_BOWL_TRI",    "level_BOWL_LONG_SIDES_OVAL",
    "level_TRACK_ROAD1", "level_TRACK_ROAD2", "level_TRACK_ROAD3", "level_TRACK_ROAD4",
    "level_TRACK_ROAD5", "level_TRACK_ROAD6", "level_TRACK_ROAD7", "level_TRACK_ROAD8",
    "level_TRACK_ROAD9"};

// Distance (segments) a car of the first upgrade level covers from a standing
// start in the given seconds: top speed 6, a hundredth of the gap gained per tick.
double StandingStartDistance(int32_t seconds);

// The minimap outline of a built road's first lap, walked as the race start
// walks it: a point every 20 segments, 0.03 pixels per segment, the heading
// turned by each segment's bend.
struct Outline {
  std::vector<double> x, y;   // the points
  double endX = 0, endY = 0;  // where the walk ends after the last segment
  double turned = 0;          // total heading change (radians)
  double width = 0, height = 0;
  // Pairs of outline steps that cross each other (not counting neighbours).
  int32_t Crossings() const;
};
Outline MinimapOutline(const Road& road);

// A road built for the track's largest career lap count (at least 1).
struct BuiltTrack {
  Level* level = nullptr;
  Road road;
  int32_t laps = 0;
  int32_t lapLength = 0;
};
BuiltTrack Build(int32_t track, int32_t laps = 0);

// The start line's distance within the lap, -1 when the track has none.
double StartLineZ(const Level& level);

}  // namespace tracks
