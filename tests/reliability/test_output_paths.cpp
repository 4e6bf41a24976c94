// The files the game writes on request (the sound log, the sound recording,
// the frame log, the --png picture) named as a FIFO, as a device that takes
// no writes, and as a regular file on a full disk (a file-size limit with
// SIGXFSZ ignored). The game runs as a child process with a time limit, so
// a start-up that blocks fails the case instead of the whole run: it must
// refuse what is no regular file at once, tell a write that fails once, and
// go on (the picture's run alone ends in failure, as it always did).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "SessionChild.h"

extern char** environ;

namespace {

struct GameEnd {
  bool hung = false;  // killed at the time limit
  int status = 0;
  std::string err;
  int ExitCode() const { return !hung && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// Runs the game with args, the environment plus `env`, and its standard
// error read through a pipe (a file-size limit stops no pipe).
GameEnd RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
                uint64_t fileSizeLimit) {
  std::vector<std::string> argStore = {TORVANE_GAME_BIN};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<std::string> envStore = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  envStore.insert(envStore.end(), env.begin(), env.end());
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (!v.starts_with("TORVANE_") && !v.starts_with("SDL_")) envStore.emplace_back(v);
  }
  std::vector<char*> argv, envp;
  for (std::string& a : argStore) argv.push_back(a.data());
  for (std::string& e : envStore) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(fds[1], 2);
    if (fileSizeLimit > 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  ::close(null);
  GameEnd end;
  if (pid < 0) throw std::runtime_error("could not start the game");
  // Far above a healthy run of a few ticks, even with the sanitizers.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  char buf[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      end.hung = true;
      ::kill(pid, SIGKILL);
      break;
    }
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    end.err.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  while (::waitpid(pid, &end.status, 0) < 0 && errno == EINTR) {
  }
  return end;
}

std::string Replace(std::string text, const std::string& path) {
  return text.replace(text.find("PATH"), 4, path);
}

}  // namespace

TEST(OutputPaths, AFifoOrADeviceIsRefusedAndAFailedWriteIsToldOnce) {
  const std::string dir = reliability::MakeFolder("torvane-outputs");
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0) << std::strerror(errno);
  const std::vector<std::string> headless = {"--headless", "--ticks", "3", "--data", dir + "/save"};
  const std::vector<std::string> window = {"--ticks", "3", "--data", dir + "/save"};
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
      std::vector<std::string> args = o.inWindow ? window : headless;
      std::vector<std::string> env;
      if (o.variable) {
        env.push_back(std::string(o.variable) + "=" + p.path);
      } else {
        args.insert(args.end(), {"--png", p.path});
      }
      const GameEnd end = RunGame(args, env, p.fileSizeLimit);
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
