// The shared game state's tables and career settings: paint colours, car
// sponsors, the engine-sound rate, the new-career values and the save form
// of its settings.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "career/GameVars.h"
#include "platform/base/DebugLog.h"

using namespace torvane;

namespace {

// Drives the static tables and settings of GameVars and checks both the values returned and the
// lines logged. The fixture resets the career state before each test and collects debug log lines
// in `log`, so a valid lookup shows as an empty log and a lookup outside a table as one line.
// GameVars is shared by the tests, so one that changes a field leaves it changed until the next
// SetUp.
class GameState : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the capture, so nothing it might log counts against a test that
    // expects an empty log.
    GameVars::ResetEverything();
    plat::DebugLog::SetCapture([this](std::string_view l) { log.emplace_back(l); });
  }
  // The capture holds `this`, so it must be removed before the fixture object is destroyed.
  void TearDown() override { plat::DebugLog::SetCapture({}); }
  std::vector<std::string> log;
};

TEST_F(GameState, PaintColoursAndAnIndexOutsideTheTable) {
  using RGB = std::array<int32_t, 3>;
  EXPECT_EQ(GameVars::GetColorRGBArrayByIndex(0), (RGB{255, 102, 0}));
  EXPECT_EQ(GameVars::GetColorRGBArrayByIndex(7), (RGB{65, 83, 250}));
  EXPECT_EQ(GameVars::GetColorRGBArrayByIndex(14), (RGB{131, 131, 131}));
  EXPECT_EQ(GameVars::GetColorRGBArrayByIndex(15), (RGB{220, 220, 220}));
  EXPECT_TRUE(log.empty());
  // Index 16 is one past the last colour and -1 lies below the first. Both fall back to colour 0
  // and log one line each, hence the two lines expected.
  EXPECT_EQ(GameVars::GetColorRGBArrayByIndex(16), (RGB{255, 102, 0}));
  EXPECT_EQ(GameVars::GetColorRGBArrayByIndex(-1), (RGB{255, 102, 0}));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "GameVars: no paint colour 16, colour 0 used");
  // Every entry is a colour.
  for (int32_t i = 0; i < GameVars::numPaintColors; ++i) {
    for (int32_t c : GameVars::GetColorRGBArrayByIndex(i)) {
      EXPECT_GE(c, 0);
      EXPECT_LE(c, 255);
    }
  }
}

TEST_F(GameState, CarSponsorsMultiplyByTheirLevelPlusOne) {
  ASSERT_EQ(GameVars::carSponsors.size(), 7u);
  EXPECT_EQ(GameVars::GetCarSponsor(0).name, "none");
  EXPECT_EQ(GameVars::GetCarSponsor(0).cashMultiplier, 1);
  EXPECT_EQ(GameVars::GetCarSponsor(3).name, "sponsor 3");
  EXPECT_EQ(GameVars::GetCarSponsor(6).cashMultiplier, 7);
  EXPECT_TRUE(log.empty());
  // Outside the table the lookup gives the entry "none", whose multiplier of 1 leaves cash as it
  // is.
  EXPECT_EQ(GameVars::GetCarSponsor(7).name, "none");
  EXPECT_EQ(GameVars::GetCarSponsor(-2).cashMultiplier, 1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(GameState, TheEngineRateIsAlways3) {
  for (double ratio : {0.0, -4.0, 0.5, 1.0, 1e9}) EXPECT_EQ(GameVars::GetGearTime(ratio), 3);
  EXPECT_EQ(GameVars::GetGearTimeMax(), 3);
}

TEST_F(GameState, ANewCareerSetsItsSettings) {
  // SetUp has already reset these fields, so they need other values first; otherwise the checks
  // would pass even if the second reset did nothing.
  GameVars::player_roadpush = 1;
  GameVars::bonusMode = true;
  GameVars::currentMonth = 4;
  GameVars::selectedCar = 2;
  GameVars::levels2 = {1, 1, 1};
  GameVars::playerName = "Ann";
  GameVars::carSponsors.clear();
  GameVars::ResetEverything();
  EXPECT_EQ(GameVars::player_roadpush, 46);
  EXPECT_FALSE(GameVars::bonusMode);
  EXPECT_EQ(GameVars::currentMonth, 0);
  EXPECT_EQ(GameVars::selectedCar, 0);
  EXPECT_EQ(GameVars::gameMode, 0);
  for (const auto* levels : {&GameVars::levels0, &GameVars::levels1, &GameVars::levels2}) {
    EXPECT_EQ(*levels, (std::array<double, 3>{0.2, 0.2, 0.2}));
  }
  EXPECT_EQ(GameVars::playerName, "Player");
  EXPECT_EQ(GameVars::carSponsors.size(), 7u);
  EXPECT_EQ(GameVars::SeasonsAvailable, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(GameVars::selectedColors, (std::array<int32_t, 3>{7, 7, 7}));
}

TEST_F(GameState, TheSavedSettingsKeepTheirKeysOrderAndKinds) {
  const plat::StoreValue o = GameVars::ToSharedObject();
  const plat::StoreValue::Object* fields = o.AsObject();
  ASSERT_NE(fields, nullptr);
  std::vector<std::string> names;
  for (const auto& f : *fields) names.push_back(f.name);
  // Comparing whole vectors checks the order too, and an added or dropped key fails.
  EXPECT_EQ(names, (std::vector<std::string>{"currentMonth", "levels0", "levels1", "levels2", "upgradeLevels",
                                             "SeasonsAvailable", "selectedColors", "playerName",
                                             "levelSelectFirstTime", "championshipFirstTime"}));
  // Integers and reals are separate kinds in the store: the level 0.2 must stay real and the month
  // an integer.
  EXPECT_TRUE(o.Get("currentMonth")->IsInt());
  EXPECT_TRUE((*o.Get("levels0")->AsArray())[0].IsReal());
  EXPECT_TRUE((*o.Get("upgradeLevels")->AsArray())[0].IsInt());
  EXPECT_TRUE((*o.Get("SeasonsAvailable")->AsArray())[0].IsBool());
  EXPECT_TRUE(o.Get("playerName")->IsText());
}

}  // namespace
