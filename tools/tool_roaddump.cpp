// Dumps the built road of a track as CSV, one row per segment, or checks
// every track built for the most laps its career days race.
//
//   roaddump TRACK [LAPS]      CSV of every segment (LAPS: the career's most)
//   roaddump --summary         one line per track: width, verges, billboards,
//                              start line, minimap closure, and a verdict
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "career/LevelItemInfos.h"
#include "frame/EmbeddedDocument.h"
#include "items/ObjectParameters.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "support/TrackDocuments.h"

using namespace torvane;

namespace {

// The tools:: prefix is needed: a bare call here would find this function itself and recurse
// without end.
void LoadTrackDocuments() {
  tools::LoadTrackDocuments();
  LevelItemInfos::ResetEverything();
}

struct CareerUse {
  int32_t laps = 0;     // the most laps any day races on the track
  bool hitter = false;  // a hitter day places targets across the width
};

// From the career calendar; the track's own racing parameters give the laps
// where the calendar names none.
CareerUse UseOf(int32_t track) {
  CareerUse use;
  // The track's own laps are a floor that the matching days can only raise: own laps 3 with days
  // of 2 stays 3, and a day of 5 makes it 5.
  if (const Level* level = Levels::GetLevel(track)) use.laps = level->laps;
  for (const auto& group : LevelItemInfos::list) {
    for (const auto& day : group->days) {
      if (day->levelIndex != track) continue;
      use.laps = std::max(use.laps, day->numLaps);
      use.hitter = use.hitter || day->eventType == LevelItemInfoType::type_MyRoadBlockS;
    }
  }
  return use;
}

std::string EdgeName(int32_t index) {
  const RoadEdgeDef* e = RoadData::GetEdgeDefByIndex(index);
  if (e) return e->name;
  // An index without a definition keeps its number in the output, so 42 prints as "?42".
  std::string unknown = "?";
  unknown += std::to_string(index);
  return unknown;
}

// Takes the z of the first start object in layout order, or -1 when there is none, which Summarise
// reports as a start-line fault. The layout is dereferenced unchecked, so call this only after
// Build has succeeded for the track.
double StartLine(const Level& level) {
  for (const EdObj& o : level.roadLayout->GetObjects()) {
    if (o.typeName == "obj_checkpoint_start") return o.z;
  }
  return -1;
}

// True only for a lap length above zero. Dump relies on that, since it divides every segment index
// by the lap length.
bool Build(int32_t track, int32_t laps, Road& road) {
  Level* level = Levels::GetLevel(track);
  if (!level || !level->roadLayout) return false;
  road.CreateRoadFromBlocks(*level->roadLayout, laps);
  return road.GetLapLength() > 0;
}

void Dump(const Road& road) {
  std::printf(
      "segment,lap,lapz,curve,changeY,slope,height,width,surface,edgeL,edgeR,wallL,wallR,solid,billboards\n");
  double slope = 0;
  const int32_t L = road.GetLapLength();
  for (size_t i = 0; i < road.roadSegs.size(); ++i) {
    const RoadSeg& s = road.roadSegs[i];
    // A running sum over the whole road, not reset at a lap boundary, and already including this
    // segment's own change.
    slope += s.changeY;
    const RoadSurfaceDef* surface = RoadData::GetRoadSurfaceDefByIndex(s.surfaceIndex);
    // Laps and lap positions count from 0: with a lap of 500, segment 1203 is lap 2, lapz 203. An
    // edge or wall name stays blank when its colour or height is zero, whatever its index says.
    std::printf("%zu,%zu,%zu,%.4g,%.5g,%.5g,%.5g,%.6g,%s,%s,%s,%s,%s,%d,%zu\n", i, i / L, i % L,
                s.changeX / RoadData::globalCurve, s.changeY, slope, s.absY, s.width,
                surface ? surface->name.c_str() : "?", s.colL ? EdgeName(s.edgeIndexL).c_str() : "",
                s.colR ? EdgeName(s.edgeIndexR).c_str() : "",
                s.wallHeightL ? EdgeName(s.wallIndexL).c_str() : "",
                s.wallHeightR ? EdgeName(s.wallIndexR).c_str() : "", s.solidedge, s.objs.size());
  }
}

// One line about a built track; false when it is not a closed, drivable road.
bool Summarise(int32_t track, const Road& road, const CareerUse& use) {
  const Level& level = *Levels::GetLevel(track);
  const int32_t L = road.GetLapLength();
  double lo = 1e9, hi = 0, sharpest = 0;
  size_t most = 0;
  int64_t bare = 0;
  for (const RoadSeg& s : road.roadSegs) {
    lo = std::min(lo, s.width);
    hi = std::max(hi, s.width);
    sharpest = std::max(sharpest, std::abs(s.changeX) / RoadData::globalCurve);
    most = std::max(most, s.objs.size());
    // Adds one per segment, even when both sides are bare.
    bare += s.colL == 0 || s.colR == 0;
  }
  // The minimap walk: 0.03 pixels a segment, the heading turned by each bend.
  double x = 0, y = 0, heading = -M_PI / 2, turned = 0;
  // Walks a single lap, since the outline has to close after each one. A full turn needs the lap's
  // bends to sum to about 430.4 either way (2 pi / 0.0145999).
  for (int32_t i = 0; i < L; ++i) {
    x += 0.03 * std::cos(heading);
    y += 0.03 * std::sin(heading);
    heading += road.GetRoadChangeX(i) * 0.0145999;
    turned += road.GetRoadChangeX(i) * 0.0145999;
  }
  // Opposite bends cancel in the signed sum before abs, so a closed lap comes to 1 turn in either
  // direction. The gap is the distance from the walk's end back to its origin, in minimap pixels.
  const double gap = std::hypot(x, y), turns = std::abs(turned) / (2 * M_PI);
  const double start = StartLine(level);
  std::string faults;
  if (lo < 600) faults += " narrow";
  if (use.hitter && hi > 1000) faults += " too-wide-for-hitter";
  if (bare > 0) faults += " bare-verges";
  if (most > 15) faults += " crowded";
  if (sharpest > 5) faults += " sharp-bend";
  // Catches the -1 of a missing start object, a position past the first lap, and one that is not a
  // whole segment.
  if (start < 0 || start >= L || start != std::floor(start)) faults += " start-line";
  // Both tests are needed, as a lap can turn fully and still end away from its start. The limits
  // allow about 1.1 degrees of heading and 2 pixels, or some 67 segments of walk.
  if (std::abs(turns - 1) > 0.003 || gap > 2) faults += " open-outline";
  std::printf(
      "%2d %-16s laps %2d  lap %6d  segments %7zu  width %4.0f-%4.0f%s  curve<=%.2f  billboards<=%2zu  "
      "start %5.0f  turn %.4f gap %.2fpx  %s\n",
      track, level.displayName.c_str(), road.GetNumLaps(), L, road.roadSegs.size(), lo, hi,
      use.hitter ? " (hitter)" : "", sharpest, most, start, turns, gap,
      faults.empty() ? "ok" : ("FAULT:" + faults).c_str());
  return faults.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: roaddump TRACK [LAPS] | roaddump --summary\n");
    return 2;
  }
  try {
    LoadTrackDocuments();
  } catch (const DocumentError& e) {
    std::fprintf(stderr, "roaddump: %s\n", e.what());
    return 1;
  }
  const int32_t numTracks = static_cast<int32_t>(Levels::list.size());
  if (LevelItemInfos::list.empty())
    std::fprintf(stderr, "roaddump: the career calendar is empty; laps from the tracks\n");
  if (std::string(argv[1]) == "--summary") {
    bool ok = true;
    for (int32_t t = 0; t < numTracks; ++t) {
      const CareerUse use = UseOf(t);
      Road road;
      // At least one lap is built, even when neither the track nor the calendar gives a count.
      if (!Build(t, std::max(1, use.laps), road)) {
        std::printf("%2d no road\n", t);
        ok = false;
        continue;
      }
      // Summarise stands left of && so that it still runs, and prints its line, after an earlier
      // track has failed.
      ok = Summarise(t, road, use) && ok;
    }
    return ok ? 0 : 1;
  }
  char* end = nullptr;
  const long track = std::strtol(argv[1], &end, 10);
  // Any character left after the number rejects the argument, so "3x" is not taken as track 3.
  if (*end != '\0' || track < 0 || track >= numTracks) {
    std::fprintf(stderr, "roaddump: no track %s (0 to %d)\n", argv[1], numTracks - 1);
    return 2;
  }
  const CareerUse use = UseOf(static_cast<int32_t>(track));
  int32_t laps = std::max(1, use.laps);
  if (argc > 2) {
    // A given count replaces the career's, up or down, and reuses end for the same whole-argument
    // check.
    const long n = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || n < 1 || n > 100) {
      std::fprintf(stderr, "roaddump: laps must be 1 to 100\n");
      return 2;
    }
    laps = static_cast<int32_t>(n);
  }
  Road road;
  if (!Build(static_cast<int32_t>(track), laps, road)) {
    std::fprintf(stderr, "roaddump: track %ld has no road\n", track);
    return 1;
  }
  Dump(road);
  return 0;
}
