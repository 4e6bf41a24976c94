#pragma once
// A program run as a child process of a test: its output read through pipes
// (a file-size limit stops no pipe), its end (exit, signal, or killed at a
// time limit) reported, and the environment and file-size limit it starts
// with set by the test. Its standard input is /dev/null.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct ChildEnd {
  int status = 0;     // as waitpid gives it
  bool hung = false;  // still running at the setup's time limit, and killed
  std::string out, err;
  bool Killed() const;           // by SIGKILL
  int ExitCode() const;          // -1 when it did not exit
  std::string Describe() const;  // "exit 0", "signal 9", with its error output
};

struct ChildSetup {
  // No file may grow beyond this many bytes (0: no limit). A write past it
  // raises SIGXFSZ, whose default action ends the child unless the child
  // ignores it; started with the signal ignored, the write fails as on a
  // full disk.
  uint64_t fileSizeLimit = 0;
  bool ignoreFileSizeSignal = false;
  // Environment variables removed ("NAME", or "PREFIX*" for every name
  // that begins so), and set.
  std::vector<std::string> unset = {};
  std::vector<std::pair<std::string, std::string>> set = {};
  // A child still running this long after its start is killed and its
  // end marked hung (0: no limit).
  std::chrono::milliseconds timeLimit{0};
};

class ChildProcess {
 public:
  // Starts argv[0] (a path) with the arguments after it.
  explicit ChildProcess(const std::vector<std::string>& argv, const ChildSetup& setup = {});
  ~ChildProcess();  // kills the child if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Waits for the end; once.
  ChildEnd Wait();

 private:
  // Reads both pipes to their ends (on its own thread, so a child that
  // writes much never blocks), killing the child at the time limit.
  void Drain(int out, int err, std::chrono::milliseconds timeLimit);

  pid_t pid_ = -1;
  std::thread drain_;
  ChildEnd got_;  // the output and whether it hung, filled by the drain
};

// Runs to the end.
ChildEnd RunChild(const std::vector<std::string>& argv, const ChildSetup& setup = {});

}  // namespace testsupport
