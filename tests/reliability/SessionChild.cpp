/*
 * Runs the session or game binary as a child process and handles the folders and slot files that
 * tests inspect. A SessionChild owns a temporary output folder and the process given it, and its
 * destructor ends both. The save folder stays the caller's to remove.
 */
#include "SessionChild.h"

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace reliability {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SessionLine(const std::string& steps, const std::string& folder,
                                     const std::string& out) {
  // TORVANE_SESSION names another build of it (a long run keeps its own
  // copy while the tree is rebuilt).
  const char* other = std::getenv("TORVANE_SESSION");
  const std::string bin = other && *other ? other : TORVANE_SESSION_BIN;
  return {bin, "-e", steps, "--data", folder, "--out", out};
}

}  // namespace

// out_ is declared before child_, so the folder exists before the command line naming it is built.
SessionChild::SessionChild(const std::string& steps, const std::string& folder, uint64_t fileSizeLimit)
    : out_(MakeFolder("torvane-session-out")),
      child_(SessionLine(steps, folder, out_), {.fileSizeLimit = fileSizeLimit}) {}

SessionChild::~SessionChild() {
  // A pid of 0 or -1 would make kill signal a whole process group or every process it may reach.
  // Waiting after the kill keeps the child from writing while its folder is deleted.
  if (Pid() > 0) {
    ::kill(Pid(), SIGKILL);
    child_.Wait();
  }
  std::error_code ec;
  fs::remove_all(out_, ec);
}

ChildEnd SessionChild::Wait() { return child_.Wait(); }

ChildEnd RunSession(const std::string& steps, const std::string& folder, uint64_t fileSizeLimit) {
  SessionChild child(steps, folder, fileSizeLimit);
  return child.Wait();
}

ChildEnd RunGame(const std::vector<std::string>& args) {
  std::vector<std::string> line = {TORVANE_GAME_BIN};
  line.insert(line.end(), args.begin(), args.end());
  return testsupport::RunChild(line);
}

std::string MakeFolder(const char* prefix) {
  std::string tmpl = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp overwrites the X's in place, so tmpl then holds the real path.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder");
  return tmpl;
}

void CopyFolder(const std::string& from, const std::string& to) {
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> SlotBytes(const std::string& folder) {
  const fs::path p = fs::path(folder) / kSlotFile;
  // Tells a missing slot from an empty one, as ReadBytes gives "" for both.
  if (!fs::exists(p)) return std::nullopt;
  return ReadBytes(p.string());
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  // Directory order is unspecified, and callers index the result: "torvane135534.json" sorts
  // before "torvane135534.lock".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace reliability
