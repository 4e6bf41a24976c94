// The files the game writes on request (the sound log, the sound recording,
// the frame log, the --png picture) named as a FIFO, as a device that takes
// no writes, and as a regular file on a full disk (a file-size limit with
// SIGXFSZ ignored). The game runs as a child process with a time limit, so
// a start-up that blocks fails the case instead of the whole run: it must
// refuse what is no regular file at once, tell a write that fails once, and
// go on (the picture's run alone ends in failure, as it always did).
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "SessionChild.h"

namespace {

std::string Replace(std::string text, const std::string& path) {
  return text.replace(text.find("PATH"), 4, path);
}

}  // namespace

TEST(OutputPaths, AFifoOrADeviceIsRefusedAndAFailedWriteIsToldOnce) {
  const std::string dir = reliability::MakeFolder("torvane-outputs");
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0) << std::strerror(errno);
  const std::string save = dir + "/save";
  const std::vector<std::string> headless = {TORVANE_GAME_BIN, "--headless", "--ticks", "3", "--data", save};
  const std::vector<std::string> window = {TORVANE_GAME_BIN, "--ticks", "3", "--data", save};
  // The test's own TORVANE_ and SDL_ settings reach no case; the time limit
  // is far above a healthy run of a few ticks, even with the sanitizers.
  const testsupport::ChildSetup clean{.ignoreFileSizeSignal = true,
                                      .unset = {"TORVANE_*", "SDL_*"},
                                      .set = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}},
                                      .timeLimit = std::chrono::seconds(30)};
  const struct {
    const char* output;
    const char* variable;  // names the path; none for --png
    bool inWindow;         // the recording and the frame log belong to the window host
    int exitCode;
    const char* refused;  // told when the path is no regular file
    const char* failed;   // told when a write fails
  } outputs[] = {
      {"sound log", "TORVANE_SOUND_LOG", false, 0,
       "TORVANE_SOUND_LOG: cannot write PATH (not a regular file)",
       "the sound log PATH was not written (File too large)"},
      {"sound recording", "TORVANE_SOUND_WAV", true, 0,
       "TORVANE_SOUND_WAV: cannot write PATH (not a regular file); there is no sound",
       "the sound recording PATH was not written (File too large)"},
      {"frame log", "TORVANE_FRAME_LOG", true, 0, "TORVANE_FRAME_LOG: cannot write PATH (not a regular file)",
       "the frame log PATH was not written (File too large)"},
      {"picture", nullptr, false, 1, "could not write PATH (not a regular file)",
       "could not write PATH (File too large)"},
  };
  const struct {
    const char* name;
    std::string path;
    uint64_t fileSizeLimit;
    bool refused;
  } places[] = {
      {"a FIFO without a reader", fifo, 0, true},
      {"a device that takes no writes", "/dev/full", 0, true},
      {"a regular file on a full disk", dir + "/full", 1, false},
  };
  for (const auto& o : outputs) {
    for (const auto& p : places) {
      SCOPED_TRACE(std::string(o.output) + " on " + p.name);
      std::vector<std::string> line = o.inWindow ? window : headless;
      testsupport::ChildSetup setup = clean;
      setup.fileSizeLimit = p.fileSizeLimit;
      if (o.variable) {
        setup.set.emplace_back(o.variable, p.path);
      } else {
        line.insert(line.end(), {"--png", p.path});
      }
      const testsupport::ChildEnd end = testsupport::RunChild(line, setup);
      if (end.hung) {
        ADD_FAILURE() << "the game was still running at the time limit; stderr:\n" << end.err;
        continue;
      }
      EXPECT_EQ(end.ExitCode(), o.exitCode) << end.err;
      const std::string told = Replace(p.refused ? o.refused : o.failed, p.path);
      const size_t at = end.err.find(told);
      EXPECT_NE(at, std::string::npos) << "wanted: " << told << "\nstderr:\n" << end.err;
      if (at != std::string::npos) {
        EXPECT_EQ(end.err.find(p.path, at + told.size()), std::string::npos) << "told twice:\n" << end.err;
      }
    }
  }
  std::filesystem::remove_all(dir);
}
