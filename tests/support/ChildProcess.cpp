#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace testsupport {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The test's environment with the setup's changes.
std::vector<std::string> Environment(const ChildSetup& setup) {
  std::vector<std::string> env;
  auto changed = [&](std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find('='));
    if (std::find(setup.unset.begin(), setup.unset.end(), name) != setup.unset.end()) return true;
    return std::any_of(setup.set.begin(), setup.set.end(), [&](const auto& s) { return s.first == name; });
  };
  for (char** e = environ; *e; ++e) {
    if (!changed(*e)) env.emplace_back(*e);
  }
  for (const auto& [name, value] : setup.set) env.push_back(name + "=" + value);
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

bool ChildEnd::Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

int ChildEnd::ExitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

std::string ChildEnd::Describe() const {
  std::string d = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                    : "signal " + std::to_string(WTERMSIG(status));
  return d + "; stderr:\n" + err;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildSetup& setup) {
  std::string tmpl = (fs::temp_directory_path() / "torvane-child-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder for the child's output");
  logs_ = tmpl;
  // Everything the child needs is made before the fork: between fork and
  // exec it only makes async-signal-safe calls.
  std::vector<std::string> args = argv, env = Environment(setup);
  std::vector<char*> argp = Pointers(args), envp = Pointers(env);
  const int out = ::open((logs_ + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err = ::open((logs_ + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0 || err < 0) throw std::runtime_error("no output files for the child");
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out, 1);
    ::dup2(err, 2);
    // An ignored SIGXFSZ would be inherited through exec; the child decides.
    ::signal(SIGXFSZ, SIG_DFL);
    if (setup.fileSizeLimit > 0) {
      const rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execve(argp[0], argp.data(), envp.data());
    ::_exit(127);
  }
  ::close(out);
  ::close(err);
  if (pid_ < 0) throw std::runtime_error("could not start " + argv.front());
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
}

ChildEnd ChildProcess::Wait() {
  ChildEnd end;
  if (pid_ <= 0) return end;
  while (::waitpid(pid_, &end.status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  end.out = ReadAll(logs_ + "/out");
  end.err = ReadAll(logs_ + "/err");
  std::error_code ec;
  fs::remove_all(logs_, ec);
  return end;
}

ChildEnd RunChild(const std::vector<std::string>& argv, const ChildSetup& setup) {
  ChildProcess child(argv, setup);
  return child.Wait();
}

}  // namespace testsupport
