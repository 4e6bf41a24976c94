#pragma once
// A program run as a child process of a test: its output kept in files, its
// end (exit or signal) reported, and the environment and file-size limit it
// starts with set by the test.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ChildEnd {
  int status = 0;  // as waitpid gives it
  std::string out, err;
  bool Killed() const;           // by SIGKILL
  int ExitCode() const;          // -1 when it did not exit
  std::string Describe() const;  // "exit 0", "signal 9", with its error output
};

struct ChildSetup {
  // No file may grow beyond this many bytes (0: no limit). SIGXFSZ keeps
  // its default action, which ends the child unless it ignores the signal.
  uint64_t fileSizeLimit = 0;
  std::vector<std::string> unset;                        // environment variables removed
  std::vector<std::pair<std::string, std::string>> set;  // and set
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
  pid_t pid_ = -1;
  std::string logs_;  // folder of the output files
};

// Runs to the end.
ChildEnd RunChild(const std::vector<std::string>& argv, const ChildSetup& setup = {});

}  // namespace testsupport
