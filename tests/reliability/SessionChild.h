#pragma once
// The session driver, or the game itself, run as a child process of a test
// on a save folder of the test's own, and helpers for the save slot's file
// in that folder.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace reliability {

using testsupport::ChildEnd;

// The slot's file name in a save folder, and the lock file beside it.
inline constexpr const char* kSlotFile = "torvane135534.json";
inline constexpr const char* kLockFile = "torvane135534.lock";

class SessionChild {
 public:
  // Starts `session -e STEPS --data FOLDER` (the build's session, or the
  // one TORVANE_SESSION names). A file-size limit (bytes, 0 for none) is
  // set in the child, as a full disk would refuse the write.
  SessionChild(const std::string& steps, const std::string& folder, uint64_t fileSizeLimit = 0);
  ~SessionChild();
  SessionChild(const SessionChild&) = delete;
  SessionChild& operator=(const SessionChild&) = delete;

  pid_t Pid() const { return child_.Pid(); }
  // Waits for the end; once.
  ChildEnd Wait();

 private:
  std::string out_;  // the session's --out folder
  testsupport::ChildProcess child_;
};

// Runs to the end.
ChildEnd RunSession(const std::string& steps, const std::string& folder, uint64_t fileSizeLimit = 0);
// The game's own binary with these arguments, run to the end.
ChildEnd RunGame(const std::vector<std::string>& args);

// A new empty folder under the system's temporary folder.
std::string MakeFolder(const char* prefix);
void CopyFolder(const std::string& from, const std::string& to);
std::string ReadBytes(const std::string& path);
// The slot file's bytes, or none when there is none.
std::optional<std::string> SlotBytes(const std::string& folder);
// The names of the folder's files, sorted.
std::vector<std::string> FilesIn(const std::string& folder);

}  // namespace reliability
