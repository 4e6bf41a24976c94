// The named statistics: unknown names, time and dollar texts, and the
// lists the statistics page shows.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "career/Stats.h"

using namespace torvane;

namespace {

// Feeds the static statistics table by name and reads it back as numbers, texts and joined lists.
// The table outlives each test, so the fixture resets it first, and one test resets it again
// midway to count from zero. Add sums into an entry and Test keeps the larger value. Both take a
// name, while the texts are read by index, so IndexOf links the two.
class Statistics : public ::testing::Test {
 protected:
  void SetUp() override { Stats::ResetStats(); }
  static int32_t IndexOf(const std::string& name) {
    for (int32_t i = 0; i < Stats::GetCount(); ++i) {
      if (Stats::GetNameString(i) == name) return i;
    }
    return -1;
  }
};

TEST_F(Statistics, AnUnknownNameChangesNothingAndReadsZero) {
  Stats::Add("Total Cars Hit", 2);
  // Comparing the text of the whole table also catches a write that lands on some other statistic.
  const std::string before = Stats::GetAllValuesString();
  Stats::Add("Total cars hit", 5);  // names are exact
  Stats::Test("No Such Statistic", 99);
  EXPECT_EQ(Stats::GetAllValuesString(), before);
  EXPECT_EQ(Stats::GetValueByName("No Such Statistic"), 0);
  EXPECT_EQ(Stats::GetValueByName("Total Cars Hit"), 2);
}

TEST_F(Statistics, ACounterHoldsAtTheLargest32BitValue) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  Stats::Add("Total Cars Hit", kMax - 1);
  // This reaches the limit exactly; the two additions after it would wrap to a negative number if
  // the sum were not held.
  Stats::Add("Total Cars Hit", 1);
  EXPECT_EQ(Stats::GetValueByName("Total Cars Hit"), kMax);
  Stats::Add("Total Cars Hit", 1);
  Stats::Add("Total Cars Hit", kMax);
  EXPECT_EQ(Stats::GetValueByName("Total Cars Hit"), kMax);
  // A time in ticks reads in whole seconds of the held value.
  Stats::Add("Total Time Played", kMax);
  Stats::Add("Total Time Played", 30);
  // 30 ticks make a second, so 2147483647 ticks read as 71582788.
  EXPECT_EQ(Stats::GetValueByName("Total Time Played"), kMax / 30);
}

TEST_F(Statistics, TimesReadInWholeSecondsAndShowAsMinutesSecondsHundredths) {
  Stats::Add("Total Time Played", 3599);
  // 3599 / 30 is 119.97, and the fraction is dropped, not rounded.
  EXPECT_EQ(Stats::GetValueByName("Total Time Played"), 119);
  Stats::ResetStats();
  Stats::Add("Total Draft Time", 1830);
  EXPECT_EQ(Stats::GetValueString(IndexOf("Total Draft Time")), "1:01:00");
  Stats::Add("Total Boost Time", 45);
  // 45 ticks are one second and 15 ticks over, and 15 of 30 is 50 hundredths.
  EXPECT_EQ(Stats::GetValueString(IndexOf("Total Boost Time")), "0:01:50");
}

TEST_F(Statistics, MoneyShowsWithADollarAndKeepsTheHighest) {
  const int32_t money = IndexOf("Most Money In Bank");
  ASSERT_EQ(money, 18);
  Stats::Test("Most Money In Bank", 12000);
  Stats::Test("Most Money In Bank", 11000);
  EXPECT_EQ(Stats::GetValueString(money), "$12000");
  EXPECT_EQ(Stats::GetString(money), "Most Money In Bank:  $12000");
  EXPECT_TRUE(Stats::statList[18].hasBeenSet);
}

TEST_F(Statistics, TheListsHoldEveryStatisticInOrder) {
  ASSERT_EQ(Stats::GetCount(), 19);
  EXPECT_EQ(Stats::GetNameString(0), "Total Events Completed");
  EXPECT_EQ(Stats::GetNameString(8), "Total MyRoadBlocks Hit");
  // 19 is one past the last index; like -1, it gives an empty text.
  EXPECT_EQ(Stats::GetNameString(19), "");
  EXPECT_EQ(Stats::GetValueString(-1), "");
  EXPECT_EQ(Stats::GetString(19), "");
  Stats::Add("Total Spins", 4);
  EXPECT_EQ(Stats::GetValueString(IndexOf("Total Spins")), "4");

  std::string names, values, lines;
  for (int32_t i = 0; i < 19; ++i) {
    names += Stats::GetNameString(i) + "\n";
    values += Stats::GetValueString(i) + "\n";
    lines += Stats::GetNameString(i) + ":  " + Stats::GetValueString(i) + "\n";
  }
  EXPECT_EQ(Stats::GetAllNamesString(), names);
  EXPECT_EQ(Stats::GetAllValuesString(), values);
  EXPECT_EQ(Stats::GetAllString(), lines);
  // Entry 0 is a plain count and entry 1 a time: "0", the line break and "0:00:00" make 9
  // characters.
  EXPECT_EQ(Stats::GetAllValuesString().substr(0, 9), "0\n0:00:00");
}

}  // namespace
