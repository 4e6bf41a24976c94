/*
 * Loads the game's documents and career calendar once each, then answers questions about tracks
 * from them. The calendar is flattened into Day records that the lap and event queries scan. Level
 * lookups and Build go through a single Documents object, made on first use, so tests may call
 * them in any order. The geometry functions work on a road already built: one walks its first lap
 * into an outline, whose crossings can then be counted.
 */
#include "TrackWorld.h"

#include <algorithm>
#include <cmath>

#include "career/LevelItemInfos.h"
#include "frame/EmbeddedDocument.h"
#include "frame/Game_Data_Manager.h"
#include "items/ObjectParameters.h"
#include "road/Levels.h"
#include "road/RoadData.h"

using namespace torvane;

namespace tracks {

namespace {

// A calendar day as far as its track is concerned.
Day FromCalendar(const LevelItemInfoPart& d) {
  // An event type matched by no branch below stays a race with no cars.
  Day out{d.day, Kind::race, d.levelIndex, d.numLaps, 0, 0, 0, 0, false};
  const std::string& t = d.eventType;
  if (t == LevelItemInfoType::type_RACE || t == LevelItemInfoType::type_CHAMPIONSHIP_RACE) {
    out.kind = t == LevelItemInfoType::type_RACE ? Kind::race : Kind::champ;
    out.cars = d.numCars;
  } else if (t == LevelItemInfoType::type_OVERTAKE) {
    out.kind = Kind::overtake;
    out.cars = d.numCars;
    // Ticks become whole seconds at 30 per second, dropping any remainder: 1799 gives 59. The
    // grudge branch takes its time undivided.
    out.seconds = d.timeToBeat / 30;
  } else if (t == LevelItemInfoType::type_MyRoadBlockS) {
    out.kind = Kind::hitter;
    out.seconds = d.timeToBeat / 30;
    out.count = d.numMyRoadBlocks;
    out.gold = d.best_count;
    out.sine = d.MyRoadBlockPlacementMode == "sine2";
  } else if (t == LevelItemInfoType::type_GATES) {
    out.kind = Kind::gates;
    out.seconds = d.timeToBeat / 30;
    out.count = d.numGates;
    out.gold = d.best_count;
  } else if (t == LevelItemInfoType::type_GRUDGE) {
    out.kind = Kind::grudge;
    out.seconds = d.pass_time;
  }
  return out;
}

}  // namespace

const std::vector<Day>& CareerDays() {
  static const std::vector<Day> days = [] {
    // Resets the shared calendar, but only on the first call; later calls return the same vector.
    LevelItemInfos::ResetEverything();
    std::vector<Day> out;
    for (const auto& g : LevelItemInfos::list) {
      for (const auto& d : g->days) out.push_back(FromCalendar(*d));
    }
    return out;
  }();
  return days;
}

int32_t MaxLaps(int32_t track) {
  int32_t laps = 0;
  for (const Day& d : CareerDays()) {
    if (d.track == track) laps = std::max(laps, d.laps);
  }
  return laps;
}

bool IsHitterTrack(int32_t track) {
  for (const Day& d : CareerDays()) {
    if (d.track == track && d.kind == Kind::hitter) return true;
  }
  return false;
}

namespace {

struct Documents {
  pugi::xml_document objectData;
  ObjectParameters registry;
  PhysObjs definitions;

  Documents() {
    EmbeddedDocument::Parse("Game_Data_object1", objectData);
    registry.LoadObjectParams(objectData.document_element());
    // The registry is passed by address, so this object must not move or be copied; the static in
    // Docs keeps it in place.
    ObjectParameters::Install(&registry);
    RoadData::InitOnce();
    definitions.InitFromXml(objectData);
    Levels::LoadAll();
  }
};

Documents& Docs() {
  static Documents docs;
  return docs;
}

}  // namespace

void LoadDocuments() { Docs(); }

const PhysObjs& Definitions() { return Docs().definitions; }

pugi::xml_node LevelNode(int32_t track) {
  LoadDocuments();
  // A track's number is its position among the level elements. A number out of range yields an
  // empty node.
  int32_t i = 0;
  for (pugi::xml_node l : Game_Data_Manager::levelsXml.document_element().children("level")) {
    if (i++ == track) return l;
  }
  return {};
}

double StandingStartDistance(int32_t seconds) {
  double v = 0, d = 0;
  for (int32_t t = 0; t < seconds * 30; ++t) {
    // Speed is updated before distance, so the first tick already covers 0.06. One second, 30
    // ticks, covers about 25.4.
    v += 0.01 * (6 - v);
    d += v;
  }
  return d;
}

Outline MinimapOutline(const Road& road) {
  Outline o;
  double x = 0, y = 0, heading = -M_PI / 2;
  for (int32_t i = 0; i < road.GetLapLength(); ++i) {
    // The point is stored before the step, so the outline starts at (0, 0) and its points lie 0.6
    // pixels apart along the path. A segment's bend turns only the steps after it.
    if (i % 20 == 0) {
      o.x.push_back(x);
      o.y.push_back(y);
    }
    x += 0.03 * std::cos(heading);
    y += 0.03 * std::sin(heading);
    const double turn = road.GetRoadChangeX(i) * 0.0145999;
    heading += turn;
    o.turned += turn;
  }
  o.endX = x;
  o.endY = y;
  // For an empty outline minmax_element returns end iterators, which must not be dereferenced.
  if (!o.x.empty()) {
    const auto [x0, x1] = std::minmax_element(o.x.begin(), o.x.end());
    const auto [y0, y1] = std::minmax_element(o.y.begin(), o.y.end());
    o.width = *x1 - *x0;
    o.height = *y1 - *y0;
  }
  return o;
}

int32_t Outline::Crossings() const {
  std::vector<double> px = x, py = y;
  px.push_back(endX);
  py.push_back(endY);
  const int32_t n = static_cast<int32_t>(px.size());
  // The sign tells on which side of the line a-b point c lies: with a (0,0) and b (1,0), c (0,1)
  // gives 1 and (0,-1) gives -1.
  auto cross = [&](int32_t a, int32_t b, int32_t c) {
    return (py[c] - py[a]) * (px[b] - px[a]) - (py[b] - py[a]) * (px[c] - px[a]);
  };
  int32_t hits = 0;
  for (int32_t i = 0; i + 1 < n; ++i) {
    for (int32_t j = i + 2; j + 1 < n; ++j) {
      if (i < 3 && j > n - 6) continue;  // the closing seam meets the first steps
      const double d1 = cross(j, j + 1, i), d2 = cross(j, j + 1, i + 1);
      const double d3 = cross(i, i + 1, j), d4 = cross(i, i + 1, j + 1);
      // Two steps cross when each has its ends on opposite sides of the other. The small margin
      // leaves out steps that merely touch or run along one line.
      if (d1 * d2 < -1e-9 && d3 * d4 < -1e-9) ++hits;
    }
  }
  return hits;
}

BuiltTrack Build(int32_t track, int32_t laps) {
  LoadDocuments();
  BuiltTrack b;
  b.level = Levels::GetLevel(track);
  // A positive argument overrides the calendar; a track no day races still gets one lap.
  b.laps = laps > 0 ? laps : std::max(1, MaxLaps(track));
  // Without a level or layout the road stays unbuilt and lapLength 0, so callers should check that
  // first.
  if (b.level && b.level->roadLayout) {
    b.road.CreateRoadFromBlocks(*b.level->roadLayout, b.laps);
    b.lapLength = b.road.GetLapLength();
  }
  return b;
}

double StartLineZ(const Level& level) {
  if (!level.roadLayout) return -1;
  for (const EdObj& o : level.roadLayout->GetObjects()) {
    if (o.typeName == "obj_checkpoint_start") return o.z;
  }
  return -1;
}

}  // namespace tracks
