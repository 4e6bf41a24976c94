/*
 * Takes the career through the save slot and back, then damages the slot or blocks its writing and
 * checks what is refused, kept aside and told to the player. The career lives in static holders
 * such as Game, GameVars, Stats and CarData, so a load proves something only when those holders
 * differ from the slot beforehand, mostly through ResetRaceState. Damage is done between Save and
 * Load, through LocalStore or on the file itself. The last tests drive the pages and follow the
 * save notice from its showing to the tap on OK. Failing writes are provoked in a child process
 * where a limit or another folder is needed, so this process keeps its own settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "career/LevelItemInfos.h"
#include "career/SaveData.h"
#include "career/Stats.h"
#include "pages/Achievements.h"
#include "pages/BasePage_Manger.h"
#include "pages/SaveNotice.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/store/LocalStore.h"
#include "race/Game.h"
#include "support/InChild.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

class Save : public HeadlessGame {
 protected:
  void SetUp() override {
    // Without this a test would load the career saved by the one before. A file that is not there
    // is no error.
    std::filesystem::remove(folder + "/" + SaveData::slotName + ".json");
    racefixture::ResetRaceState();  // the built calendar of 41 days
  }
  // Flattens the events' days into one list in calendar order. The pointers are borrowed from
  // LevelItemInfos, so fetch the list again after a reset, as the round trip below does.
  static std::vector<LevelItemInfoPart*> Days() {
    std::vector<LevelItemInfoPart*> out;
    for (const auto& g : LevelItemInfos::list) {
      for (const auto& d : g->days) out.push_back(d.get());
    }
    return out;
  }
};

}  // namespace

TEST_F(Save, SaveThenLoadGivesBackTheCareer) {
  Game::cash = 1234;
  Game::currentScore = 5678;
  GameVars::levels1 = {0.5, 0.25, 1.0};
  GameVars::playerName = "Ann";
  Stats::Add("Total Spins", 3);
  CarInfo& car = *CarData::GetInfo(0);
  car.colorIndex = 11;
  // Six different levels, so two upgrades swapped on the way would show. 10 is the highest level a
  // load accepts: 11 is refused further down.
  car.upgradeLevels = {1, 2, 3, 4, 5, 10};
  car.currentSponsor = 5;
  // Every day's progress different from its neighbours' and from the reset.
  std::vector<LevelItemInfoPart*> days = Days();
  ASSERT_EQ(days.size(), 41u);
  for (size_t i = 0; i < days.size(); ++i) {
    days[i]->available = i % 2 == 0;
    days[i]->played = i % 3 == 0;
    // The remainders keep the values within what a load accepts, 0 to 2 for the result. Index 5,
    // which is day 6, gets available false, played false, result 2, best 105 and sponsor 5.
    days[i]->result = static_cast<int32_t>(i % 3);
    days[i]->your_best = static_cast<int32_t>(100 + i);
    days[i]->sponsorship_awarded = static_cast<int32_t>(i % 7);
  }
  Game_Torvane::racerProfiles[3].championshipResults[7] = 18;
  SaveData::Save();

  // Wipes the holders. Otherwise the checks would pass on values still in memory, even if the load
  // did nothing.
  racefixture::ResetRaceState();
  SaveData::Load();
  EXPECT_EQ(Game::cash, 1234);
  EXPECT_EQ(Game::currentScore, 5678);
  EXPECT_EQ(GameVars::levels1[2], 1.0);
  EXPECT_EQ(GameVars::playerName, "Ann");
  EXPECT_EQ(Stats::GetValueByName("Total Spins"), 3);
  // Looked up again, since the reset may have rebuilt what the earlier reference pointed to.
  const CarInfo& loaded = *CarData::GetInfo(0);
  EXPECT_EQ(loaded.name, "Dirt Boy");
  EXPECT_TRUE(loaded.owned);
  EXPECT_EQ(loaded.colorIndex, 11);
  EXPECT_EQ(loaded.upgradeLevels, (std::array<int32_t, 6>{1, 2, 3, 4, 5, 10}));
  EXPECT_EQ(loaded.currentSponsor, 5);
  // The old pointers date from before the reset.
  days = Days();
  ASSERT_EQ(days.size(), 41u);
  for (size_t i = 0; i < days.size(); ++i) {
    SCOPED_TRACE(days[i]->day);
    EXPECT_EQ(days[i]->day, static_cast<int32_t>(i + 1));
    EXPECT_EQ(days[i]->available, i % 2 == 0);
    EXPECT_EQ(days[i]->played, i % 3 == 0);
    EXPECT_EQ(days[i]->result, static_cast<int32_t>(i % 3));
    EXPECT_EQ(days[i]->your_best, static_cast<int32_t>(100 + i));
    EXPECT_EQ(days[i]->sponsorship_awarded, static_cast<int32_t>(i % 7));
  }
  EXPECT_EQ(Game_Torvane::racerProfiles[3].championshipResults[7], 18);
  // The neighbouring entry still has the reset's -1, so the 18 went back to its own place. -1
  // loads as a valid value, while -2 is refused.
  EXPECT_EQ(Game_Torvane::racerProfiles[3].championshipResults[6], -1);
}

TEST_F(Save, TheSlotHoldsOneEntryPerCarAndPerDay) {
  SaveData::Save();
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(SaveData::slotName);
  ASSERT_TRUE(slot);
  const plat::StoreValue* cars = slot->Get("cardata");
  ASSERT_NE(cars, nullptr);
  // Car data is stored by column: one array per field, with one entry per car. Upgrade k of car n
  // is at upgradelevels<k>[n], so one car gives arrays of length 1.
  for (const char* key : {"colors", "owned", "upgradelevels0", "upgradelevels5"}) {
    ASSERT_NE(cars->Get(key), nullptr) << key;
    EXPECT_EQ(cars->Get(key)->AsArray()->size(), 1u) << key;
  }
  // The sponsor is the exception, one number and not an array.
  EXPECT_TRUE(cars->Get("currentSponsor")->IsInt());
  const plat::StoreValue* days = slot->Get("LevelItemInfos")->Get("days");
  ASSERT_NE(days, nullptr);
  ASSERT_EQ(days->AsArray()->size(), 41u);
  // In the reset calendar day 1 is open and day 2 is not, so both values of the flag are seen in
  // the slot.
  EXPECT_TRUE((*days->AsArray())[0].Get("available")->AsBool());
  EXPECT_FALSE((*days->AsArray())[1].Get("available")->AsBool(true));
  EXPECT_EQ((*days->AsArray())[3].Get("sponsorship_awarded")->AsInt(), 1);  // day 4 awards sponsor 1
  slot->Close();
}

TEST_F(Save, ADamagedCarKeyKeepsItsGoodLevelsAndOutOfTableIndexesStillReadAsEntry0) {
  // A copy and not a reference, because Load writes into the very object GetPlayerInfo points to.
  const CarInfo reset = *CarData::GetPlayerInfo();
  {
    std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(SaveData::slotName);
    ASSERT_TRUE(slot);
    plat::StoreValue cars = plat::StoreValue::MakeObject();
    cars.Set("colors", plat::StoreValue::Array{plat::StoreValue(int32_t{99})});
    cars.Set("owned", plat::StoreValue::Array{plat::StoreValue("yes")});
    for (int k = 0; k < 6; ++k) {
      std::string key = "upgradelevels";
      key += std::to_string(k);
      plat::StoreValue levels = plat::StoreValue::MakeArray();
      // Upgrade 2 gets a number that is not whole. The other keys hold their own index, so a level
      // read from the wrong key would show.
      if (k == 2) {
        levels.Push(2.5);
      } else {
        levels.Push(int32_t{k});
      }
      cars.Set(key, std::move(levels));
    }
    cars.Set("currentSponsor", int32_t{42});
    slot->Set("cardata", std::move(cars));
    // The damaged data must be in the file before Load reads it, so a failed write ends the test
    // here.
    ASSERT_TRUE(slot->Close());
  }
  SaveData::Load();
  const CarInfo& car = *CarData::GetPlayerInfo();
  // Each refused value is the reset car's; the good levels load.
  EXPECT_EQ(car.colorIndex, reset.colorIndex);
  EXPECT_EQ(car.owned, reset.owned);
  // Keys 0, 1, 3, 4 and 5 load their own index. The refused 2.5 leaves upgrade 2 at the reset's 0
  // and does not take its neighbours with it.
  EXPECT_EQ(car.upgradeLevels, (std::array<int32_t, 6>{0, 1, 0, 3, 4, 5}));
  EXPECT_EQ(car.currentSponsor, 0);
  // The readers of the car's indexes stay safe whatever reaches them.
  EXPECT_EQ(GameVars::GetColorRGBArrayByIndex(99), GameVars::GetColorRGBArrayByIndex(0));
  // An index beyond the sponsor table reads entry 0, whose multiplier is 1.
  EXPECT_EQ(GameVars::GetCarSponsor(42).cashMultiplier, 1);
}

TEST_F(Save, AFirstRunKeepsTheResetCareerAndASlotWithOnlyCashRestoresTheMoney) {
  SaveData::Load();
  EXPECT_EQ(Game::cash, 0);
  // Loading with no slot must not make one.
  EXPECT_FALSE(SaveData::Exists());
  {
    std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(SaveData::slotName);
    // The only key in the slot, so the other holders get nothing from it.
    slot->Set("cash", int32_t{77});
    ASSERT_TRUE(slot->Close());
  }
  // Set after the slot was written. It survives the load, which shows that a key missing from the
  // slot leaves the value in memory alone.
  GameVars::playerName = "Reset";
  SaveData::Load();
  EXPECT_EQ(Game::cash, 77);
  EXPECT_EQ(Game::currentScore, 0);
  EXPECT_EQ(GameVars::playerName, "Reset");
}

TEST_F(Save, ACorruptSlotStartsANewCareerAndKeepsTheBadFileAside) {
  {
    std::ofstream out(folder + "/" + SaveData::slotName + ".json");
    // The text breaks off inside an object, so it cannot be parsed as a whole. The 99 before the
    // break must not be taken either, hence the cash of 0 below.
    out << "{\"cash\": 99, \"gamevars\": {";
  }
  SaveData::Load();
  EXPECT_EQ(Game::cash, 0);
  bool kept = false;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    // Searching from position 0 only makes this a test for the start of the name. What follows the
    // prefix is left open.
    kept |= e.path().filename().string().rfind(std::string(SaveData::slotName) + ".json.bad-", 0) == 0;
  }
  EXPECT_TRUE(kept);
  Game::cash = 5;
  // With the bad file moved away, the slot's name is free for a normal save and load.
  SaveData::Save();
  SaveData::Load();
  EXPECT_EQ(Game::cash, 5);
}

TEST_F(Save, AFailedSaveIsReportedToTheCallerAndThePreviousSlotIsKept) {
  Game::cash = 10;
  ASSERT_TRUE(SaveData::Save());
  // A non-empty folder where the save's temporary file must go.
  const std::string temp = folder + "/" + SaveData::slotName + ".json.tmp-" + std::to_string(::getpid());
  // The name the save wants to write to is now a folder, and one that is not empty, so it cannot
  // be opened as a file or simply replaced.
  std::filesystem::create_directories(temp + "/in-the-way");
  Game::cash = 20;
  EXPECT_FALSE(SaveData::Save());
  std::filesystem::remove_all(temp);
  // Memory still holds 20, so the 10 below can only come from the slot file. The save writes
  // beside it first, which is why a failure leaves it whole.
  SaveData::Load();
  EXPECT_EQ(Game::cash, 10);
}

namespace {

using plat::StoreValue;

// A career unlike the reset one in every key, saved.
void SaveMarkedCareer() {
  // One value for each of the eight keys of the slot. Marked reads back the same values, so change
  // the two together.
  GameVars::currentMonth = 3;
  Achievements::list[1].complete = true;
  Stats::Add("Total Spins", 3);
  CarData::GetInfo(0)->colorIndex = 11;
  LevelItemInfos::list[0]->days[0]->result = 2;
  Game_Torvane::racerProfiles[3].championshipResults[7] = 18;
  Game::cash = 1234;
  Game::currentScore = 5678;
  // A failed ASSERT ends only this helper, not the test that called it, and it needs a function
  // returning void.
  ASSERT_TRUE(SaveData::Save());
}

// Whether the key's holder holds the marked career's value.
bool Marked(std::string_view key) {
  if (key == "gamevars") return GameVars::currentMonth == 3;
  if (key == "achievements") return Achievements::list[1].complete;
  if (key == "stats") return Stats::GetValueByName("Total Spins") == 3;
  if (key == "cardata") return CarData::GetInfo(0)->colorIndex == 11;
  if (key == "LevelItemInfos") return LevelItemInfos::list[0]->days[0]->result == 2;
  if (key == "racerProfiles") return Game_Torvane::racerProfiles[3].championshipResults[7] == 18;
  if (key == "cash") return Game::cash == 1234;
  // Reached for "score", the one key without its own line. Another name would be answered with the
  // score too, so a new key needs a line above.
  return Game::currentScore == 5678;
}

// Get gives a pointer to const, while the damage has to write in place. The field must exist,
// since the pointer is followed without a test.
StoreValue& At(StoreValue& v, std::string_view field) { return *const_cast<StoreValue*>(v.Get(field)); }
// The reference points into the array, so it does not outlast a Shorten or Lengthen of that array.
StoreValue& At(StoreValue& v, size_t i) { return (*v.AsArray())[i]; }
void Shorten(StoreValue& array) { array.AsArray()->pop_back(); }
// Repeats the last entry, so the length is wrong but each value in the array is still a valid one.
void Lengthen(StoreValue& array) { array.AsArray()->push_back(array.AsArray()->back()); }
void DropField(StoreValue& object, std::string_view name) {
  StoreValue::Object& o = *object.AsObject();
  // Removes the field itself, which is a different case from a field with a bad value.
  std::erase_if(o, [&](const StoreValue::Field& f) { return f.name == name; });
}

// One way to damage a saved career, with what the load must report and lose because of it.
struct SlotCase {
  const char* what;
  const char* key;      // the key the case damages
  const char* refused;  // the field refused, "" for none
  // For "selectedColors 16" it is false: one colour is refused, but gamevars is marked by
  // currentMonth, which still loads. For "currentMonth 6" the mark itself is refused, so it is
  // true.
  bool markLost;        // the key's marked value takes the new career's
  // Changes the key's value in place. Null means that the key is left out of the slot.
  std::function<void(StoreValue& key)> damage;
};

}  // namespace

TEST_F(Save, EachDamagedValueAloneIsRefusedNamedAndTheSlotCopiedAsideEverythingElseLoads) {
  // The refused name gives the smallest part that is wrong: an entry such as selectedColors[1], a
  // whole array when its length is wrong, or the whole key when that is missing or of the wrong
  // type. An array of the wrong length is reported, yet the entries it has in common with the game
  // still load, so "completes of 11" keeps its mark while "colors empty" has nothing to give. A
  // real number passes if it is whole and fits: 3.0 and 1234.0 load, 2.5 and 4294967296.0, which
  // is 2 to the power of 32, do not.
  const std::vector<SlotCase> cases = {
      {"gamevars absent", "gamevars", "gamevars", true, nullptr},
      {"gamevars a number", "gamevars", "gamevars", true, [](StoreValue& v) { v = int32_t{3}; }},
      {"gamevars without playerName", "gamevars", "gamevars.playerName", false,
       [](StoreValue& v) { DropField(v, "playerName"); }},
      {"currentMonth 6", "gamevars", "gamevars.currentMonth", true,
       [](StoreValue& v) { At(v, "currentMonth") = int32_t{6}; }},
      {"currentMonth a whole real", "gamevars", "", false,
       [](StoreValue& v) { At(v, "currentMonth") = 3.0; }},
      {"currentMonth 2.5", "gamevars", "gamevars.currentMonth", true,
       [](StoreValue& v) { At(v, "currentMonth") = 2.5; }},
      {"levels0 of two", "gamevars", "gamevars.levels0", false,
       [](StoreValue& v) { Shorten(At(v, "levels0")); }},
      {"levels0 of four", "gamevars", "gamevars.levels0", false,
       [](StoreValue& v) { Lengthen(At(v, "levels0")); }},
      {"selectedColors 16", "gamevars", "gamevars.selectedColors[1]", false,
       [](StoreValue& v) { At(At(v, "selectedColors"), 1) = int32_t{16}; }},
      {"SeasonsAvailable an int", "gamevars", "gamevars.SeasonsAvailable[0]", false,
       [](StoreValue& v) { At(At(v, "SeasonsAvailable"), 0) = int32_t{1}; }},
      {"completes of 11", "achievements", "achievements.completes", false,
       [](StoreValue& v) { Shorten(At(v, "completes")); }},
      {"completes of 13", "achievements", "achievements.completes", false,
       [](StoreValue& v) { Lengthen(At(v, "completes")); }},
      {"completes a text", "achievements", "achievements.completes", true,
       [](StoreValue& v) { At(v, "completes") = "yes"; }},
      {"values of 18", "stats", "stats.values", false, [](StoreValue& v) { Shorten(At(v, "values")); }},
      {"values of 20", "stats", "stats.values", false, [](StoreValue& v) { Lengthen(At(v, "values")); }},
      {"a value real", "stats", "stats.values[0]", false,
       [](StoreValue& v) { At(At(v, "values"), 0) = 1.5; }},
      {"hasBeenSets absent", "stats", "stats.hasBeenSets", false,
       [](StoreValue& v) { DropField(v, "hasBeenSets"); }},
      {"colors empty", "cardata", "cardata.colors", true, [](StoreValue& v) { Shorten(At(v, "colors")); }},
      {"a level of 11", "cardata", "cardata.upgradelevels3[0]", false,
       [](StoreValue& v) { At(At(v, "upgradelevels3"), 0) = int32_t{11}; }},
      {"a level of -1", "cardata", "cardata.upgradelevels0[0]", false,
       [](StoreValue& v) { At(At(v, "upgradelevels0"), 0) = int32_t{-1}; }},
      {"sponsor 7", "cardata", "cardata.currentSponsor", false,
       [](StoreValue& v) { At(v, "currentSponsor") = int32_t{7}; }},
      {"owned a text", "cardata", "cardata.owned[0]", false,
       [](StoreValue& v) { At(At(v, "owned"), 0) = "yes"; }},
      {"two cars", "cardata", "cardata.colors", false, [](StoreValue& v) { Lengthen(At(v, "colors")); }},
      {"upgradelevels4 of two cars", "cardata", "cardata.upgradelevels4", false,
       [](StoreValue& v) { Lengthen(At(v, "upgradelevels4")); }},
      {"40 days", "LevelItemInfos", "LevelItemInfos.days", false,
       [](StoreValue& v) { Shorten(At(v, "days")); }},
      {"42 days", "LevelItemInfos", "LevelItemInfos.days", false,
       [](StoreValue& v) { Lengthen(At(v, "days")); }},
      {"grade 3", "LevelItemInfos", "LevelItemInfos.days[5].result", false,
       [](StoreValue& v) { At(At(At(v, "days"), 5), "result") = int32_t{3}; }},
      {"day 1 graded 3", "LevelItemInfos", "LevelItemInfos.days[0].result", true,
       [](StoreValue& v) { At(At(At(v, "days"), 0), "result") = int32_t{3}; }},
      {"a day without its sponsor", "LevelItemInfos", "LevelItemInfos.days[40].sponsorship_awarded", false,
       [](StoreValue& v) { DropField(At(At(v, "days"), 40), "sponsorship_awarded"); }},
      {"39 profiles", "racerProfiles", "racerProfiles.profiles", false,
       [](StoreValue& v) { Shorten(At(v, "profiles")); }},
      {"41 profiles", "racerProfiles", "racerProfiles.profiles", false,
       [](StoreValue& v) { Lengthen(At(v, "profiles")); }},
      {"a profile of 11", "racerProfiles", "racerProfiles.profiles[39]", false,
       [](StoreValue& v) { Shorten(At(At(v, "profiles"), 39)); }},
      {"a profile of 13", "racerProfiles", "racerProfiles.profiles[3]", false,
       [](StoreValue& v) { Lengthen(At(At(v, "profiles"), 3)); }},
      {"points -2", "racerProfiles", "racerProfiles.profiles[0][0]", false,
       [](StoreValue& v) { At(At(At(v, "profiles"), 0), 0) = int32_t{-2}; }},
      {"cash -1", "cash", "cash", true, [](StoreValue& v) { v = int32_t{-1}; }},
      {"cash a whole real", "cash", "", false, [](StoreValue& v) { v = 1234.0; }},
      {"cash beyond 32 bits as a real", "cash", "cash", true, [](StoreValue& v) { v = 4294967296.0; }},
      {"cash absent", "cash", "cash", true, nullptr},
      {"score a text", "score", "score", true, [](StoreValue& v) { v = "5678"; }},
  };
  const std::string slotFile = folder + "/" + SaveData::slotName + ".json";
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the reset career and no slot, so damage from the case before cannot
    // carry over.
    racefixture::ResetRaceState();
    std::filesystem::remove(slotFile);
    SaveMarkedCareer();
    {
      std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(SaveData::slotName);
      ASSERT_TRUE(slot);
      // Takes a copy before Clear empties the slot. The keys are then put back one at a time, with
      // the damaged one changed or left out.
      StoreValue all = slot->Data();
      slot->Clear();
      for (const StoreValue::Field& f : *all.AsObject()) {
        StoreValue v = f.value;
        // Must come before the call below, since calling an empty std::function throws.
        if (f.name == c.key && !c.damage) continue;  // absent
        if (f.name == c.key) c.damage(v);
        slot->Set(f.name, std::move(v));
      }
      ASSERT_TRUE(slot->Close());
    }
    // The bytes after the damage and before the load, kept to compare with the copy put aside.
    const std::string before = [&] {
      std::ifstream in(slotFile);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Removes the marks from memory, so a mark found after the load was read from the slot.
    racefixture::ResetRaceState();
    SaveData::Load();
    for (const char* key : SaveData::keys) {
      SCOPED_TRACE(key);
      // The other seven keys must have their marks whatever the case damages. The string_view is
      // needed because comparing two char pointers would compare addresses and not text.
      EXPECT_EQ(Marked(key), !(c.markLost && std::string_view(key) == c.key));
    }
    // An odd but acceptable value loads in silence: nothing refused, no copy, no notice.
    if (!*c.refused) {
      EXPECT_TRUE(SaveData::refused.empty());
      EXPECT_TRUE(SaveData::copiedAsideTo.empty());
      EXPECT_TRUE(SaveData::loadNotice.empty());
      continue;
    }
    // Exactly one refusal, so one bad value does not cause reports about its neighbours. It also
    // guards the index below.
    ASSERT_EQ(SaveData::refused.size(), 1u);
    EXPECT_EQ(SaveData::refused[0].field, c.refused);
    EXPECT_EQ(SaveData::loadNotice, SaveData::kPartLoaded);
    ASSERT_FALSE(SaveData::copiedAsideTo.empty());
    EXPECT_EQ(SaveData::loadNoticeFile, SaveData::copiedAsideTo);
    std::ifstream copy(SaveData::copiedAsideTo);
    // Byte for byte the damaged slot, so the values the load refused can still be found in the
    // copy.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), before);  // the slot as it was read
    // Clears the copy away, so the folder holds none from this case when the next one runs.
    std::filesystem::remove(SaveData::copiedAsideTo);
  }
}

TEST_F(Save, ASaveThatCannotBeWrittenIsToldAndThePreviousSlotLoads) {
  Game::cash = 10;
  ASSERT_TRUE(SaveData::Save());
  Game::cash = 20;
  // A child that may write no more than 8 bytes to a file.
  EXPECT_EQ(InChild(8, [] { return SaveData::Save() ? "Save said it wrote" : ""; }), "");
  // The child's failed save could only matter through the file. This process still has 20 in
  // memory, so 10 shows that the file was read and was the old one.
  SaveData::Load();
  EXPECT_EQ(Game::cash, 10);
  // Nothing refused means the old slot is complete and not cut off at the child's limit.
  EXPECT_TRUE(SaveData::refused.empty());
}

namespace {

// The save notice on the current page, or none.
std::shared_ptr<plat::Clip> Notice() {
  const auto& page = BasePage_Manger::currentScreen;
  // Null when there is no page, when the page has no clip, or when no notice is on it. Callers use
  // it both to find the notice and to see that it has gone.
  return page && page->titleMC ? page->titleMC->find<plat::Clip>(SaveNotice::kName) : nullptr;
}
std::string NoticeText(const char* field) {
  std::shared_ptr<plat::Clip> n = Notice();
  auto t = n ? n->find<plat::TextField>(std::string("inner.") + field) : nullptr;
  return t ? t->text() : "(no notice)";
}
plat::ObjPtr OnPage(const char* path) {
  const auto& page = BasePage_Manger::currentScreen;
  // Null if the path is not found. Callers that tap the result rely on the button being on the
  // page.
  return page && page->titleMC ? page->titleMC->find(path) : nullptr;
}

class SaveNotices : public Save {
 protected:
  void SetUp() override {
    Save::SetUp();
    // These tests leave a page, and perhaps a running transition, behind. Clearing before and
    // after keeps both from reaching another test.
    ClearPages();
  }
  void TearDown() override {
    ClearPages();
    racefixture::ResetRaceState();
  }

  // The notice of a save that failed for that reason is on the current
  // page, and a tap on its OK takes it off.
  static std::string NoticeShownThenClosed(const std::string& reason) {
    // Gives an empty string when all went well, otherwise a sentence saying what was wrong. The
    // caller runs in a child process and can pass text back, whereas a failed EXPECT there would
    // not count in the parent.
    if (!Notice()) return "no notice on \"" + BasePage_Manger::CurrentName() + "\"";
    if (NoticeText("textMessage") != SaveData::NotSavedSentence(reason))
      return "the notice says \"" + NoticeText("textMessage") + "\"";
    // Noted before the tap, because OK can lead on to another page and the message should name the
    // one the notice was on.
    const std::string page = BasePage_Manger::CurrentName();
    host->runTicks(4);  // the card pops in
    Tap(*Notice()->find("inner.btn_ok"));
    // The notice must be gone right after the tap, without another tick.
    if (Notice()) return "OK left the notice on \"" + page + "\"";
    return {};
  }
};

}  // namespace

// Both cases run the same three places that save: a won day, the garage and clear data. In each,
// the notice must come first and the page's normal way on must follow once it is closed.
TEST_F(SaveNotices, ASaveThatFailsIsToldWhereItWasMadeTheGameGoesOnAndThePreviousSlotLoadsNext) {
  Game::cash = 10;
  ASSERT_TRUE(SaveData::Save());
  const struct {
    const char* what;
    uint64_t fileSizeLimit;
    const char* folder;  // the save folder, under the test's
    const char* reason;
  } cases[] = {
      {"a full disk", 8, "", "the disk is full"},
      {"a save folder that is a file", 0, "/blocker/save", "the save folder cannot be written"},
  };
  // The temporary stream closes at the end of the statement, so the file exists before the first
  // case. No folder can be made below a plain file, which is what makes the second case fail.
  std::ofstream(folder + "/blocker") << "a file where a folder should be";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empty if each step passed, otherwise the first step that went wrong. Early returns matter
    // here, as a later step makes no sense on the wrong page.
    const std::string said = InChild(c.fileSizeLimit, [&]() -> std::string {
      // Changed in the child only. The parent keeps the test's folder and can load the earlier
      // slot from it afterwards.
      plat::LocalStore::SetFolder(folder + c.folder);
      // A day won: booked, not saved; the result page opens on the notice
      // and goes on to its pass pop-up once it is closed.
      LevelItemInfoPart& day = racefixture::MakeDay(0, 1);
      day.prizeTier = 2;
      day.AddAward_Pass(10);
      day.AddAward_Best(1);
      GameVars::currentLevelItemInfoPart = &day;
      GameVars::currentLevelItemInfo = day.parentEvent;
      // The day has to be set as the current one before this, since opening the page starts its
      // race.
      BasePage_Manger::StartTransitionImmediate("gamescreen");
      if (Game::levelState != Game::levelState_Play) return "no race";
      racefixture::LeavePlayerAlone();
      GameVars::playerFinishedRace = true;
      // Enough ticks for the finished race to hand over to the result page, which the next line
      // checks.
      host->runTicks(31);
      if (BasePage_Manger::CurrentName() != "levelcomplete") return "no result page";
      if (std::string why = NoticeShownThenClosed(c.reason); !why.empty()) return why;
      // The pop-up is looked for only after OK, so the notice must not have swallowed the result
      // page's next step.
      if (plat::ObjPtr popup = OnPage("eventPassPopup"); !popup || !popup->visible)
        return "no pass pop-up after";
      // The garage: CONTINUE tells, and OK goes on to the calendar.
      BasePage_Manger::StartTransitionImmediate("shop");
      Tap(*OnPage("btn_continue"));
      // CONTINUE must hold the page back while the save has failed. A transition already running
      // here would carry the player past the notice.
      if (BasePage_Manger::isInTransition) return "the garage left before its notice";
      if (std::string why = NoticeShownThenClosed(c.reason); !why.empty()) return why;
      // Lets the transition that OK began come to its end, as the page's name is read next.
      Settle();
      if (BasePage_Manger::CurrentName() != "levelselect") return "the garage's OK did not open the calendar";
      // Clear data: YES tells, and OK goes on to the title.
      BasePage_Manger::StartTransitionImmediate("areyousure_cleardata");
      // Clearing is saved as well, so it can fail in the same way and has to tell the player
      // before the title opens.
      Tap(*OnPage("btn_yes"));
      if (std::string why = NoticeShownThenClosed(c.reason); !why.empty()) return why;
      Settle();
      if (BasePage_Manger::CurrentName() != "title") return "clear data's OK did not open the title";
      return {};
    });
    EXPECT_EQ(said, "");
    // Resets this process, so the cash below can only come from the slot.
    racefixture::ResetRaceState();
    SaveData::Load();
    // Still the 10 saved at the top, although the child won a day and cleared the data: none of
    // its failed saves touched the slot.
    EXPECT_EQ(Game::cash, 10);
    EXPECT_TRUE(SaveData::refused.empty());
  }
}

TEST_F(SaveNotices, TheTitleTellsOnceWhatBecameOfTheSlotReadAtStartAndTakesNoTapBelowIt) {
  Game::cash = 10;
  Game::currentScore = 10;
  ASSERT_TRUE(SaveData::Save());
  {
    std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(SaveData::slotName);
    // A negative amount is refused on load, while the score beside it stays good. The slot is then
    // loaded in part.
    slot->Set("cash", -5);
    ASSERT_TRUE(slot->Close());
  }
  racefixture::ResetRaceState();
  SaveData::Load();
  EXPECT_EQ(Game::cash, 0);
  EXPECT_EQ(Game::currentScore, 10);
  BasePage_Manger::StartTransitionImmediate("title");
  ASSERT_TRUE(Notice());
  EXPECT_EQ(NoticeText("textMessage"), SaveData::kPartLoaded);
  // The notice has a second text, which names the file the damaged slot was copied to.
  EXPECT_EQ(NoticeText("textFile"), SaveNotice::KeptAs(SaveData::copiedAsideTo));
  // START lies under the dim: a tap there reaches nothing.
  host->runTicks(4);  // the card pops in
  // Tapped once the card has popped in, so the tap meets the notice in its final state.
  Tap(*OnPage("btn_start"));
  EXPECT_FALSE(BasePage_Manger::isInTransition);
  ASSERT_TRUE(Notice());
  Tap(*Notice()->find("inner.btn_ok"));
  EXPECT_FALSE(Notice());
  // The same tap now works, so it was the notice that stopped the first one and not the button.
  Tap(*OnPage("btn_start"));
  EXPECT_TRUE(BasePage_Manger::isInTransition);
  // The transition START began must end before the title is opened again by hand.
  Settle();
  BasePage_Manger::StartTransitionImmediate("title");
  // No load has happened since the first showing, so a second visit to the title has nothing new
  // to tell.
  EXPECT_FALSE(Notice());  // once
}
