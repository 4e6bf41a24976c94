#pragma once
// The session driver run as a child process of a test, on a save folder of
// the test's own: its output kept, its end (exit or signal) reported, and
// helpers for the save slot's file in that folder.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

// The slot's file name in a save folder.
inline constexpr const char* kSlotFile = "torvane135534.json";

struct ChildEnd {
  int status = 0;  // as waitpid gives it
  std::string out, err;
  bool Killed() const;           // by SIGKILL
  int ExitCode() const;          // -1 when it did not exit
  std::string Describe() const;  // "exit 0", "signal 9", with its error output
};

class SessionChild {
 public:
  // Starts `session -e STEPS --data FOLDER` (the build's session, or the
  // one TORVANE_SESSION names). A file-size limit (bytes, 0 for
  // none) is set in the child with SIGXFSZ ignored, as a full disk would
  // refuse the write.
  SessionChild(const std::string& steps, const std::string& folder, uint64_t fileSizeLimit = 0);
  ~SessionChild();
  SessionChild(const SessionChild&) = delete;
  SessionChild& operator=(const SessionChild&) = delete;

  pid_t Pid() const { return pid_; }
  // Waits for the end; once.
  ChildEnd Wait();

 private:
  pid_t pid_ = -1;
  std::string outPath_, errPath_;
};

// Runs to the end.
ChildEnd RunSession(const std::string& steps, const std::string& folder, uint64_t fileSizeLimit = 0);

// A new empty folder under the system's temporary folder.
std::string MakeFolder(const char* prefix);
void CopyFolder(const std::string& from, const std::string& to);
std::string ReadBytes(const std::string& path);
// The slot file's bytes, or none when there is none.
std::optional<std::string> SlotBytes(const std::string& folder);
// The names of the folder's files, sorted.
std::vector<std::string> FilesIn(const std::string& folder);

}  // namespace reliability
