#include "TrackWorld.h"

#include <algorithm>
#include <cmath>

#include "frame/EmbeddedDocument.h"
#include "frame/Game_Data_Manager.h"
#include "items/ObjectParameters.h"
#include "road/Levels.h"
#include "road/RoadData.h"

using namespace torvane;

namespace tracks {

const std::vector<Day>& CareerDays() {
  using enum Kind;
  static const std::vector<Day> days = {
      {1, race, 0, 1, 20, 0, 0, 0, false},        {2, race, 4, 1, 30, 0, 0, 0, false},
      {3, race, 4, 2, 30, 0, 0, 0, false},        {4, champ, 0, 3, 40, 0, 0, 0, false},
      {5, race, 1, 2, 40, 0, 0, 0, false},        {6, gates, 1, 10, 0, 30, 50, 30, false},
      {7, hitter, 1, 10, 0, 40, 30, 10, false},   {8, champ, 1, 3, 40, 0, 0, 0, false},
      {9, race, 11, 2, 40, 0, 0, 0, false},       {10, race, 12, 1, 40, 0, 0, 0, false},
      {11, champ, 2, 3, 40, 0, 0, 0, false},      {12, hitter, 2, 10, 0, 60, 400, 150, false},
      {13, grudge, 2, 2, 0, 60, 0, 0, false},     {14, hitter, 2, 10, 0, 90, 60, 45, false},
      {15, champ, 3, 3, 40, 0, 0, 0, false},      {16, race, 10, 1, 28, 0, 0, 0, false},
      {17, gates, 10, 10, 0, 60, 100, 90, false}, {18, champ, 4, 2, 40, 0, 0, 0, false},
      {19, hitter, 2, 10, 0, 100, 70, 50, false}, {20, overtake, 3, 10, 40, 110, 0, 0, false},
      {21, champ, 5, 3, 40, 0, 0, 0, false},      {22, race, 9, 1, 20, 0, 0, 0, false},
      {23, champ, 6, 1, 40, 0, 0, 0, false},      {24, race, 8, 1, 40, 0, 0, 0, false},
      {25, gates, 8, 10, 0, 60, 70, 45, false},   {26, champ, 7, 2, 40, 0, 0, 0, false},
      {27, race, 7, 1, 20, 0, 0, 0, false},       {28, hitter, 7, 10, 0, 30, 200, 60, false},
      {29, champ, 8, 2, 40, 0, 0, 0, false},      {30, race, 6, 2, 80, 0, 0, 0, false},
      {31, overtake, 6, 10, 20, 60, 0, 0, false}, {32, champ, 9, 2, 40, 0, 0, 0, false},
      {33, grudge, 5, 2, 0, 30, 0, 0, false},     {34, overtake, 5, 10, 40, 60, 0, 0, false},
      {35, gates, 5, 10, 0, 60, 100, 80, false},  {36, champ, 10, 3, 40, 0, 0, 0, false},
      {37, hitter, 8, 10, 0, 60, 100, 70, false}, {38, overtake, 4, 10, 40, 60, 0, 0, false},
      {39, hitter, 4, 10, 0, 60, 350, 200, true}, {40, race, 4, 2, 80, 0, 0, 0, false},
      {41, champ, 11, 3, 40, 0, 0, 0, false},
  };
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
  int32_t i = 0;
  for (pugi::xml_node l : Game_Data_Manager::levelsXml.document_element().children("level")) {
    if (i++ == track) return l;
  }
  return {};
}

double StandingStartDistance(int32_t seconds) {
  double v = 0, d = 0;
  for (int32_t t = 0; t < seconds * 30; ++t) {
    v += 0.01 * (6 - v);
    d += v;
  }
  return d;
}

Outline MinimapOutline(const Road& road) {
  Outline o;
  double x = 0, y = 0, heading = -M_PI / 2;
  for (int32_t i = 0; i < road.GetLapLength(); ++i) {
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
  auto cross = [&](int32_t a, int32_t b, int32_t c) {
    return (py[c] - py[a]) * (px[b] - px[a]) - (py[b] - py[a]) * (px[c] - px[a]);
  };
  int32_t hits = 0;
  for (int32_t i = 0; i + 1 < n; ++i) {
    for (int32_t j = i + 2; j + 1 < n; ++j) {
      if (i < 3 && j > n - 6) continue;  // the closing seam meets the first steps
      const double d1 = cross(j, j + 1, i), d2 = cross(j, j + 1, i + 1);
      const double d3 = cross(i, i + 1, j), d4 = cross(i, i + 1, j + 1);
      if (d1 * d2 < -1e-9 && d3 * d4 < -1e-9) ++hits;
    }
  }
  return hits;
}

BuiltTrack Build(int32_t track, int32_t laps) {
  LoadDocuments();
  BuiltTrack b;
  b.level = Levels::GetLevel(track);
  b.laps = laps > 0 ? laps : std::max(1, MaxLaps(track));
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
