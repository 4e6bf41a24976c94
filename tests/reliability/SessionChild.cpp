/*
 * Starts the session program as a child process, waits for it and hands back its exit status with
 * what it wrote. The constructor forks and points the child's output at two files in a fresh log
 * folder; Wait reaps the child, reads the files and deletes the folder, and the destructor kills a
 * child that was not waited for. A pid_ above 0 marks a child not yet reaped. The free functions
 * make, copy and read the folders and files the tests work on.
 */
#include "SessionChild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace reliability {

namespace fs = std::filesystem;

bool ChildEnd::Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

int ChildEnd::ExitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

std::string ChildEnd::Describe() const {
  std::string d = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                    : "signal " + std::to_string(WTERMSIG(status));
  return d + "; stderr:\n" + err;
}

SessionChild::SessionChild(const std::string& steps, const std::string& folder, uint64_t fileSizeLimit) {
  const std::string logs = MakeFolder("torvane-child");
  outPath_ = logs + "/out";
  errPath_ = logs + "/err";
  // Everything the child needs is made before the fork: between fork and
  // exec it only makes async-signal-safe calls.
  // TORVANE_SESSION names another build of it (a long run keeps its own
  // copy while the tree is rebuilt).
  const char* other = std::getenv("TORVANE_SESSION");
  const std::string bin = other && *other ? other : TORVANE_SESSION_BIN;
  std::vector<std::string> args = {bin, "-e", steps, "--data", folder, "--out", logs};
  std::vector<char*> argv;
  // The pointers go into the strings of args, so args must stay unchanged until execv.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Close-on-exec drops these descriptors in the new program; the copies dup2 makes at 1 and 2
  // lack the flag and stay open.
  const int out = ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0 || err < 0) throw std::runtime_error("no log files for the session child");
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out, 1);
    ::dup2(err, 2);
    // An ignored signal stays ignored across exec, so a write past the limit fails with EFBIG
    // instead of ending the child.
    if (fileSizeLimit > 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out);
  ::close(err);
  if (pid_ < 0) throw std::runtime_error("could not start the session child");
}

SessionChild::~SessionChild() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
}

ChildEnd SessionChild::Wait() {
  ChildEnd end;
  // A second call gets a default ChildEnd, whose status 0 reads as exit 0 with no output.
  if (pid_ <= 0) return end;
  while (::waitpid(pid_, &end.status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  end.out = ReadBytes(outPath_);
  end.err = ReadBytes(errPath_);
  // The error code keeps a failed removal from throwing, which matters because the destructor
  // comes through here too.
  std::error_code ec;
  fs::remove_all(fs::path(outPath_).parent_path(), ec);
  return end;
}

ChildEnd RunSession(const std::string& steps, const std::string& folder, uint64_t fileSizeLimit) {
  SessionChild child(steps, folder, fileSizeLimit);
  return child.Wait();
}

std::string MakeFolder(const char* prefix) {
  std::string tmpl = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder");
  return tmpl;
}

void CopyFolder(const std::string& from, const std::string& to) {
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty, so SlotBytes checks that it exists first.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> SlotBytes(const std::string& folder) {
  const fs::path p = fs::path(folder) / kSlotFile;
  if (!fs::exists(p)) return std::nullopt;
  return ReadBytes(p.string());
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list instead of an exception.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace reliability
