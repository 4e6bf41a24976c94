// A real career damaged one value at a time: ten days driven by the session
// driver from a new career, then the garage (a paint and four upgrades,
// saved by its continue). Each start keeps every value of the career but the
// damaged one, which takes a new career's value; the slot is copied aside
// byte for byte, the message names the field, and the title page shows the
// notice once, closed by a tap on its OK. A list one entry long is refused
// the same way, every entry within the game's length kept; a whole number
// written as a real loads as the career, silently.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SessionChild.h"
#include "career/SaveData.h"
#include "game/test_game_fixture.h"
#include "pages/BasePage_Manger.h"
#include "pages/SaveNotice.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/store/LocalStore.h"
#include "race/Main.h"

using namespace reliability;
using plat::StoreValue;

namespace {

std::string TenDays() {
  std::string steps = "seed 1";
  for (int day = 1; day <= 10; ++day) steps += "; day " + std::to_string(day) + "; drive";
  return steps +
         "; wait 90; open shop; page shop; wait 20; click colour_palette.color5; click "
         "upgrade1.buttonUpgrade;"
         " click upgrade3.buttonUpgrade; click upgrade3.buttonUpgrade; click upgrade6.buttonUpgrade;"
         " click btn_continue; page levelselect";
}

// The value at a path such as "LevelItemInfos.days[3].result"; none when
// the path leads nowhere.
StoreValue* At(StoreValue& root, std::string_view path) {
  StoreValue* v = &root;
  size_t i = 0;
  while (v && i < path.size()) {
    if (path[i] == '.') ++i;
    if (path[i] == '[') {
      const size_t close = path.find(']', i);
      const size_t n = std::stoul(std::string(path.substr(i + 1, close - i - 1)));
      StoreValue::Array* a = v->AsArray();
      v = a && n < a->size() ? &(*a)[n] : nullptr;
      i = close + 1;
      continue;
    }
    const size_t end = path.find_first_of(".[", i);
    const std::string name(path.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    v = const_cast<StoreValue*>(v->Get(name));
    i = end == std::string_view::npos ? path.size() : end;
  }
  return v;
}

// The first path at which the two differ, or "".
std::string FirstDifference(const StoreValue& a, const StoreValue& b, const std::string& path = "") {
  if (a.kind() != b.kind()) return path.empty() ? "(the whole)" : path;
  if (const StoreValue::Object* o = a.AsObject()) {
    if (o->size() != b.AsObject()->size()) return path + " (fields)";
    for (const StoreValue::Field& f : *o) {
      const StoreValue* other = b.Get(f.name);
      if (!other) return path + "." + f.name;
      std::string d = FirstDifference(f.value, *other, path.empty() ? f.name : path + "." + f.name);
      if (!d.empty()) return d;
    }
    return {};
  }
  if (const StoreValue::Array* x = a.AsArray()) {
    if (x->size() != b.AsArray()->size()) return path + " (length)";
    for (size_t i = 0; i < x->size(); ++i) {
      std::string d = FirstDifference((*x)[i], (*b.AsArray())[i], path + "[" + std::to_string(i) + "]");
      if (!d.empty()) return d;
    }
    return {};
  }
  return a == b ? "" : path;
}

struct Case {
  const char* what;
  std::function<void(StoreValue& slot)> damage;  // none: the file cut in half
  std::vector<std::string> refused;              // the fields refused, none for a whole load
  std::vector<std::string> reset;                // the paths that take the new career's value
  const char* named = "";                        // in the message
};

class DamagedCareer : public HeadlessGame {
 protected:
  static void SetUpTestSuite() {
    HeadlessGame::SetUpTestSuite();
    const std::string played = MakeFolder("torvane-tendays");
    const ChildEnd end = RunSession(TenDays(), played);
    ASSERT_EQ(end.ExitCode(), 0) << end.Describe();
    careerBytes = SlotBytes(played).value_or("");
    std::filesystem::remove_all(played);
    std::optional<StoreValue> read = plat::LocalStore::Deserialise(careerBytes, nullptr);
    ASSERT_TRUE(read);
    career = *read;
  }
  void SetUp() override {
    ASSERT_FALSE(careerBytes.empty());
    plat::DebugLog::SetCapture([this](std::string_view l) { log.emplace_back(l); });
    ClearPages();
    Clean();
  }
  void TearDown() override {
    ClearPages();
    plat::DebugLog::SetCapture({});
    Clean();
    racefixture::ResetRaceState();
  }
  void Clean() {
    for (const std::string& name : FilesIn(folder)) std::filesystem::remove(folder + "/" + name);
  }

  // The career the game holds, as its next save writes it.
  static StoreValue Held() {
    EXPECT_TRUE(SaveData::Save());
    std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(SaveData::slotName);
    return slot ? slot->Data() : StoreValue();
  }

  // Starts on the case's slot and checks the load, the copy, the message
  // and the title page; "" or what went wrong.
  std::string Start(const Case& c) {
    racefixture::ResetRaceState();
    StoreValue fresh = Held();
    Clean();
    std::string bytes = careerBytes.substr(0, careerBytes.size() / 2);
    if (c.damage) {
      StoreValue slot = career;
      c.damage(slot);
      bytes = plat::LocalStore::Serialise(slot);
    }
    const std::string slotPath = folder + "/" + kSlotFile;
    std::ofstream(slotPath, std::ios::binary) << bytes;

    racefixture::ResetRaceState();
    log.clear();
    SaveData::Load();
    std::vector<std::string> refused;
    for (const SaveData::Refusal& r : SaveData::refused) refused.push_back(r.field);
    if (refused != c.refused) return "other fields refused";
    std::vector<std::string> aside;
    for (const std::string& name : FilesIn(folder))
      if (name != kSlotFile) aside.push_back(folder + "/" + name);
    std::string message;
    for (const std::string& l : log)
      if (l.find("Save slot") != std::string::npos) message += l;
    const std::string sentence = !c.damage           ? SaveData::kNewCareer
                                 : c.refused.empty() ? ""
                                                     : SaveData::kPartLoaded;
    if (sentence.empty()) {
      if (!aside.empty() || !message.empty()) return "a whole career was put aside or told: " + message;
    } else {
      if (aside.size() != 1) return std::to_string(aside.size()) + " files put aside";
      if (ReadBytes(aside[0]) != bytes) return "the file put aside differs from the slot read";
      if (message.find(aside[0]) == std::string::npos) return "the message does not name " + aside[0];
      if (message.find(c.named) == std::string::npos)
        return "the message does not name " + std::string(c.named);
    }

    // Every value of the ten days but those reset.
    StoreValue expected = c.damage ? career : fresh;
    for (const std::string& path : c.reset) {
      StoreValue* want = At(expected, path);
      const StoreValue* now = At(fresh, path);
      if (!want || !now) return "no " + path;
      *want = *now;
    }

    // The title tells once; OK closes the notice.
    BasePage_Manger::StartTransitionImmediate("title");
    plat::Clip& title = *BasePage_Manger::currentScreen->titleMC;
    std::shared_ptr<plat::Clip> notice = title.find<plat::Clip>(SaveNotice::kName);
    if (sentence.empty() != !notice) return notice ? "a notice for a whole career" : "no notice";
    if (notice) {
      auto text = notice->find<plat::TextField>("inner.textMessage");
      auto file = notice->find<plat::TextField>("inner.textFile");
      if (!text || text->text() != sentence) return "the notice does not say \"" + sentence + "\"";
      if (!file || file->text() != SaveNotice::KeptAs(aside[0])) return "the notice does not name the file";
      host->runTicks(4);  // the card pops in
      Tap(*notice->find("inner.btn_ok"));
      if (title.find(SaveNotice::kName)) return "OK did not close the notice";
      BasePage_Manger::StartTransitionImmediate("title");
      if (BasePage_Manger::currentScreen->titleMC->find(SaveNotice::kName)) return "the notice came back";
    }
    if (std::string d = FirstDifference(Held(), expected); !d.empty()) return "the career differs at " + d;
    return {};
  }

  static inline std::string careerBytes;
  static inline StoreValue career;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(DamagedCareer, EachDamagedValueAloneTakesANewCareersValueAndTheTitleSaysSoOnce) {
  // The career has what the cases damage.
  ASSERT_TRUE(At(career, "LevelItemInfos.days[3].played")->AsBool());
  ASSERT_EQ(At(career, "LevelItemInfos.days[3].result")->AsInt(), 1);
  ASSERT_EQ(At(career, "cardata.upgradelevels2[0]")->AsInt(), 2);
  ASSERT_GT(At(career, "racerProfiles.profiles[2][1]")->AsInt(), 0);
  ASSERT_GT(At(career, "stats.values[1]")->AsInt(), 0);
  const std::vector<Case> cases = {
      {"a day graded 3",
       [](StoreValue& s) { *At(s, "LevelItemInfos.days[3].result") = int32_t{3}; },
       {"LevelItemInfos.days[3].result"},
       {"LevelItemInfos.days[3].result"},
       "\"LevelItemInfos\" days[3].result holds 3, not 0 to 2"},
      {"a month of 6",
       [](StoreValue& s) { *At(s, "gamevars.currentMonth") = int32_t{6}; },
       {"gamevars.currentMonth"},
       {"gamevars.currentMonth"},
       "\"gamevars\" currentMonth holds 6"},
      {"the day list one entry short",
       [](StoreValue& s) { At(s, "LevelItemInfos.days")->AsArray()->pop_back(); },
       {"LevelItemInfos.days"},
       {"LevelItemInfos.days[40]"},
       "\"LevelItemInfos\" days has 40 entries, not 41"},
      {"the day list one entry long",
       [](StoreValue& s) { At(s, "LevelItemInfos.days")->Push(*At(s, "LevelItemInfos.days[0]")); },
       {"LevelItemInfos.days"},
       {},
       "\"LevelItemInfos\" days has 42 entries, not 41"},
      {"cash as a whole real",
       [](StoreValue& s) { *At(s, "cash") = static_cast<double>(At(s, "cash")->AsInt()); },
       {},
       {}},
      {"a profile with a negative points field",
       [](StoreValue& s) { *At(s, "racerProfiles.profiles[2][1]") = int32_t{-7}; },
       {"racerProfiles.profiles[2][1]"},
       {"racerProfiles.profiles[2][1]"},
       "\"racerProfiles\" profiles[2][1] holds -7, not -1 or more"},
      {"an upgrade level 11",
       [](StoreValue& s) { *At(s, "cardata.upgradelevels2[0]") = int32_t{11}; },
       {"cardata.upgradelevels2[0]"},
       {"cardata.upgradelevels2[0]"},
       "\"cardata\" upgradelevels2[0] holds 11, not 0 to 10"},
      {"a statistic of the wrong type",
       [](StoreValue& s) { *At(s, "stats.values[1]") = std::to_string(At(s, "stats.values[1]")->AsInt()); },
       {"stats.values[1]"},
       {"stats.values[1]"},
       "\"stats\" values[1] is not a whole number"},
      {"the file cut in half", nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Start(c), "");
  }
}
