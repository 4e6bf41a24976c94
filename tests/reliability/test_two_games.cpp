// Two games on one save folder: the second stops at start with a plain
// message and leaves the folder as the first has it; once the first has
// ended (killed, here), the next game starts on its career as usual.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "SessionChild.h"

using namespace reliability;

namespace {

// Waits until the slot file is renamed into place (a save ended), at most
// a minute; false when the child ended first.
bool WaitForSave(int watch, pid_t child) {
  const int ended = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  bool saved = false;
  while (!saved) {
    pollfd p[2] = {{watch, POLLIN, 0}, {ended, POLLIN, 0}};
    if (::poll(p, 2, 60000) <= 0 || (p[1].revents & POLLIN)) break;
    alignas(inotify_event) char buf[4096];
    const ssize_t n = ::read(watch, buf, sizeof buf);
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
      saved = saved || (e->len > 0 && std::strcmp(e->name, kSlotFile) == 0);
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  ::close(ended);
  return saved;
}

}  // namespace

TEST(TwoGames, ASecondGameOnTheSameFolderStopsWithAMessageAndTouchesNothing) {
  const std::string folder = MakeFolder("torvane-two");
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ::inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO);
  // The first game saves its day 1 and plays on.
  SessionChild first("seed 31; day 1; drive finish; page levelcomplete 400; wait 1000000", folder);
  ASSERT_TRUE(WaitForSave(watch, first.Pid()));
  ::close(watch);
  const std::string saved = *SlotBytes(folder);
  const std::vector<std::string> files = FilesIn(folder);
  EXPECT_EQ(files, (std::vector<std::string>{kSlotFile, kLockFile}));

  const std::string message = "Another game is running on the save folder " + folder +
                              ". One save folder serves one game at a time: close the other game first.";
  const struct {
    const char* what;
    std::vector<std::string> args;
  } seconds[] = {
      {"headless", {"--headless", "--ticks", "30", "--data", folder}},
      {"in a window (no message box on the dummy driver)", {"--ticks", "30", "--data", folder}},
  };
  for (const auto& s : seconds) {
    SCOPED_TRACE(s.what);
    const ChildEnd second = RunGame(s.args);
    EXPECT_EQ(second.ExitCode(), 1) << second.Describe();
    EXPECT_EQ(second.err, "torvane: " + message + "\n");
    EXPECT_EQ(SlotBytes(folder), saved);
    EXPECT_EQ(FilesIn(folder), files);
  }
  // The session driver starts as the game does.
  const ChildEnd session = RunSession("wait 2", folder);
  EXPECT_EQ(session.ExitCode(), 1) << session.Describe();
  EXPECT_NE(session.err.find(message), std::string::npos) << session.err;

  // The kernel lets go of a killed game's lock.
  ::kill(first.Pid(), SIGKILL);
  EXPECT_TRUE(first.Wait().Killed());
  const ChildEnd next = RunGame({"--headless", "--ticks", "30", "--data", folder});
  EXPECT_EQ(next.ExitCode(), 0) << next.Describe();
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(SlotBytes(folder), saved);
  EXPECT_EQ(FilesIn(folder), files);
  std::filesystem::remove_all(folder);
}
