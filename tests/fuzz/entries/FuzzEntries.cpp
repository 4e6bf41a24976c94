#include "FuzzEntries.h"

#include "support/RaceFixture.h"

namespace torvane::fuzz {

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"vars", true, Vars, RestoreDocuments},
      {"objects", true, Objects, RestoreDocuments},
      {"tracks", true, Tracks, RestoreDocuments},
      {"roaddata", true, RoadDataDoc, RestoreDocuments},
      {"achievements", true, AchievementsDoc, RestoreDocuments},
      {"settings", false, Settings, RestoreDocuments},
      {"library", false, Library, RestoreLibrary},
      {"params", false, Params, RestoreNothing},
      {"slot", true, Slot, RestoreDocuments},
      {"wav", false, Wav, RestoreNothing},
      {"raster", false, Raster, RestoreLibrary},
  };
  return targets;
}

const Target* FindTarget(std::string_view name) {
  for (const Target& t : Targets())
    if (name == t.name) return &t;
  return nullptr;
}

void StartGame() {
  // Made on first use and kept to the end of the process; the holders its
  // start-up makes are torn down after it.
  static racefixture::HeadlessRun run("torvane-fuzz");
  (void)run;
}

void RestoreNothing() {}

}  // namespace torvane::fuzz
