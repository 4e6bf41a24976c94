// Kills during the game's own save: a session child that ends a race (and
// so saves) is killed with SIGKILL at every stage of the store's write and
// at random moments around the save. After every kill the slot is one whole
// career, the one before the race or the one after it, byte for byte; the
// next start reads it without a message and leaves nothing beside it but
// the folder's lock file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SessionChild.h"

using namespace reliability;

namespace {

constexpr uint32_t kWatched = IN_OPEN | IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO;

// Waits for the next change in the watched folder, at most `ms`; false
// when none came or the child ended first.
bool NextChange(int watch, int childEnded, int ms) {
  pollfd p[2] = {{watch, POLLIN, 0}, {childEnded, POLLIN, 0}};
  if (::poll(p, 2, ms) <= 0 || (p[1].revents & POLLIN)) return false;
  alignas(inotify_event) char buf[4096];
  return ::read(watch, buf, sizeof buf) > 0;
}

// The changes a session makes in its save folder, from the start's read of
// the slot to the end of its save.
int CountChanges(const std::string& steps, const std::string& folder) {
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ::inotify_add_watch(watch, folder.c_str(), kWatched);
  SessionChild child(steps, folder);
  const int ended = static_cast<int>(::syscall(SYS_pidfd_open, child.Pid(), 0));
  int n = 0;
  while (NextChange(watch, ended, 60000)) ++n;
  child.Wait();
  ::close(ended);
  ::close(watch);
  return n;
}

}  // namespace

namespace {

// A career after day 1, then the race of day 2 that saves at its end; both
// seeded, so the career after it is the same in every run.
constexpr const char* kFirstRace = "seed 11; day 1; drive finish; wait 40";
constexpr const char* kSecondRace = "seed 12; day 2; drive finish; wait 40";

class KillAtSave : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    before_ = MakeFolder("torvane-before");
    const ChildEnd first = RunSession(kFirstRace, before_);
    ASSERT_EQ(first.ExitCode(), 0) << first.Describe();
    careerBefore_ = *SlotBytes(before_);
    const std::string after = MakeFolder("torvane-after");
    CopyFolder(before_, after);
    const auto start = std::chrono::steady_clock::now();
    const ChildEnd second = RunSession(kSecondRace, after);
    raceMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(second.ExitCode(), 0) << second.Describe();
    careerAfter_ = *SlotBytes(after);
    std::filesystem::remove_all(after);
    CopyFolder(before_, after);
    changes_ = std::max(1, CountChanges(kSecondRace, after));
    std::filesystem::remove_all(after);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(before_); }

  void SetUp() override {
    ASSERT_FALSE(careerBefore_.empty());
    ASSERT_NE(careerBefore_, careerAfter_);
  }

  // A folder holding the career before the second race.
  static std::string FolderBefore() {
    const std::string f = MakeFolder("torvane-kill");
    CopyFolder(before_, f);
    return f;
  }

  // "" when the folder holds one whole career (the one before, or after,
  // as allowed), nothing moved aside, and the next start reads it without a
  // message and leaves only the slot; else what was wrong. `which` gets
  // 0 for before, 1 for after.
  static std::string CheckWhole(const std::string& folder, bool beforeOk, bool afterOk,
                                int* which = nullptr) {
    const std::optional<std::string> slot = SlotBytes(folder);
    if (!slot) return "no slot file";
    const bool isBefore = *slot == careerBefore_, isAfter = *slot == careerAfter_;
    if (!(isBefore && beforeOk) && !(isAfter && afterOk))
      return std::string("the slot is ") +
             (isBefore  ? "the career before"
              : isAfter ? "the career after"
                        : "neither career") +
             " (" + std::to_string(slot->size()) + " bytes)";
    if (which) *which = isBefore ? 0 : 1;
    for (const std::string& name : FilesIn(folder)) {
      if (name.find(".bad-") != std::string::npos) return "a file was moved aside: " + name;
    }
    const ChildEnd next = RunSession("wait 2", folder);
    if (next.ExitCode() != 0) return "the next start: " + next.Describe();
    if (next.err.find("Save slot") != std::string::npos) return "the next start said: " + next.err;
    if (FilesIn(folder) != std::vector<std::string>{kSlotFile, kLockFile}) {
      std::string names;
      for (const std::string& n : FilesIn(folder)) names += " " + n;
      return "after the next start the folder holds" + names;
    }
    if (SlotBytes(folder) != slot) return "the next start changed the slot";
    return {};
  }

  static inline std::string before_, careerBefore_, careerAfter_;
  static inline double raceMs_ = 0;  // wall time of the second race's session
  static inline int changes_ = 1;    // changes it makes in the save folder
};

}  // namespace

TEST_F(KillAtSave, AKillAtEveryStageOfTheRaceEndsSaveLeavesOneWholeCareer) {
  const struct {
    const char* point;
    bool after;  // the career after the race loads
  } points[] = {
      {"begin", false},     {"opened", false}, {"written:1", false}, {"written:2", false},
      {"written:3", false}, {"synced", false}, {"renamed", true},    {"done", true},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(p.point);
    const std::string folder = FolderBefore();
    const ChildEnd end = RunSession(std::string("kill-at-save ") + p.point + "; " + kSecondRace, folder);
    EXPECT_TRUE(end.Killed()) << end.Describe();
    if (p.point == std::string("synced") || p.point == std::string("written:3")) {
      // Killed with the whole new career written but not yet in place.
      bool temp = false;
      for (const std::string& n : FilesIn(folder)) temp = temp || n.find(".tmp-") != std::string::npos;
      EXPECT_TRUE(temp);
    }
    EXPECT_EQ(CheckWhole(folder, !p.after, p.after), "");
    std::filesystem::remove_all(folder);
  }
}

TEST_F(KillAtSave, AKillAtSaveThatNeverComesLeavesTheSessionToEndAsUsual) {
  const std::string folder = FolderBefore();
  const ChildEnd end = RunSession(std::string("kill-at-save written:1000; ") + kSecondRace, folder);
  EXPECT_EQ(end.ExitCode(), 0) << end.Describe();
  EXPECT_EQ(CheckWhole(folder, false, true), "");
  std::filesystem::remove_all(folder);
}

// Rounds and parallel sessions from TORVANE_KILL_ROUNDS and
// TORVANE_KILL_JOBS (a long run: 1000 and 6).
TEST_F(KillAtSave, KillsAtRandomMomentsAroundTheSaveNeverLoseTheCareer) {
  const char* roundsEnv = std::getenv("TORVANE_KILL_ROUNDS");
  const char* jobsEnv = std::getenv("TORVANE_KILL_JOBS");
  const int rounds = roundsEnv ? std::atoi(roundsEnv) : 12;
  const int jobs = std::max(1, jobsEnv ? std::atoi(jobsEnv) : 4);
  std::mutex m;
  std::vector<std::string> failures;
  int outcomes[4] = {0, 0, 0, 0};  // before, after, ended before the kill; killed with the new file half made
  auto worker = [&](int job) {
    std::mt19937 rng(1000 + job);
    for (int r = job; r < rounds; r += jobs) {
      const std::string folder = FolderBefore();
      const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
      ::inotify_add_watch(watch, folder.c_str(), kWatched);
      SessionChild child(kSecondRace, folder);
      const int ended = static_cast<int>(::syscall(SYS_pidfd_open, child.Pid(), 0));
      // A third of the kills at a random moment of the whole run, the rest
      // at a random change of the folder (most come from the save) and a
      // random spin after.
      const int kind = static_cast<int>(rng() % 3);
      if (kind == 0) {
        NextChange(watch, ended, static_cast<int>(rng() % static_cast<unsigned>(raceMs_ + 1)));
      } else {
        const int changes = 1 + static_cast<int>(rng() % static_cast<unsigned>(changes_));
        for (int c = 0; c < changes && NextChange(watch, ended, 60000);) ++c;
        volatile unsigned spin = 0;
        const unsigned spins = rng() % (kind == 1 ? 20000u : 2000000u);
        for (unsigned k = 0; k < spins; ++k) spin = spin + 1;
      }
      ::kill(child.Pid(), SIGKILL);
      const ChildEnd end = child.Wait();
      bool midSave = false;
      for (const std::string& n : FilesIn(folder)) midSave = midSave || n.find(".tmp-") != std::string::npos;
      ::close(ended);
      ::close(watch);
      int which = 0;
      std::string why = CheckWhole(folder, true, true, &which);
      if (!end.Killed() && end.ExitCode() != 0) why += " (the session: " + end.Describe() + ")";
      std::lock_guard<std::mutex> lock(m);
      ++outcomes[end.Killed() ? which : 2];
      if (end.Killed() && midSave) ++outcomes[3];
      if (!why.empty()) failures.push_back("round " + std::to_string(r) + ": " + why);
      std::filesystem::remove_all(folder);
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker, j);
  for (std::thread& t : threads) t.join();
  for (const std::string& f : failures) ADD_FAILURE() << f;
  std::printf(
      "%d rounds: %d killed leaving the career before (%d of them in the middle of the save), %d after, %d "
      "finished first\n",
      rounds, outcomes[0], outcomes[3], outcomes[1], outcomes[2]);
}
