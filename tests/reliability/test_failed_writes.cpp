// Saves that cannot be written: a full disk (a session child under a
// file-size limit, since CI runs as root and permission bits stop nothing)
// and save folders that cannot be used (a path through a regular file, a
// folder that cannot be made). Each is told in a clear message that says
// what is true, the game goes on to its result page, and the previous slot,
// where there is one, still loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SessionChild.h"

using namespace reliability;

namespace {

constexpr const char* kRace = "seed 21; day 1; drive finish; page levelcomplete 400; wait 30";

}  // namespace

TEST(FailedWrites, AFullDiskIsToldTheGameGoesOnAndThePreviousSlotLoads) {
  const std::string folder = MakeFolder("torvane-full");
  // A career to keep: the first race saved on a disk with room.
  ASSERT_EQ(RunSession(kRace, folder).ExitCode(), 0);
  const std::string before = *SlotBytes(folder);
  // The disk fills: no file may grow beyond 4 KB, less than a save. The
  // child's SIGXFSZ keeps its default action: the game itself must ignore it.
  ASSERT_GT(before.size(), 4096u);
  const ChildEnd full =
      RunSession("seed 22; day 2; drive finish; page levelcomplete 400; wait 30", folder, 4096);
  EXPECT_EQ(full.ExitCode(), 0) << full.Describe();
  EXPECT_NE(full.err.find("failed (write: File too large); the previous save is kept."), std::string::npos)
      << full.err;
  EXPECT_EQ(SlotBytes(folder), before);
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{kSlotFile, kLockFile}));  // the part-written file went
  const ChildEnd next = RunSession("wait 2", folder);
  EXPECT_EQ(next.ExitCode(), 0) << next.Describe();
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(SlotBytes(folder), before);
  std::filesystem::remove_all(folder);
}

TEST(FailedWrites, AFirstSaveOnAFullDiskSaysThereIsNoPreviousSave) {
  const std::string folder = MakeFolder("torvane-full-first");
  const ChildEnd full = RunSession(kRace, folder, 4096);
  EXPECT_EQ(full.ExitCode(), 0) << full.Describe();
  EXPECT_NE(full.err.find("failed (write: File too large); there is no previous save to keep."),
            std::string::npos)
      << full.err;
  EXPECT_EQ(full.err.find("the previous save is kept"), std::string::npos) << full.err;
  EXPECT_EQ(SlotBytes(folder), std::nullopt);
  std::filesystem::remove_all(folder);
}

TEST(FailedWrites, AnUnusableSaveFolderIsToldAtStartAndItsSaveFailureSaysWhatIsTrue) {
  const std::string parent = MakeFolder("torvane-nofolder");
  std::ofstream(parent + "/file") << "in the way";
  const struct {
    const char* what;
    std::string folder;
    const char* reason;
  } cases[] = {
      {"a path through a file", parent + "/file/save", "Not a directory"},
      // No one, root included, makes a folder in /proc.
      {"a folder that cannot be made", "/proc/torvane-nofolder-" + std::to_string(::getpid()),
       "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string told =
        "The save folder " + c.folder + " cannot be used (" + c.reason + "); progress will not be kept.";
    // Told at start, before any save: the game's own start, then a race.
    const ChildEnd start = RunGame({"--headless", "--ticks", "3", "--data", c.folder});
    EXPECT_EQ(start.ExitCode(), 0) << start.Describe();
    EXPECT_NE(start.err.find(told), std::string::npos) << start.err;
    const ChildEnd race = RunSession(kRace, c.folder);
    EXPECT_EQ(race.ExitCode(), 0) << race.Describe();
    EXPECT_EQ(race.err.find("torvane: " + told), 0u) << race.err;  // the first word of the run
    EXPECT_NE(
        race.err.find(std::string("failed (open: ") + c.reason + "); there is no previous save to keep."),
        std::string::npos)
        << race.err;
    EXPECT_EQ(race.err.find("the previous save is kept"), std::string::npos) << race.err;
  }
  EXPECT_EQ(ReadBytes(parent + "/file"), "in the way");
  std::filesystem::remove_all(parent);
}
