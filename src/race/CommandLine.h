#pragma once
// The game's command line: a window by default, or a headless run of a
// fixed number of ticks with an optional picture of the last frame, and the
// folder of the save slot.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace torvane {

struct CommandLine {
  bool headless = false;  // no window, no sound device
  uint64_t ticks = 0;     // stop after this many ticks; 0 runs until the window closes
  std::string png;        // the stage after the last tick (headless)
  std::string data;       // folder of the save slot; empty for the player's data folder
  bool help = false;      // --help: print the usage and run nothing

  static constexpr uint64_t maxTicks = 2147483647;

  // Reads the arguments after the program's name; none with a message that
  // names the bad argument in *error.
  static std::optional<CommandLine> Parse(std::span<const char* const> args, std::string* error);
  // The usage lines, ending in a newline.
  static const char* Usage();
};

}  // namespace torvane
