// A save killed at any point leaves the previous slot loadable: the child
// process writes, the parent kills it, then reads the slot back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/store/LocalStore.h"
#include "test_store_fixture.h"

using plat::LocalStore;
using plat::StoreSlot;
using plat::StoreValue;

namespace {

// A generation of the career: big enough for many write chunks, and every
// entry derived from the generation so a torn mix of two would show.
StoreValue Generation(int32_t gen) {
  StoreValue v = StoreValue::MakeObject();
  v.Set("gen", gen);
  StoreValue::Array payload;
  for (int32_t i = 0; i < 6000; ++i) payload.emplace_back(gen * 7919 + i);
  v.Set("payload", std::move(payload));
  v.Set("real", gen + 0.5);
  return v;
}

void Save(int32_t gen) {
  std::optional<StoreSlot> slot = LocalStore::Open("torvane135534");
  if (!slot) _exit(3);
  slot->Clear();
  slot->Set("career", Generation(gen));
  slot->Set("cash", gen);
  if (!slot->Close()) _exit(4);
}

// The generation the slot holds, checking that it is whole; -1 when broken.
int32_t LoadedGeneration() {
  std::optional<StoreSlot> slot = LocalStore::Open("torvane135534");
  if (!slot || !slot->Get("career") || !slot->Get("cash")) return -1;
  const int32_t gen = slot->Get("cash")->AsInt(-1);
  if (*slot->Get("career") != Generation(gen)) return -1;
  return gen;
}

void WaitKilled(pid_t pid) {
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

}  // namespace

using StoreCrash = StoreFolder;

TEST_F(StoreCrash, AKillAtEveryStageOfASaveLeavesAWholeSlot) {
  Save(1);
  ASSERT_EQ(LoadedGeneration(), 1);
  using Stage = LocalStore::WriteStage;
  const struct {
    Stage stage;
    int occurrence;  // which report of the stage kills
    int32_t expect;  // generation that loads afterwards
  } points[] = {
      {Stage::Begin, 1, 1},       {Stage::TempOpened, 1, 1},   {Stage::PartWritten, 1, 1},
      {Stage::PartWritten, 7, 1}, {Stage::PartWritten, 15, 1}, {Stage::Synced, 1, 1},
      {Stage::Renamed, 1, 2},
  };
  int32_t before = 1;
  for (const auto& p : points) {
    SCOPED_TRACE(static_cast<int>(p.stage) * 100 + p.occurrence);
    const int32_t next = before + 1;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int seen = 0;
      LocalStore::SetWriteHook([&](Stage s) {
        if (s == p.stage && ++seen == p.occurrence) raise(SIGKILL);
      });
      Save(next);
      _exit(0);
    }
    WaitKilled(pid);
    const int32_t loaded = LoadedGeneration();
    EXPECT_EQ(loaded, p.expect == 1 ? before : next);
    EXPECT_FALSE(Logged("could not be read"));
    before = loaded;
  }
  // The dead writers' temporary files went with the next open.
  EXPECT_EQ(Files(), std::vector<std::string>{"torvane135534.json"});
}

TEST_F(StoreCrash, KillsAtRandomMomentsNeverLoseTheLastWholeSave) {
  Save(0);
  std::mt19937 rng(1234);
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    const int32_t before = LoadedGeneration();
    ASSERT_GE(before, 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      for (int32_t gen = before + 1;; ++gen) {
        const char b = 1;
        if (write(fds[1], &b, 1) != 1) _exit(5);  // a save begins
        Save(gen);
      }
    }
    close(fds[1]);
    // Let the child start a random number of saves, then kill it at a random
    // moment of the current one.
    const int saves = std::uniform_int_distribution<int>(1, 3)(rng);
    char b;
    for (int k = 0; k < saves; ++k) ASSERT_EQ(read(fds[0], &b, 1), 1);
    volatile unsigned spin = 0;
    const unsigned spins = std::uniform_int_distribution<unsigned>(0, 3'000'000)(rng);
    for (unsigned k = 0; k < spins; ++k) spin = spin + 1;
    kill(pid, SIGKILL);
    WaitKilled(pid);
    close(fds[0]);
    const int32_t after = LoadedGeneration();
    EXPECT_GE(after, before);  // the previous save or a later whole one
    EXPECT_FALSE(Logged("could not be read"));
  }
}
