#pragma once
// The fuzz targets: one entry function per reader. Each takes one input as
// its reader takes it (a document, a slot file, parameter text, a sound, a
// raster) and goes on as start-up does with what was read. The libFuzzer
// programs (fuzz_main.cpp) and the replay of regressions/<target>/
// (replay/test_fuzz_replay.cpp) share them, so a finding replays through the
// very function that found it.
#include <string_view>
#include <vector>

namespace torvane::fuzz {

struct Target {
  const char* name;
  bool needsGame;                       // runs inside the headless game (StartGame)
  void (*run)(std::string_view input);  // one input; must not crash, leak or hang
  void (*restore)();                    // the shipped state again (replay between targets)
};

const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);

// The whole game started headless, once per process; later calls do nothing.
void StartGame();

// --- the entries (entries/*.cpp) ---
void Vars(std::string_view input);
void Objects(std::string_view input);
void Tracks(std::string_view input);
void RoadDataDoc(std::string_view input);
void AchievementsDoc(std::string_view input);
void Settings(std::string_view input);
void Library(std::string_view input);
void Params(std::string_view input);
void Slot(std::string_view input);
void Wav(std::string_view input);
void Raster(std::string_view input);

void RestoreDocuments();  // every shipped document read again, a new career, no race
void RestoreLibrary();
void RestoreNothing();

}  // namespace torvane::fuzz
