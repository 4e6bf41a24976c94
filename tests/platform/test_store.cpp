/*
 * These tests drive the save store through its public calls, mostly by writing slot files by hand
 * or through a slot, opening them, and checking the values, the files left in the folder and the
 * logged messages. Tests that check persistence set values, close the slot and open it again, so
 * what they read has been through the file. The fixture's folder and log are shared by the steps
 * of a test, so table-driven tests empty the folder before each case, and clear the log too where
 * they check it. Bad content, special files and failed writes are told apart by what stays on disk
 * and by the wording of the message.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "platform/store/LocalStore.h"
#include "support/InChild.h"
#include "test_store_fixture.h"

using plat::LocalStore;
using plat::StoreSlot;
using plat::StoreValue;

namespace {

// Binary mode keeps the bytes as they are, which the comparisons with bad files rely on. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces any earlier content. The stream closes when the function returns, so the text is in the
// file before a following Open reads it.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Values chosen to strain a round trip: whole reals such as 1.0 beside integers, the largest
// int32_t, a string with a quote, a two-byte UTF-8 character and a newline, and an empty array, an
// empty object and a none value nested in an array. Each call builds an equal value, so a test can
// save one and compare with another.
StoreValue Career() {
  StoreValue gv = StoreValue::MakeObject();
  gv.Set("currentMonth", int32_t{0});
  gv.Set("levels0", StoreValue::Array{0.2, 0.2, 1.0});
  gv.Set("upgradeLevels", StoreValue::Array{int32_t{0}, int32_t{-3}, std::numeric_limits<int32_t>::max()});
  gv.Set("SeasonsAvailable", StoreValue::Array{true, false, false});
  gv.Set("playerName", "Pl\"ayer \xc3\xa9\n");
  gv.Set("nested", StoreValue::Array{StoreValue::Array{}, StoreValue::MakeObject(), StoreValue()});
  return gv;
}

// An object of n integer keys, "k0" to "k<n-1>".
std::string ManyKeys(int n) {
  // The comma goes before each key but the first, so n = 2 gives {"k0":0,"k1":1} and n = 0 gives
  // {}.
  std::string text = "{";
  for (int i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

}  // namespace

using Store = StoreFolder;

TEST_F(Store, AFirstRunGivesAnEmptySlotAndWritesNothing) {
  std::optional<StoreSlot> slot = LocalStore::Open("torvane135534");
  // An ASSERT ends the test here, because dereferencing an empty optional in the lines below would
  // be undefined.
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->Size(), 0u);
  EXPECT_EQ(slot->Get("cash"), nullptr);
  EXPECT_TRUE(slot->Close());
  EXPECT_TRUE(Files().empty());
}

TEST_F(Store, EveryKindOfValueComesBackAsItWasIntegersAndRealsApart) {
  {
    // The inner block destroys this slot before the second Open, so the checks below read what
    // Close wrote and not values still in memory.
    std::optional<StoreSlot> slot = LocalStore::Open("torvane135534");
    ASSERT_TRUE(slot);
    slot->Set("gamevars", Career());
    slot->Set("cash", int32_t{5});
    slot->Set("score", 5.0);
    slot->Set("min", std::numeric_limits<int32_t>::min());
    EXPECT_GT(slot->Size(), 0u);
    ASSERT_TRUE(slot->Close());
  }
  std::optional<StoreSlot> slot = LocalStore::Open("torvane135534");
  ASSERT_TRUE(slot);
  ASSERT_NE(slot->Get("cash"), nullptr);
  EXPECT_TRUE(slot->Get("cash")->IsInt());
  EXPECT_EQ(slot->Get("cash")->AsInt(), 5);
  EXPECT_TRUE(slot->Get("score")->IsReal());
  // AsInt returns its argument when the value is not an integer, so -1 here shows that 5.0 was not
  // converted, while AsNumber still gives 5.0.
  EXPECT_EQ(slot->Get("score")->AsInt(-1), -1);  // a real is not read as an integer
  EXPECT_EQ(slot->Get("score")->AsNumber(), 5.0);
  EXPECT_EQ(slot->Get("min")->AsInt(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(*slot->Get("gamevars"), Career());
  const StoreValue::Array& levels = *slot->Get("gamevars")->Get("levels0")->AsArray();
  EXPECT_TRUE(levels[2].IsReal());  // 1.0 stays a real
  // Keys keep the order in which they were first set.
  const StoreValue::Object& keys = *slot->Data().AsObject();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].name, "gamevars");
  EXPECT_EQ(keys[3].name, "min");
}

TEST_F(Store, AfterClearOnlyTheKeysWrittenThenRemain) {
  {
    std::optional<StoreSlot> slot = LocalStore::Open("s");
    slot->Set("old", true);
    slot->Set("cash", int32_t{1});
    ASSERT_TRUE(slot->Close());
  }
  {
    std::optional<StoreSlot> slot = LocalStore::Open("s");
    slot->Clear();
    EXPECT_EQ(slot->Size(), 0u);
    slot->Set("cash", int32_t{2});
    ASSERT_TRUE(slot->Close());
  }
  std::optional<StoreSlot> slot = LocalStore::Open("s");
  EXPECT_EQ(slot->Get("old"), nullptr);
  EXPECT_EQ(slot->Get("cash")->AsInt(), 2);
  // The exact list also shows that the save left no temporary file behind.
  EXPECT_EQ(Files(), std::vector<std::string>{"s.json"});
}

TEST_F(Store, NonFiniteRealsAreKeptAsNoValue) {
  {
    std::optional<StoreSlot> slot = LocalStore::Open("s");
    slot->Set("nan", std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(slot->Close());
  }
  std::optional<StoreSlot> slot = LocalStore::Open("s");
  // The key itself survives, so Get gives a none value and not the null pointer of a missing key.
  ASSERT_NE(slot->Get("nan"), nullptr);
  EXPECT_TRUE(slot->Get("nan")->IsNone());
  EXPECT_FALSE(Logged("moved aside"));
}

TEST_F(Store, ABadFileIsMovedAsideUnchangedReportedAndTheSlotReadsEmpty) {
  // The number cases sit just past a limit: 4294967296 is 2^32, and -2147483649 is one below the
  // smallest int32_t. The key limit counts the whole document: two objects of 6000 keys are
  // refused together, though 9000 keys in one object load in a later test.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{\"cash\": 12,"},
      {"empty file", ""},
      {"not an object", "[1, 2, 3]"},
      {"integer over 32 bits", "{\"cash\": 4294967296}"},
      {"integer under 32 bits", "{\"stats\": {\"values\": [1, -2147483649]}}"},
      {"binary garbage", "\x89PNG\r\n\x1a\n\xff\xfe"},
      {"nested too deeply", "{\"a\":" + std::string(500, '[') + std::string(500, ']') + "}"},
      {"number beyond a double", "{\"cash\": 1e400}"},
      {"negative number beyond a double", "{\"stats\": [1, -1e400]}"},
      {"more keys than a save can hold", ManyKeys(10001)},
      {"more keys spread over objects", "{\"a\": " + ManyKeys(6000) + ", \"b\": " + ManyKeys(6000) + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The file count and the log checks below hold for one case only if nothing is left from the
    // case before.
    for (const std::string& f : Files()) std::filesystem::remove(folder + "/" + f);
    log.clear();
    const std::string& text = c.text;
    WriteFile(folder + "/slot.json", text);

    std::optional<StoreSlot> slot = LocalStore::Open("slot");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->Size(), 0u);
    EXPECT_TRUE(Logged("could not be read"));
    EXPECT_TRUE(Logged("moved aside"));
    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // name is left open.
    EXPECT_EQ(files[0].rfind("slot.json.bad-", 0), 0u) << files[0];
    EXPECT_EQ(ReadFile(folder + "/" + files[0]), text);

    // A later save writes a fresh slot beside the kept bad file.
    slot->Set("cash", int32_t{3});
    ASSERT_TRUE(slot->Close());
    EXPECT_EQ(Files().size(), 2u);
    // The temporary slot lives to the end of the full expression, so the pointer from Get is still
    // valid when AsInt reads it.
    EXPECT_EQ(LocalStore::Open("slot")->Get("cash")->AsInt(), 3);
  }
}

TEST_F(Store, TwoBadFilesInOneSecondBothSurvive) {
  WriteFile(folder + "/slot.json", "bad one");
  // Opening alone moves the bad file aside, which frees the name slot.json for the second one. If
  // both got the same new name, the second move would replace the first file and one text would be
  // lost.
  LocalStore::Open("slot");
  WriteFile(folder + "/slot.json", "bad two");
  LocalStore::Open("slot");
  const std::vector<std::string> files = Files();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_NE(ReadFile(folder + "/" + files[0]), ReadFile(folder + "/" + files[1]));
}

TEST_F(Store, SlotNamesThatAreNotPlainFileNamesAreRefused) {
  for (const char* name : {"", "../escape", "a/b", ".hidden", "sp ace", "semi;colon"}) {
    EXPECT_FALSE(LocalStore::Open(name)) << name;
  }
  EXPECT_TRUE(Files().empty());
}

TEST_F(Store, ATemporaryFileOfADeadWriterIsRemovedOnOpen) {
  // Pid 2^22 + 1 is above the kernel's maximum, so no process has it.
  WriteFile(folder + "/s.json.tmp-4194305", "{\"half\": ");
  // A leftover of another slot, which opening "s" must not touch even though its writer is just as
  // dead.
  WriteFile(folder + "/other.json.tmp-4194305", "x");
  LocalStore::Open("s");
  EXPECT_EQ(Files(), std::vector<std::string>{"other.json.tmp-4194305"});
}

TEST_F(Store, AFolderThatCannotHoldTheSlotFailsTheSaveWithAMessage) {
  WriteFile(folder + "/blocker", "a file where the folder should be");
  LocalStore::SetFolder(folder + "/blocker");
  std::optional<StoreSlot> slot = LocalStore::Open("s");
  // Either outcome of Open is accepted; only if a slot is given must its save fail and log
  // something.
  if (slot) {
    slot->Set("cash", int32_t{1});
    EXPECT_FALSE(slot->Close());
    EXPECT_FALSE(log.empty());
  }
  EXPECT_EQ(ReadFile(folder + "/blocker"), "a file where the folder should be");
}

TEST_F(Store, ASlotOfManyKeysLoadsWholeAndInOrder) {
  // Well beyond a real save (about 40 keys) and within the store's bound.
  WriteFile(folder + "/slot.json", "{\"big\": " + ManyKeys(9000) + "}");
  std::optional<StoreSlot> slot = LocalStore::Open("slot");
  ASSERT_TRUE(slot);
  const StoreValue::Object* big = slot->Get("big")->AsObject();
  ASSERT_NE(big, nullptr);
  ASSERT_EQ(big->size(), 9000u);
  EXPECT_EQ((*big)[0].name, "k0");
  EXPECT_EQ((*big)[8999].name, "k8999");
  EXPECT_EQ((*big)[8999].value.AsInt(), 8999);
  EXPECT_FALSE(Logged("could not be read"));
}

TEST_F(Store, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
  // The second "a" changes the value from 1 to 3 but adds no entry, so the order is a, b, c. The
  // nested object follows the same rule: "x" ends as one key holding 2.
  WriteFile(folder + "/slot.json", "{\"a\": 1, \"b\": {\"x\": 1, \"x\": 2}, \"a\": 3, \"c\": 4}");
  std::optional<StoreSlot> slot = LocalStore::Open("slot");
  const StoreValue::Object& keys = *slot->Data().AsObject();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].name, "a");
  EXPECT_EQ(keys[0].value.AsInt(), 3);
  EXPECT_EQ(keys[1].value.AsObject()->size(), 1u);
  EXPECT_EQ(keys[1].value.Get("x")->AsInt(), 2);
  EXPECT_EQ(keys[2].name, "c");
}

TEST_F(Store, SlotsThatAreNoPlainReadableFileAreRefusedWithoutBlocking) {
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and get the path as an argument.
    void (*make)(const std::string& path);
    const char* message;
  } cases[] = {
      // A FIFO with no writer would block an ordinary open for ever.
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "not a regular file"},
      // A sparse 200 MB file: refused on its size alone, before any byte is read.
      {"a file past the size limit",
       [](const std::string& p) {
         WriteFile(p, "{}");
         // 200u << 20 is 209715200, the size the expected message quotes.
         std::filesystem::resize_file(p, 200u << 20);
       },
       "too large, 209715200 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all is needed here because a case can leave a folder in the slot's place.
    for (const std::string& f : Files()) std::filesystem::remove_all(folder + "/" + f);
    log.clear();
    const std::string path = folder + "/slot.json";
    c.make(path);
    std::optional<StoreSlot> slot = LocalStore::Open("slot");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->Size(), 0u);
    EXPECT_TRUE(Logged(c.message));
  }
  // A special file is left where it is and never written over.
  for (const std::string& f : Files()) std::filesystem::remove_all(folder + "/" + f);
  ASSERT_EQ(::mkfifo((folder + "/slot.json").c_str(), 0600), 0);
  std::optional<StoreSlot> slot = LocalStore::Open("slot");
  slot->Set("cash", int32_t{1});
  EXPECT_FALSE(slot->Close());
  EXPECT_TRUE(std::filesystem::is_fifo(folder + "/slot.json"));
}

TEST_F(Store, RawBytesOfABadFileAreEscapedInTheMessage) {
  const std::string cases[] = {
      "{\"cash\": \xff\xfe}", "\x1b[31m{",
      "{\"\\u001b[2J\": 1e400}",  // a key with a terminal control sequence
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    for (const std::string& f : Files()) std::filesystem::remove(folder + "/" + f);
    log.clear();
    WriteFile(folder + "/slot.json", text);
    LocalStore::Open("slot");
    ASSERT_TRUE(Logged("could not be read"));
    for (const std::string& line : log) {
      for (char ch : line) {
        // Through unsigned char, a raw 0xff prints as 255 in the failure text; a signed char would
        // give -1. The accepted range, 0x20 to 0x7e, is printable ASCII, so a newline or tab in a
        // message fails too.
        const unsigned char c = static_cast<unsigned char>(ch);
        EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte " << int(c) << " in: " << line;
      }
    }
  }
  EXPECT_TRUE(Logged("\\x1b"));
}

TEST_F(Store, AFailedSaveSaysWhyInAFewWordsAndAWriteThatWorksClearsIt) {
  // A child that may write no more than 8 bytes to a file, as on a full disk.
  EXPECT_EQ(InChild(8,
                    [] {
                      std::optional<StoreSlot> slot = LocalStore::Open("slot");
                      slot->Set("cash", StoreValue("a value longer than eight bytes"));
                      // The child's answer comes back as text, so a save that succeeds by mistake
                      // shows up as "written" in the failed comparison.
                      return slot->Close() ? std::string("written") : slot->LastFailure();
                    }),
            "the disk is full");
  const struct {
    const char* what;
    void (*make)(const std::string& folder);
    std::string slotFolder;  // under the test's folder
    const char* reason;
  } cases[] = {
      {"the save folder is a file", [](const std::string& f) { WriteFile(f + "/blocker", "x"); }, "/blocker",
       "the save folder cannot be written"},
      {"a folder in the slot file's place",
       [](const std::string& f) { std::filesystem::create_directory(f + "/slot.json"); }, "",
       "the save folder cannot be written"},
      {"a FIFO in the slot file's place",
       [](const std::string& f) { ::mkfifo((f + "/slot.json").c_str(), 0600); }, "",
       "the save file could not be written"},
      {"a non-empty folder where the temporary file goes",
       [](const std::string& f) {
         // The store puts its process id in the temporary file's name, so this must be the id of
         // the process that saves. The inner folder x keeps the obstacle from being removed as an
         // empty folder.
         std::filesystem::create_directories(f + "/slot.json.tmp-" + std::to_string(::getpid()) + "/x");
       },
       "", "the save folder cannot be written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& f : Files()) std::filesystem::remove_all(folder + "/" + f);
    c.make(folder);
    LocalStore::SetFolder(folder + c.slotFolder);
    std::optional<StoreSlot> slot = LocalStore::Open("slot");
    ASSERT_TRUE(slot);
    // Opening alone records no failure, even with the obstacle in place; the reason appears once
    // Flush has failed.
    EXPECT_EQ(slot->LastFailure(), "");
    slot->Set("cash", int32_t{1});
    EXPECT_FALSE(slot->Flush());
    EXPECT_EQ(slot->LastFailure(), c.reason);
    LocalStore::SetFolder(folder);
  }
  for (const std::string& f : Files()) std::filesystem::remove_all(folder + "/" + f);
  std::optional<StoreSlot> slot = LocalStore::Open("slot");
  const std::string temp = folder + "/slot.json.tmp-" + std::to_string(::getpid());
  // The obstacle is made after Open, so the slot starts normally and only its write is blocked.
  // Once it is gone, the same slot flushes without another Set, and the success empties the
  // recorded reason.
  std::filesystem::create_directories(temp + "/x");
  slot->Set("cash", int32_t{1});
  EXPECT_FALSE(slot->Flush());
  std::filesystem::remove_all(temp);
  EXPECT_TRUE(slot->Flush());
  EXPECT_EQ(slot->LastFailure(), "");
}
