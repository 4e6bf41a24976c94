// The car record's upgrade prices and levels, and the handling values and
// AI constants that each race start computes from them.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "platform/base/DebugLog.h"

using namespace torvane;

namespace {

// Car records, handling values and the selected car are all static, so each test begins by
// resetting them. Log lines are collected in a member, which lets a test check that a fallback was
// reported.
class Cars : public ::testing::Test {
 protected:
  void SetUp() override {
    GameVars::ResetEverything();
    CarData::ResetEverything();
    plat::DebugLog::SetCapture([this](std::string_view l) { log.emplace_back(l); });
  }
  void TearDown() override {
    // The capture holds a pointer to this fixture. Left installed, it would append to a vector
    // that is gone once the test object is destroyed.
    plat::DebugLog::SetCapture({});
    GameVars::selectedCar = 0;
  }
  static CarInfo& Car() { return *CarData::GetInfo(0); }
  std::vector<std::string> log;
};

TEST_F(Cars, TheOneCarOfANewCareer) {
  ASSERT_EQ(CarData::carInfo.size(), 1u);
  const CarInfo& car = Car();
  EXPECT_EQ(car.name, "Dirt Boy");
  EXPECT_EQ(car.cost, 1000);
  EXPECT_TRUE(car.owned);
  EXPECT_EQ(car.colorIndex, 0);
  EXPECT_EQ(car.currentSponsor, 0);
  for (int32_t slot = 0; slot < 6; ++slot) {
    EXPECT_EQ(car.GetUpgradeLevel(slot), 0);
    EXPECT_EQ(car.GetUpgradeCost(slot), 100);
    EXPECT_EQ(car.GetUpgradePercent(slot), 0);
  }
  // A reset loses the upgrades, the colour and the sponsor.
  Car().upgradeLevels[2] = 4;
  Car().colorIndex = 9;
  Car().currentSponsor = 3;
  // The reads below go through Car() again and not through the reference taken at the top, because
  // the reset sets up the car list anew.
  CarData::ResetEverything();
  EXPECT_EQ(Car().upgradeLevels, (std::array<int32_t, 6>{}));
  EXPECT_EQ(Car().colorIndex, 0);
  EXPECT_EQ(Car().currentSponsor, 0);
  EXPECT_EQ(CarData::GetPlayerInfo(), &Car());
}

TEST_F(Cars, EachRaisePricesTheNextLevel) {
  const int32_t price[] = {100, 500, 1100, 1900, 2900, 4100, 5500, 7100, 8900, 10900, 13100};
  CarInfo& car = Car();
  // Eleven rounds for levels 0 to 10: the last raise is made at level 10 and must change nothing.
  for (int32_t level = 0; level <= 10; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(car.GetUpgradeLevel(3), level);
    EXPECT_EQ(car.GetUpgradeCost(3), price[level]);
    // The table and the formula are checked against each other. At level 2 the price is 100 + 600
    // + 400 = 1100.
    EXPECT_EQ(car.GetUpgradeCost(3), 100 + 300 * level + 100 * level * level);
    EXPECT_DOUBLE_EQ(car.GetUpgradePercent(3), level / 10.0);
    car.IncrementUpgradeLevel(3);
  }
  EXPECT_EQ(car.GetUpgradeLevel(3), 10) << "a raise at 10 leaves 10";
  EXPECT_EQ(car.GetUpgradePercent(3), 1);
  EXPECT_EQ(car.upgradeLevels, (std::array<int32_t, 6>{0, 0, 0, 10, 0, 0})) << "other slots untouched";
}

TEST_F(Cars, SlotsOutsideTheRecordAndDamagedLevelsDoNoHarm) {
  CarInfo& car = Car();
  car.IncrementUpgradeLevel(6);
  car.IncrementUpgradeLevel(-1);
  EXPECT_EQ(car.upgradeLevels, (std::array<int32_t, 6>{}));
  // A slot outside 0 to 5 reads as level 0, so its price is that of level 0, 100. Raising such a
  // slot must not write into the array.
  EXPECT_EQ(car.GetUpgradeLevel(99), 0);
  EXPECT_EQ(car.GetUpgradeCost(-3), 100);
  // Levels as a damaged save could carry them, used as they stand.
  car.upgradeLevels[0] = 2000000000;
  // The formula gives about 4e20 here, which overflows even 64 bits, so the price has to be capped
  // at the int32 maximum instead of wrapping round to a low or negative one.
  EXPECT_EQ(car.GetUpgradeCost(0), std::numeric_limits<int32_t>::max());
  car.upgradeLevels[1] = -4;
  // A negative level is priced as level 0. Put straight into the formula, -4 would give 100 - 1200
  // + 1600 = 500.
  EXPECT_EQ(car.GetUpgradeCost(1), 100);
}

TEST_F(Cars, UpgradeNames) {
  EXPECT_EQ(Car().GetUpgradeName(0), "top speed");
  EXPECT_EQ(Car().GetUpgradeName(1), "acceleration");
  EXPECT_EQ(Car().GetUpgradeName(2), "turbo");
  EXPECT_EQ(Car().GetUpgradeName(3), "");
  EXPECT_EQ(Car().GetUpgradeName(-1), "");
}

// The members are filled by position, both in Read and in the table of cases, so a change of order
// here has to be made in all three places.
struct Handling {
  double accelModifier, decel, maxSpeed, turboCharge, tyreWear, offroadModifier, strength, turboMaxVel;
};

Handling Read() {
  return {CarData::accelModifier, CarData::decel,           CarData::maxSpeed, CarData::turboCharge,
          CarData::tyreWear,      CarData::offroadModifier, CarData::strength, CarData::turboMaxVel};
}

// Each value moves in equal steps with its slot's level. Top speed goes from 6 to 7 in ten steps
// of 0.1, so level 5 gives 6.5. Tyre wear and strength fall as their slots rise, the others grow.
// Slot 0 moves three values at once: acceleration, deceleration and top speed.
TEST_F(Cars, HandlingFollowsTheUpgradeLevels) {
  const struct {
    const char* name;
    std::array<int32_t, 6> levels;
    Handling want;
  } cases[] = {
      {"level 0", {0, 0, 0, 0, 0, 0}, {0.01, 0.1, 6, 0.002, 0.0003, 0, 0.015, 0.5}},
      {"level 5", {5, 5, 5, 5, 5, 5}, {0.02, 0.15, 6.5, 0.0045, 0.000255, 0.5, 0.0145, 0.75}},
      {"level 10", {10, 10, 10, 10, 10, 10}, {0.03, 0.2, 7, 0.007, 0.00021, 1, 0.014, 1.0}},
      {"slot 0 at 1", {1, 0, 0, 0, 0, 0}, {0.012, 0.11, 6.1, 0.002, 0.0003, 0, 0.015, 0.5}},
      // Each other slot moves its own value only.
      {"slot 1 at 10", {0, 10, 0, 0, 0, 0}, {0.01, 0.1, 6, 0.007, 0.0003, 0, 0.015, 0.5}},
      {"slot 2 at 10", {0, 0, 10, 0, 0, 0}, {0.01, 0.1, 6, 0.002, 0.00021, 0, 0.015, 0.5}},
      {"slot 3 at 10", {0, 0, 0, 10, 0, 0}, {0.01, 0.1, 6, 0.002, 0.0003, 1, 0.015, 0.5}},
      {"slot 4 at 10", {0, 0, 0, 0, 10, 0}, {0.01, 0.1, 6, 0.002, 0.0003, 0, 0.014, 0.5}},
      {"slot 5 at 10", {0, 0, 0, 0, 0, 10}, {0.01, 0.1, 6, 0.002, 0.0003, 0, 0.015, 1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Car().upgradeLevels = c.levels;
    // Overwritten with -1 so that a value left by the case before cannot pass for one that
    // InitForLevel has just set.
    CarData::accel = CarData::coastDecel = CarData::turnAccel = CarData::maxTurnVel = -1;
    CarData::tinyTurboCharge = -1;
    CarData::InitForLevel();
    const Handling h = Read();
    // The steps are decimal fractions with no exact binary form, so computed values get a small
    // tolerance. The constants further down are compared exactly.
    constexpr double e = 1e-12;
    EXPECT_NEAR(h.accelModifier, c.want.accelModifier, e);
    EXPECT_NEAR(h.decel, c.want.decel, e);
    EXPECT_NEAR(h.maxSpeed, c.want.maxSpeed, e);
    EXPECT_NEAR(h.turboCharge, c.want.turboCharge, e);
    EXPECT_NEAR(h.tyreWear, c.want.tyreWear, e);
    EXPECT_NEAR(h.offroadModifier, c.want.offroadModifier, e);
    EXPECT_NEAR(h.strength, c.want.strength, e);
    EXPECT_NEAR(h.turboMaxVel, c.want.turboMaxVel, e);
    EXPECT_EQ(CarData::accel, 50);
    EXPECT_EQ(CarData::coastDecel, 0.05);
    EXPECT_EQ(CarData::turnAccel, 9);
    EXPECT_EQ(CarData::maxTurnVel, 50);
    EXPECT_EQ(CarData::tinyTurboCharge, 0.0002);
  }
}

TEST_F(Cars, TheAIConstantsAreTheSameWhateverTheCar) {
  // A car without upgrades and one with mixed levels must give the same six constants. They are
  // spoiled with -1 before each run, so each has to be written again.
  for (const std::array<int32_t, 6>& levels :
       {std::array<int32_t, 6>{}, std::array<int32_t, 6>{10, 3, 7, 1, 10, 2}}) {
    Car().upgradeLevels = levels;
    CarData::racerTopSpeedMin = CarData::racerTopSpeedMax = CarData::racerSkillSpeedChange = -1;
    CarData::racerRubberBandSpeedSubtractMax = CarData::racerAccelMin = CarData::racerAccelMax = -1;
    CarData::InitForLevel();
    EXPECT_EQ(CarData::racerTopSpeedMin, 6);
    EXPECT_EQ(CarData::racerTopSpeedMax, 7);
    EXPECT_EQ(CarData::racerSkillSpeedChange, 0.2);
    EXPECT_EQ(CarData::racerRubberBandSpeedSubtractMax, 0.5);
    EXPECT_EQ(CarData::racerAccelMin, 0.5);
    EXPECT_EQ(CarData::racerAccelMax, 10);
  }
}

TEST_F(Cars, ACarIndexOutsideTheListReadsCar0AndSaysSo) {
  EXPECT_EQ(CarData::GetInfo(1), &Car());
  EXPECT_EQ(CarData::GetInfo(-1), &Car());
  // One line for each of the two bad indexes.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "CarData: no car 1, car 0 used");
  GameVars::selectedCar = 7;
  Car().upgradeLevels[0] = 10;
  EXPECT_EQ(CarData::GetPlayerInfo(), &Car());
  CarData::InitForLevel();
  // Car 0 is at level 10 in slot 0, so a top speed of 7 shows that the race start also fell back
  // to car 0.
  EXPECT_EQ(CarData::maxSpeed, 7);
  EXPECT_TRUE(log.size() >= 3u);
  // With the log emptied and a valid index selected, a lookup must add no line.
  log.clear();
  GameVars::selectedCar = 0;
  CarData::GetPlayerInfo();
  EXPECT_TRUE(log.empty());
}

}  // namespace
