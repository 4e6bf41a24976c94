/*
 * Runs a program with its output and error output on two pipes and gathers both along with how it
 * ended. The constructor forks and starts a thread in Drain, which fills got_ and enforces the
 * time limit; Wait joins that thread before it takes got_ and reaps the child. That order keeps
 * the two threads off the shared members and keeps pid_ valid while Drain may still signal it.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string_view>

#include "support/FileSizeLimit.h"

extern char** environ;

namespace testsupport {

namespace {

// A star counts only at the end of the pattern; "*" alone matches every name.
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.ends_with('*')) return name.starts_with(pattern.substr(0, pattern.size() - 1));
  return name == pattern;
}

// The test's environment with the setup's changes.
std::vector<std::string> Environment(const ChildSetup& setup) {
  std::vector<std::string> env;
  auto changed = [&](std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find('='));
    if (std::any_of(setup.unset.begin(), setup.unset.end(), [&](const auto& u) { return Matches(u, name); }))
      return true;
    return std::any_of(setup.set.begin(), setup.set.end(), [&](const auto& s) { return s.first == name; });
  };
  for (char** e = environ; *e; ++e) {
    if (!changed(*e)) env.emplace_back(*e);
  }
  // Inherited entries of the same names were left out above, so each name appears once, and a
  // variable both unset and set ends up set.
  for (const auto& [name, value] : setup.set) env.push_back(name + "=" + value);
  return env;
}

// The pointers reach into the strings, which must outlive them unchanged; the closing null ends
// the list for execve.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

bool ChildEnd::Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

// A hung child gives -1 even if it managed to exit just before the kill.
int ChildEnd::ExitCode() const { return !hung && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

std::string ChildEnd::Describe() const {
  std::string d = hung                ? std::string("killed at the time limit")
                  : WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                      : "signal " + std::to_string(WTERMSIG(status));
  return d + "; stderr:\n" + err;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildSetup& setup) {
  // Everything the child needs is made before the fork: between fork and
  // exec it only makes async-signal-safe calls.
  std::vector<std::string> args = argv, env = Environment(setup);
  std::vector<char*> argp = Pointers(args), envp = Pointers(env);
  int out[2], err[2];
  // Close-on-exec drops the original descriptors in the new program; the copies dup2 makes do not
  // carry the flag and stay open.
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the child's output");
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    throw std::runtime_error("no pipe for the child's output");
  }
  const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(null, 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // An ignored SIGXFSZ would be inherited through exec; the setup decides.
    LimitFileSize(setup.fileSizeLimit, setup.ignoreFileSizeSignal);
    ::execve(argp[0], argp.data(), envp.data());
    ::_exit(127);
  }
  // The parent must give up its write ends, or Drain would never see the end of the output.
  if (null >= 0) ::close(null);
  ::close(out[1]);
  ::close(err[1]);
  // Only a failed fork throws; a program that cannot be executed shows up as exit code 127.
  if (pid_ < 0) {
    ::close(out[0]);
    ::close(err[0]);
    throw std::runtime_error("could not start " + argv.front());
  }
  drain_ = std::thread([this, o = out[0], e = err[0], limit = setup.timeLimit] { Drain(o, e, limit); });
}

void ChildProcess::Drain(int out, int err, std::chrono::milliseconds timeLimit) {
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  pollfd p[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string* into[2] = {&got_.out, &got_.err};
  char buf[4096];
  for (int open = 2; open > 0;) {
    int wait = -1;
    if (timeLimit.count() > 0) {
      // Rounded up, so that 0.4 ms left waits 1 ms instead of counting as the limit reached.
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        // The limit runs until both pipes close, so a descendant holding one open also counts as
        // hung. Leaving the loop here avoids waiting for it.
        got_.hung = true;
        ::kill(pid_, SIGKILL);
        break;
      }
      wait = static_cast<int>(left.count());
    }
    if (::poll(p, 2, wait) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // After a poll timeout no pipe has events, and the loop returns to the limit check.
      if (p[i].fd < 0 || p[i].revents == 0) continue;
      const ssize_t n = ::read(p[i].fd, buf, sizeof buf);
      if (n > 0) {
        into[i]->append(buf, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(p[i].fd);
        // poll skips negative descriptors.
        p[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& q : p)
    if (q.fd >= 0) ::close(q.fd);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    // Also joins the thread, which must not be destroyed while joinable.
    Wait();
  }
}

ChildEnd ChildProcess::Wait() {
  if (pid_ <= 0) return {};
  if (drain_.joinable()) drain_.join();
  ChildEnd end = std::move(got_);
  while (::waitpid(pid_, &end.status, 0) < 0 && errno == EINTR) {
  }
  // Marks the child as reaped, so the destructor cannot signal a reused process id.
  pid_ = -1;
  return end;
}

ChildEnd RunChild(const std::vector<std::string>& argv, const ChildSetup& setup) {
  ChildProcess child(argv, setup);
  return child.Wait();
}

}  // namespace testsupport
