// Saves that cannot be written: a full disk (a session child under a
// file-size limit, since CI runs as root and permission bits stop nothing)
// and a save folder that cannot exist (a path through a regular file). Each
// is told in a clear message, the game goes on to its result page, and the
// previous slot still loads.
#include <gtest/gtest.h>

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
  // The disk fills: no file may grow beyond 4 KB, less than a save.
  ASSERT_GT(before.size(), 4096u);
  const ChildEnd full =
      RunSession("seed 22; day 2; drive finish; page levelcomplete 400; wait 30", folder, 4096);
  EXPECT_EQ(full.ExitCode(), 0) << full.Describe();
  EXPECT_NE(full.err.find("failed (write: File too large); the previous save is kept."), std::string::npos)
      << full.err;
  EXPECT_EQ(SlotBytes(folder), before);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{kSlotFile});  // the part-written file went
  const ChildEnd next = RunSession("wait 2", folder);
  EXPECT_EQ(next.ExitCode(), 0) << next.Describe();
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(SlotBytes(folder), before);
  std::filesystem::remove_all(folder);
}

TEST(FailedWrites, ASaveFolderThroughAFileIsToldAndTheGameGoesOn) {
  const std::string parent = MakeFolder("torvane-nofolder");
  std::ofstream(parent + "/file") << "in the way";
  const ChildEnd end = RunSession(kRace, parent + "/file/save");
  EXPECT_EQ(end.ExitCode(), 0) << end.Describe();
  // Told at the start (the slot cannot be opened) and at the save.
  EXPECT_NE(end.err.find("could not be opened (" + parent + "/file/save/" + kSlotFile + ": Not a directory)"),
            std::string::npos)
      << end.err;
  EXPECT_NE(end.err.find("is not written"), std::string::npos) << end.err;
  EXPECT_EQ(ReadBytes(parent + "/file"), "in the way");
  std::filesystem::remove_all(parent);
}
