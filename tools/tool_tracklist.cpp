// Prints the track list: index, names, sky, lap length, start line, pit
// lane, the road blocks by kind and the placed objects of every track.
//
//   tracklist
#include <cstdio>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "frame/EmbeddedDocument.h"
#include "items/ObjectParameters.h"
#include "road/Levels.h"
#include "road/RoadData.h"
#include "support/TrackDocuments.h"

using namespace torvane;

namespace {

// Joins the counts into one table cell, in the map's sorted key order: {a: 2, b: 1} becomes "a=2
// b=1". An empty map gives an empty string.
std::string Counts(const std::map<std::string, int>& counts) {
  std::string out;
  for (const auto& [name, n] : counts) {
    if (!out.empty()) out += ' ';
    out += name + "=" + std::to_string(n);
  }
  return out;
}

}  // namespace

int main() {
  try {
    // Loading comes before the header is printed, so a DocumentError leaves standard output empty
    // and exits with 1.
    tools::LoadTrackDocuments();
  } catch (const DocumentError& e) {
    std::fprintf(stderr, "tracklist: %s\n", e.what());
    return 1;
  }
  std::printf("%-5s %-8s %-16s %3s %6s %6s %12s %7s  %s\n", "index", "name", "display name", "sky", "lap",
              "start", "pit lane", "objects", "blocks");
  for (size_t i = 0; i < Levels::list.size(); ++i) {
    Level* level = Levels::GetLevel(static_cast<int32_t>(i));
    // A skipped entry still uses up its index, so the printed numbers stay positions in
    // Levels::list and may have gaps.
    if (!level) continue;
    std::map<std::string, int> blocks, objects;
    // -1 means no such object was found; a level without a road layout keeps these values and a
    // lap of 0.
    double start = -1, pit0 = -1, pit1 = -1;
    int32_t lap = 0;
    if (level->roadLayout) {
      lap = level->roadLayout->GetHighestZ();
      // Inactive blocks get their own key, the type plus "(off)", so they are not mixed into the
      // active count.
      for (const auto& b : level->roadLayout->GetBlocks()) ++blocks[b->active ? b->type : b->type + "(off)"];
      for (const EdObj& o : level->roadLayout->GetObjects()) {
        ++objects[o.typeName];
        // If a type occurs more than once, the last object's z wins.
        if (o.typeName == "obj_checkpoint_start") start = o.z;
        if (o.typeName == "obj_pitlane_start") pit0 = o.z;
        if (o.typeName == "obj_pitlane_end") pit1 = o.z;
      }
    }
    // The casts drop fractions: 1200.7 and 1500.2 print as "1200-1500".
    const std::string pit =
        pit0 < 0 ? "none"
                 : std::to_string(static_cast<int>(pit0)) + "-" + std::to_string(static_cast<int>(pit1));
    int placed = 0;
    for (const auto& [name, n] : objects) placed += n;
    std::printf("%-5zu %-8s %-16s %3d %6d %6.0f %12s %7d  %s\n", i, level->name.c_str(),
                level->displayName.c_str(), level->bgFrame, lap, start, pit.c_str(), placed,
                Counts(blocks).c_str());
    std::printf("%56s placed: %s\n", "", Counts(objects).c_str());
  }
  return 0;
}
