// Damaged slot files, byte by byte: a real slot of the game's own save cut
// short at many offsets, with bytes flipped (seeded), values of the wrong
// type, integers beyond 32 bits, 1e999, deep nesting and a sparse 100 MB
// file. None stops the start. A file the store cannot read is moved aside
// whole (the same file, renamed) and the career starts new; one it reads
// loads every value that passes its check, and with a value refused is
// copied aside byte for byte; either way one message says where the old
// file is. The keys' own table is tests/game/test_save.cpp.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "SessionChild.h"
#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfos.h"
#include "career/SaveData.h"
#include "career/Stats.h"
#include "game/test_game_fixture.h"
#include "pages/Achievements.h"
#include "platform/store/LocalStore.h"
#include "race/Game.h"

using namespace reliability;

namespace {

enum class Outcome { Unreadable, Refused, Loads, Any };

struct Damaged {
  std::string what;
  std::string bytes;
  Outcome expect;
  uint64_t sparseSize = 0;  // the file extended to this size with a hole
};

// A career unlike the new one in every key.
void MarkCareer() {
  GameVars::currentMonth = 3;
  GameVars::playerName = "Ann";
  Achievements::list[1].complete = true;
  Stats::Add("Total Spins", 3);
  CarData::GetInfo(0)->colorIndex = 11;
  LevelItemInfos::list[0]->days[0]->result = 2;
  Game_Torvane::racerProfiles[3].championshipResults[7] = 18;
  Game::cash = 1234;
  Game::currentScore = 5678;
}

// The text with its one occurrence of `from` replaced.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return text;
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " is not unique";
  return text.substr(0, at) + to + text.substr(at + from.size());
}

std::string Nested(int depth, const std::string& inner) {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

class CorruptSlots : public HeadlessGame {
 protected:
  void SetUp() override {
    racefixture::ResetRaceState();
    plat::DebugLog::SetCapture([this](std::string_view l) { log.emplace_back(l); });
    Clean();
    MarkCareer();
    ASSERT_TRUE(SaveData::Save());
    real = *SlotBytes(folder);
    Clean();
  }
  void TearDown() override {
    plat::DebugLog::SetCapture({});
    Clean();
    racefixture::ResetRaceState();
  }
  void Clean() {
    for (const std::string& name : FilesIn(folder)) std::filesystem::remove(folder + "/" + name);
  }
  std::string SlotPath() const { return folder + "/" + kSlotFile; }

  // The outcome the store and the value checks give these bytes, judged
  // apart from the load; the fields a readable slot fails on in `refused`.
  static Outcome Judge(const std::string& bytes, uint64_t size, std::vector<std::string>& refused) {
    if (size > bytes.size()) return Outcome::Unreadable;  // larger than a slot may be
    std::optional<plat::StoreValue> data = plat::LocalStore::Deserialise(bytes, nullptr);
    if (!data) return Outcome::Unreadable;
    for (const char* key : SaveData::keys)
      for (const SaveData::Refusal& r : SaveData::ReadKey(key, data->Get(key)).refused)
        refused.push_back(r.field);
    return refused.empty() ? Outcome::Loads : Outcome::Refused;
  }
  static std::vector<std::string> RefusedFields() {
    std::vector<std::string> out;
    for (const SaveData::Refusal& r : SaveData::refused) out.push_back(r.field);
    return out;
  }
  // Whether a refused field is the path or holds it ("gamevars" holds
  // "gamevars.currentMonth", "days[1]" does not hold "days[10]").
  static bool Covered(const std::vector<std::string>& refused, std::string_view path) {
    for (const std::string& f : refused) {
      if (path.rfind(f, 0) == 0 &&
          (path.size() == f.size() || path[f.size()] == '.' || path[f.size()] == '['))
        return true;
    }
    return false;
  }

  // Writes the damaged slot, starts a career from it and checks what the
  // start did with it; "" or what was wrong.
  std::string Start(const Damaged& d) {
    Clean();
    {
      std::ofstream out(SlotPath(), std::ios::binary);
      out << d.bytes;
    }
    const uint64_t size = d.sparseSize ? d.sparseSize : d.bytes.size();
    if (d.sparseSize && ::truncate(SlotPath().c_str(), static_cast<off_t>(d.sparseSize)) != 0)
      return "no sparse file";
    struct stat before {};
    ::stat(SlotPath().c_str(), &before);
    std::vector<std::string> refused;
    const Outcome judged = Judge(d.bytes, size, refused);
    if (d.expect != Outcome::Any && judged != d.expect) return "judged otherwise than the table expects";

    racefixture::ResetRaceState();
    log.clear();
    SaveData::Load();

    std::vector<std::string> aside;
    for (const std::string& name : FilesIn(folder))
      if (name.rfind(std::string(kSlotFile) + ".bad-", 0) == 0) aside.push_back(folder + "/" + name);
    int messages = 0;
    std::string message;
    for (const std::string& l : log) {
      if (l.find("Save slot") != std::string::npos) {
        ++messages;
        message = l;
      }
    }
    if (judged == Outcome::Loads) {
      if (!aside.empty() || messages != 0) return "a readable slot was put aside or told: " + message;
      if (!SaveData::refused.empty()) return "a value was refused";
      return {};
    }
    if (aside.size() != 1) return std::to_string(aside.size()) + " files put aside";
    if (messages != 1) return std::to_string(messages) + " messages";
    if (message.find(aside[0]) == std::string::npos)
      return "the message does not name " + aside[0] + ": " + message;
    struct stat kept {};
    ::stat(aside[0].c_str(), &kept);
    if (static_cast<uint64_t>(kept.st_size) != size) return "the file put aside has another size";
    if (judged == Outcome::Unreadable) {
      if (kept.st_ino != before.st_ino) return "the unreadable file was not moved aside whole";
      if (std::filesystem::exists(SlotPath())) return "the unreadable file is still the slot";
      if (Game::cash != 0 || GameVars::currentMonth != 0) return "not a new career";
      return {};
    }
    if (RefusedFields() != refused) return "other fields refused";
    if (ReadBytes(aside[0]) != d.bytes || ReadBytes(SlotPath()) != d.bytes) return "the copy aside differs";
    // The marked values that passed loaded, whatever else was refused.
    const std::pair<const char*, bool> marks[] = {
        {"gamevars.currentMonth", GameVars::currentMonth == 3},
        {"gamevars.playerName", GameVars::playerName == "Ann"},
        {"achievements.completes[1]", Achievements::list[1].complete},
        {"stats.values[17]", Stats::GetValueByName("Total Spins") == 3},
        {"cardata.colors[0]", CarData::GetInfo(0)->colorIndex == 11},
        {"LevelItemInfos.days[0].result", LevelItemInfos::list[0]->days[0]->result == 2},
        {"racerProfiles.profiles[3][7]", Game_Torvane::racerProfiles[3].championshipResults[7] == 18},
        {"cash", Game::cash == 1234},
        {"score", Game::currentScore == 5678},
    };
    if (d.expect == Outcome::Refused) {
      for (const auto& [path, loaded] : marks) {
        if (!Covered(refused, path) && !loaded) return std::string(path) + " passed but did not load";
      }
    }
    return {};
  }

  std::string real;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(CorruptSlots, ASlotCutShortAnywhereIsMovedAsideWholeAndTheCareerStartsNew) {
  std::vector<size_t> cuts = {0, 1, 2, real.size() - 2};
  for (size_t at = 3; at < real.size() - 2; at += real.size() / 80) cuts.push_back(at);
  for (size_t at : cuts) {
    SCOPED_TRACE(at);
    EXPECT_EQ(Start({"cut", real.substr(0, at), Outcome::Unreadable}), "");
  }
  // Only the final newline gone: still the whole career.
  EXPECT_EQ(Start({"no newline", real.substr(0, real.size() - 1), Outcome::Loads}), "");
  EXPECT_EQ(Game::cash, 1234);
}

TEST_F(CorruptSlots, FlippedBytesNeverLoseTheCareerWithoutItsFileKeptAsideAndNamed) {
  std::mt19937 rng(29);
  int outcomes[3] = {};
  for (int c = 0; c < 300; ++c) {
    std::string bytes = real;
    const int flips = 1 + static_cast<int>(rng() % 3);
    // Single bits, as a failing disk or memory flips them, whole bytes,
    // or (every fourth case) a digit turned into another digit, which still
    // reads as a number.
    for (int f = 0; f < flips; ++f) {
      if (c % 4 == 3) {
        size_t at = rng() % bytes.size();
        while (bytes[at] < '1' || bytes[at] > '9') at = (at + 1) % bytes.size();
        bytes[at] = static_cast<char>('1' + rng() % 9);
        continue;
      }
      const unsigned mask = c % 2 ? 1u << (rng() % 8) : 1 + rng() % 255;
      bytes[rng() % bytes.size()] ^= static_cast<char>(mask);
    }
    SCOPED_TRACE(c);
    std::vector<std::string> refused;
    ++outcomes[static_cast<int>(Judge(bytes, bytes.size(), refused))];
    EXPECT_EQ(Start({"flipped", bytes, Outcome::Any}), "");
  }
  std::printf("flipped slots: %d unreadable, %d with a value refused, %d loading whole\n", outcomes[0],
              outcomes[1], outcomes[2]);
  // The table reaches all three outcomes.
  EXPECT_GT(outcomes[0], 0);
  EXPECT_GT(outcomes[1], 0);
  EXPECT_GT(outcomes[2], 0);
}

TEST_F(CorruptSlots, WrongTypesHugeNumbersDeepNestingAndAHugeFileEachGiveOneKeptAsideFile) {
  const std::string cash = "\"cash\": 1234", month = "\"currentMonth\": 3",
                    level = "  \"levels0\": [\n   0.2,";
  const std::vector<Damaged> cases = {
      {"cash a text", Replaced(real, cash, "\"cash\": \"1234\""), Outcome::Refused},
      {"month a Boolean", Replaced(real, month, "\"currentMonth\": true"), Outcome::Refused},
      {"a list one entry long", Replaced(real, level, level + "\n   0.2,"), Outcome::Refused},
      {"achievements a number", Replaced(real, "\"achievements\": {", "\"achievements\": 12, \"spare\": {"),
       Outcome::Refused},
      {"cash 2^32", Replaced(real, cash, "\"cash\": 4294967296"), Outcome::Unreadable},
      {"cash below -2^31", Replaced(real, cash, "\"cash\": -2147483649"), Outcome::Unreadable},
      {"cash beyond 64 bits", Replaced(real, cash, "\"cash\": 99999999999999999999999"), Outcome::Any},
      {"cash 1e999", Replaced(real, cash, "\"cash\": 1e999"), Outcome::Unreadable},
      {"a level -1e999", Replaced(real, level, "  \"levels0\": [\n   -1e999,"), Outcome::Unreadable},
      {"a level 1e-999", Replaced(real, level, "  \"levels0\": [\n   1e-999,"), Outcome::Any},
      {"cash nested 63 deep", Replaced(real, cash, "\"cash\": " + Nested(62, "1234")), Outcome::Refused},
      {"cash nested 65 deep", Replaced(real, cash, "\"cash\": " + Nested(65, "1234")), Outcome::Unreadable},
      {"cash nested 200000 deep", Replaced(real, cash, "\"cash\": " + Nested(200000, "1")),
       Outcome::Unreadable},
      {"objects nested 200000 deep", std::string(200000, '{'), Outcome::Unreadable},
      {"a sparse 100 MB file", real, Outcome::Unreadable, 100ull << 20},
      {"null", "null", Outcome::Unreadable},
      {"an array", "[1, 2]", Outcome::Unreadable},
      {"a NUL byte", Replaced(real, cash, std::string("\"cash\":\0 1234", 13)), Outcome::Unreadable},
      {"text after the end", real + "}", Outcome::Unreadable},
      {"a name of bad UTF-8", Replaced(real, "\"Ann\"", "\"A\xffn\""), Outcome::Any},
      {"cash twice, the last counting", Replaced(real, "\"score\": 5678", "\"score\": 5678, \"cash\": 7"),
       Outcome::Loads},
  };
  for (const Damaged& d : cases) {
    SCOPED_TRACE(d.what);
    EXPECT_EQ(Start(d), "");
  }
}

TEST_F(CorruptSlots, TheGameStartsOnTheWorstOfThemAndSaysWhereTheFileWent) {
  const std::string child = MakeFolder("torvane-corrupt");
  const std::string cash = "\"cash\": 1234";
  const struct {
    const char* what;
    std::string bytes;
    uint64_t sparse;
  } cases[] = {
      {"sparse 100 MB", real, 100ull << 20},
      {"nested 200000 deep", Replaced(real, cash, "\"cash\": " + Nested(200000, "1")), 0},
      {"cut in half", real.substr(0, real.size() / 2), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : FilesIn(child)) std::filesystem::remove(child + "/" + name);
    std::ofstream(child + "/" + kSlotFile, std::ios::binary) << c.bytes;
    if (c.sparse) {
      ASSERT_EQ(::truncate((child + "/" + kSlotFile).c_str(), static_cast<off_t>(c.sparse)), 0);
    }
    const ChildEnd end = RunSession("wait 30", child);
    EXPECT_EQ(end.ExitCode(), 0) << end.Describe();
    const std::vector<std::string> files = FilesIn(child);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1], kLockFile);
    EXPECT_NE(end.err.find("moved aside to " + child + "/" + files[0]), std::string::npos) << end.err;
  }
  std::filesystem::remove_all(child);
}
