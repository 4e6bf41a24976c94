#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfos.h"
#include "career/SaveData.h"
#include "career/Stats.h"
#include "platform/store/LocalStore.h"
#include "race/Game.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

class Save : public HeadlessGame {
 protected:
  void SetUp() override {
    std::filesystem::remove(folder + "/" + SaveData::slotName + ".json");
    racefixture::ResetRaceState();  // the built calendar of 41 days
  }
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
  car.upgradeLevels = {1, 2, 3, 4, 5, 10};
  car.currentSponsor = 5;
  // Every day's progress different from its neighbours' and from the reset.
  std::vector<LevelItemInfoPart*> days = Days();
  ASSERT_EQ(days.size(), 41u);
  for (size_t i = 0; i < days.size(); ++i) {
    days[i]->available = i % 2 == 0;
    days[i]->played = i % 3 == 0;
    days[i]->result = static_cast<int32_t>(i % 3);
    days[i]->your_best = static_cast<int32_t>(100 + i);
    days[i]->sponsorship_awarded = static_cast<int32_t>(i % 7);
  }
  Game_Torvane::racerProfiles[3].championshipResults[7] = 18;
  SaveData::Save();

  racefixture::ResetRaceState();
  SaveData::Load();
  EXPECT_EQ(Game::cash, 1234);
  EXPECT_EQ(Game::currentScore, 5678);
  EXPECT_EQ(GameVars::levels1[2], 1.0);
  EXPECT_EQ(GameVars::playerName, "Ann");
  EXPECT_EQ(Stats::GetValueByName("Total Spins"), 3);
  const CarInfo& loaded = *CarData::GetInfo(0);
  EXPECT_EQ(loaded.name, "Dirt Boy");
  EXPECT_TRUE(loaded.owned);
  EXPECT_EQ(loaded.colorIndex, 11);
  EXPECT_EQ(loaded.upgradeLevels, (std::array<int32_t, 6>{1, 2, 3, 4, 5, 10}));
  EXPECT_EQ(loaded.currentSponsor, 5);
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
  EXPECT_EQ(Game_Torvane::racerProfiles[3].championshipResults[6], -1);
}

TEST_F(Save, TheSlotHoldsOneEntryPerCarAndPerDay) {
  SaveData::Save();
  std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(SaveData::slotName);
  ASSERT_TRUE(slot);
  const plat::StoreValue* cars = slot->Get("cardata");
  ASSERT_NE(cars, nullptr);
  for (const char* key : {"colors", "owned", "upgradelevels0", "upgradelevels5"}) {
    ASSERT_NE(cars->Get(key), nullptr) << key;
    EXPECT_EQ(cars->Get(key)->AsArray()->size(), 1u) << key;
  }
  EXPECT_TRUE(cars->Get("currentSponsor")->IsInt());
  const plat::StoreValue* days = slot->Get("LevelItemInfos")->Get("days");
  ASSERT_NE(days, nullptr);
  ASSERT_EQ(days->AsArray()->size(), 41u);
  EXPECT_TRUE((*days->AsArray())[0].Get("available")->AsBool());
  EXPECT_FALSE((*days->AsArray())[1].Get("available")->AsBool(true));
  EXPECT_EQ((*days->AsArray())[3].Get("sponsorship_awarded")->AsInt(), 1);  // day 4 awards sponsor 1
  slot->Close();
}

TEST_F(Save, OutOfTableIndexesAndWrongKindsFromADamagedSlotReadAsEntry0) {
  {
    std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(SaveData::slotName);
    ASSERT_TRUE(slot);
    plat::StoreValue cars = plat::StoreValue::MakeObject();
    cars.Set("colors", plat::StoreValue::Array{plat::StoreValue(int32_t{99})});
    cars.Set("owned", plat::StoreValue::Array{plat::StoreValue("yes")});
    for (int k = 0; k < 6; ++k) {
      std::string key = "upgradelevels";
      key += std::to_string(k);
      cars.Set(key, plat::StoreValue::Array{k == 2 ? plat::StoreValue(2.5) : plat::StoreValue(int32_t{k})});
    }
    cars.Set("currentSponsor", int32_t{42});
    slot->Set("cardata", std::move(cars));
    ASSERT_TRUE(slot->Close());
  }
  SaveData::Load();
  const CarInfo& car = *CarData::GetPlayerInfo();
  EXPECT_EQ(car.colorIndex, 99);  // kept as loaded; its readers fall back
  EXPECT_EQ(GameVars::GetColorRGBArrayByIndex(car.colorIndex), GameVars::GetColorRGBArrayByIndex(0));
  EXPECT_TRUE(car.owned);  // a text is no Boolean: the reset value
  EXPECT_EQ(car.upgradeLevels, (std::array<int32_t, 6>{0, 1, 0, 3, 4, 5}));
  EXPECT_EQ(GameVars::GetCarSponsor(car.currentSponsor).cashMultiplier, 1);
}

TEST_F(Save, AFirstRunKeepsTheResetCareerAndASlotWithOnlyCashRestoresTheMoney) {
  SaveData::Load();
  EXPECT_EQ(Game::cash, 0);
  EXPECT_FALSE(SaveData::Exists());
  {
    std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(SaveData::slotName);
    slot->Set("cash", int32_t{77});
    ASSERT_TRUE(slot->Close());
  }
  GameVars::playerName = "Reset";
  SaveData::Load();
  EXPECT_EQ(Game::cash, 77);
  EXPECT_EQ(Game::currentScore, 0);
  EXPECT_EQ(GameVars::playerName, "Reset");
}

TEST_F(Save, ACorruptSlotStartsANewCareerAndKeepsTheBadFileAside) {
  {
    std::ofstream out(folder + "/" + SaveData::slotName + ".json");
    out << "{\"cash\": 99, \"gamevars\": {";
  }
  SaveData::Load();
  EXPECT_EQ(Game::cash, 0);
  bool kept = false;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    kept |= e.path().filename().string().rfind(std::string(SaveData::slotName) + ".json.bad-", 0) == 0;
  }
  EXPECT_TRUE(kept);
  Game::cash = 5;
  SaveData::Save();
  SaveData::Load();
  EXPECT_EQ(Game::cash, 5);
}

TEST_F(Save, AFailedSaveIsReportedToTheCallerAndThePreviousSlotIsKept) {
  Game::cash = 10;
  ASSERT_TRUE(SaveData::Save());
  // A non-empty folder where the save's temporary file must go.
  const std::string temp = folder + "/" + SaveData::slotName + ".json.tmp-" + std::to_string(::getpid());
  std::filesystem::create_directories(temp + "/in-the-way");
  Game::cash = 20;
  EXPECT_FALSE(SaveData::Save());
  std::filesystem::remove_all(temp);
  SaveData::Load();
  EXPECT_EQ(Game::cash, 10);
}
