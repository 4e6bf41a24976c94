#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    racefixture::ResetRaceState();
    racefixture::MakeDay(0, 5);
    LevelItemInfos::list[0]->AddPart();
  }
};

}  // namespace

TEST_F(Save, SaveThenLoadGivesBackTheCareer) {
  Game::cash = 1234;
  Game::currentScore = 5678;
  GameVars::levels1 = {0.5, 0.25, 1.0};
  GameVars::playerName = "Ann";
  Stats::Add("Total Spins", 3);
  CarData::list[0].upgradeLevels[4] = 2;
  CarData::list[0].currentSponsor = 5;
  LevelItemInfos::list[0]->parts[1]->result = 2;
  Game_Torvane::racerProfiles[3][7] = 18;
  SaveData::Save();

  Game::ResetEverything();
  LevelItemInfo& g = LevelItemInfos::AddGroup();
  g.AddPart();
  g.AddPart();
  Game_Torvane::InitRacerProfiles();
  SaveData::Load();
  EXPECT_EQ(Game::cash, 1234);
  EXPECT_EQ(Game::currentScore, 5678);
  EXPECT_EQ(GameVars::levels1[2], 1.0);
  EXPECT_EQ(GameVars::playerName, "Ann");
  EXPECT_EQ(Stats::GetValueByName("Total Spins"), 3);
  EXPECT_EQ(CarData::list[0].upgradeLevels[4], 2);
  EXPECT_EQ(CarData::list[0].currentSponsor, 5);
  EXPECT_TRUE(LevelItemInfos::list[0]->parts[0]->available);
  EXPECT_EQ(LevelItemInfos::list[0]->parts[1]->result, 2);
  EXPECT_EQ(Game_Torvane::racerProfiles[3][7], 18);
  EXPECT_EQ(Game_Torvane::racerProfiles[3][6], -1);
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
