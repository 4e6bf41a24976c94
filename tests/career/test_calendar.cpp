// The career calendar as a new career builds it: its shape as invariants,
// a few days field by field, the opening of the next group and the lookups
// by date and championship round.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "career/GameVars.h"
#include "career/LevelItemInfos.h"

using namespace torvane;

namespace {

// A sponsor's name carries a number one higher than its index, so index 0 is "s1" and index 18 is
// "s19".
std::string SponsorName(int32_t n) {
  std::string name = "s";
  name += std::to_string(n);
  return name;
}

// The calendar lives in static members of LevelItemInfos, so whatever one test unlocks or marks as
// played would still be there in the next. Rebuilding it in SetUp gives each test a new career, in
// whatever order the tests run.
class Calendar : public ::testing::Test {
 protected:
  void SetUp() override { LevelItemInfos::ResetEverything(); }

  // Flattens the groups into one list, in group order and then in day order within the group. The
  // pointers are borrowed from the calendar's own smart pointers, so fetch them again after a
  // rebuild instead of keeping them across it.
  static std::vector<LevelItemInfoPart*> Days() {
    std::vector<LevelItemInfoPart*> out;
    for (const auto& g : LevelItemInfos::list) {
      for (const auto& d : g->days) out.push_back(d.get());
    }
    return out;
  }
  // Days count from 1 within month 0. The lookup gives null for a date the calendar does not hold
  // and the result is dereferenced here, so n has to be 1 to 41.
  static LevelItemInfoPart& Day(int32_t n) { return *LevelItemInfos::GetDayByDate(0, n); }
  // Passes the day as the end of a race does.
  static void Pass(int32_t n, int32_t grade = 1) {
    LevelItemInfoPart& d = Day(n);
    d.played = true;
    d.lastResult = grade;
    // Grade 0 leaves the day played but opens nothing. Any other grade hands the day and its own
    // group to the unlock, which opens the group that follows.
    if (grade != 0) LevelItemInfos::UnlockNextEvent(d.parentEvent, &d);
  }
  // The numbers come out in calendar order, so a test can compare them with a plain ascending
  // list, and an extra open day fails just as a missing one does.
  static std::vector<int32_t> OpenDays() {
    std::vector<int32_t> open;
    for (const LevelItemInfoPart* d : Days()) {
      if (d->available) open.push_back(d->day);
    }
    return open;
  }
};

TEST_F(Calendar, FortyOneDaysInTwentyFiveGroupsEachDateOnce) {
  ASSERT_EQ(LevelItemInfos::list.size(), 25u);
  const std::vector<LevelItemInfoPart*> days = Days();
  ASSERT_EQ(days.size(), 41u);
  for (size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(days[i]->month, 0);
    // Position i has to hold day i + 1, which settles order, gaps and duplicates in one
    // comparison: the 41 entries can then only be days 1 to 41, once each.
    EXPECT_EQ(days[i]->day, static_cast<int32_t>(i + 1)) << "calendar order is date order";
  }
  for (size_t g = 0; g < LevelItemInfos::list.size(); ++g) {
    const LevelItemInfo& group = *LevelItemInfos::list[g];
    EXPECT_EQ(group.index, static_cast<int32_t>(g));
    ASSERT_FALSE(group.days.empty());
    // The back pointer has to be the address of the group that owns the day, since Pass hands it
    // on to the unlock.
    for (const auto& d : group.days) EXPECT_EQ(d->parentEvent, &group);
  }
  // One past the index of the last group, 24.
  EXPECT_EQ(LevelItemInfos::setupCurrentEventIndex, 25);
}

TEST_F(Calendar, KindsLapsAndTimes) {
  std::map<std::string, int32_t> kinds;
  // Collected in date order, so the comparison with 0 to 11 below also shows that the rounds are
  // run in sequence.
  std::vector<int32_t> championshipIndexes;
  for (const LevelItemInfoPart* d : Days()) {
    ++kinds[d->eventType];
    if (d->eventType == LevelItemInfoType::type_CHAMPIONSHIP_RACE)
      championshipIndexes.push_back(d->championshipIndex);
    const bool timed = d->eventType == LevelItemInfoType::type_OVERTAKE ||
                       d->eventType == LevelItemInfoType::type_MyRoadBlockS ||
                       d->eventType == LevelItemInfoType::type_GATES;
    if (timed) {
      EXPECT_EQ(d->numLaps, 10) << d->day;
      // Times are in ticks, 30 to the second, so a multiple of 30 is a whole number of seconds.
      EXPECT_EQ(d->timeToBeat % 30, 0) << d->day;
    } else {
      EXPECT_EQ(d->timeToBeat, 1000) << "a new record's limit on day " << d->day;
    }
    EXPECT_GE(d->levelIndex, LevelItemInfos::level_BOWL_QUAD1);
    EXPECT_LE(d->levelIndex, LevelItemInfos::level_TRACK_ROAD9);
  }
  // The counts add up to the 41 days, and comparing whole maps also rejects a kind that is not
  // listed here.
  EXPECT_EQ(kinds, (std::map<std::string, int32_t>{{"race", 12},
                                                   {"championship_race", 12},
                                                   {"MyRoadBlocks", 7},
                                                   {"gates", 4},
                                                   {"overtake", 4},
                                                   {"grudge", 2}}));
  EXPECT_EQ(championshipIndexes, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(Day(20).timeToBeat, 3300);  // 110 s
  EXPECT_EQ(Day(6).timeToBeat, 900);
}

TEST_F(Calendar, TiersStepAfterDays8_15_21_26And32) {
  int32_t tier = 0;
  for (const LevelItemInfoPart* d : Days()) {
    // The tier is compared before it steps, so a day named in the condition below still has the
    // old tier: day 8 has tier 0 and day 9 has tier 1. The five steps leave days 33 to 41 on tier
    // 5.
    EXPECT_EQ(d->prizeTier, tier) << d->day;
    if (d->day == 8 || d->day == 15 || d->day == 21 || d->day == 26 || d->day == 32) ++tier;
  }
}

TEST_F(Calendar, ChallengesTakeS2ToS14InTurnAndChampionshipsS19) {
  ASSERT_EQ(LevelItemInfos::sponsors.size(), 19u);
  for (int32_t i = 0; i < 19; ++i) {
    const LevelItemInfoSponsor* s = LevelItemInfos::GetSponsorByIndex(i);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->index, i);
    EXPECT_EQ(s->mcFrameIndex, i);
    EXPECT_EQ(s->name, SponsorName(i + 1));
  }
  EXPECT_EQ(LevelItemInfos::GetSponsorByIndex(-1), nullptr);
  EXPECT_EQ(LevelItemInfos::GetSponsorByIndex(19), nullptr);

  // The count starts at 2 because no group is expected to carry s1.
  int32_t nextChallenge = 2;
  bool lastWasChampionship = true;
  for (const auto& g : LevelItemInfos::list) {
    const std::string sponsor = LevelItemInfos::GetSponsorByIndex(g->sponsorIndex)->name;
    if (g->eventName == "Championship") {
      EXPECT_EQ(sponsor, "s19");
      for (const auto& d : g->days) EXPECT_EQ(d->eventType, LevelItemInfoType::type_CHAMPIONSHIP_RACE);
      lastWasChampionship = true;
    } else {
      ASSERT_EQ(g->eventName, "Challenge");
      // The number moves on at challenges only, so the championship groups in between use none up.
      EXPECT_EQ(sponsor, SponsorName(nextChallenge++));
      for (const auto& d : g->days) EXPECT_NE(d->eventType, LevelItemInfoType::type_CHAMPIONSHIP_RACE);
      // After the two opening challenges the kinds alternate.
      if (g->index > 1) {
        EXPECT_TRUE(lastWasChampionship) << g->index;
      }
      lastWasChampionship = false;
    }
  }
  // Thirteen challenges have taken s2 to s14. That leaves 12 of the 25 groups to the championship,
  // one for each of its rounds.
  EXPECT_EQ(nextChallenge, 15);
}

TEST_F(Calendar, CarSponsorAwardsOneToSixOnTheirDays) {
  std::map<int32_t, int32_t> awards;
  for (const LevelItemInfoPart* d : Days()) {
    // Only days with an award enter the map, so the comparison below also fails if some other day
    // carries one.
    if (d->sponsorship_awarded != 0) awards[d->day] = d->sponsorship_awarded;
  }
  EXPECT_EQ(awards, (std::map<int32_t, int32_t>{{4, 1}, {11, 2}, {18, 3}, {23, 4}, {29, 5}, {36, 6}}));
}

TEST_F(Calendar, ANewCareerOpensOnlyDay1WithNoProgress) {
  EXPECT_EQ(OpenDays(), (std::vector<int32_t>{1}));
  for (const LevelItemInfoPart* d : Days()) {
    EXPECT_FALSE(d->played);
    EXPECT_EQ(d->result, 0);
    EXPECT_EQ(d->lastResult, 0);
  }
  EXPECT_EQ(LevelItemInfos::GetCompletedCount(), 0);
  // A second build starts afresh.
  Pass(1);
  // Passing day 1 had opened days 2 and 3. The rebuild has to close them again and number its
  // groups from 0, not go on from the old calendar's count.
  LevelItemInfos::ResetEverything();
  EXPECT_EQ(OpenDays(), (std::vector<int32_t>{1}));
  EXPECT_EQ(LevelItemInfos::list[0]->index, 0);
}

TEST_F(Calendar, ANewBuildLeavesNoChosenDayOfTheOldOne) {
  // Both globals point into records that the rebuild replaces. If it did not clear them, they
  // would be left pointing at days and groups of the old calendar.
  GameVars::currentLevelItemInfoPart = &Day(5);
  GameVars::currentLevelItemInfo = Day(5).parentEvent;
  LevelItemInfos::ResetEverything();
  EXPECT_EQ(GameVars::currentLevelItemInfoPart, nullptr);
  EXPECT_EQ(GameVars::currentLevelItemInfo, nullptr);
}

// A plain race is judged by finishing place, so its pass count and pass time stay 0.
TEST_F(Calendar, Day1FieldByField) {
  const LevelItemInfoPart& d = Day(1);
  EXPECT_EQ(d.parentEvent, LevelItemInfos::list[0].get());
  EXPECT_EQ(d.eventType, "race");
  EXPECT_EQ(d.levelIndex, LevelItemInfos::level_BOWL_QUAD1);
  EXPECT_EQ(d.numLaps, 1);
  EXPECT_EQ(d.numCars, 20);
  EXPECT_DOUBLE_EQ(d.skillLevel, -0.3);
  EXPECT_EQ(d.pass_place, 10);
  EXPECT_EQ(d.best_place, 1);
  EXPECT_EQ(d.your_best, 99999999);
  EXPECT_EQ(d.pass_count, 0);
  EXPECT_EQ(d.pass_time, 0);
  EXPECT_EQ(d.prizeTier, 0);
  EXPECT_EQ(d.sponsorship_awarded, 0);
  EXPECT_TRUE(d.available);
  EXPECT_EQ(LevelItemInfos::list[0]->eventName, "Challenge");
}

// A grudge is judged by time instead: the goals are in seconds, 60 to pass and 30 for the best
// grade, while place and count stay 0.
TEST_F(Calendar, Day13IsTheFirstGrudge) {
  const LevelItemInfoPart& d = Day(13);
  EXPECT_EQ(d.parentEvent, LevelItemInfos::list[7].get());
  EXPECT_EQ(d.eventType, "grudge");
  EXPECT_EQ(d.levelIndex, LevelItemInfos::level_BOWL_TRI);
  EXPECT_EQ(d.numLaps, 2);
  EXPECT_DOUBLE_EQ(d.skillLevel, 0.8);
  EXPECT_EQ(d.pass_time, 60);  // seconds: the time limit too
  EXPECT_EQ(d.best_time, 30);
  EXPECT_EQ(d.your_best, 999999999);
  EXPECT_EQ(d.pass_place, 0);
  EXPECT_EQ(d.pass_count, 0);
  EXPECT_EQ(d.timeToBeat, 1000);  // a grudge's limit is its pass time
  EXPECT_EQ(d.prizeTier, 1);
  EXPECT_EQ(d.sponsorship_awarded, 0);
  EXPECT_FALSE(d.available);
}

TEST_F(Calendar, Day39IsTheSineHitter) {
  const LevelItemInfoPart& d = Day(39);
  // Index 23 is the group just before the last, so passing this day is one way to open day 41.
  EXPECT_EQ(d.parentEvent, LevelItemInfos::list[23].get());
  EXPECT_EQ(d.eventType, "MyRoadBlocks");
  EXPECT_EQ(d.levelIndex, LevelItemInfos::level_TRACK_ROAD1);
  EXPECT_EQ(d.numLaps, 10);
  EXPECT_EQ(d.numMyRoadBlocks, 350);
  EXPECT_EQ(d.MyRoadBlockSubType, LevelItemInfos::MyRoadBlocks_MyRoadBlockS);
  EXPECT_EQ(d.MyRoadBlockPlacementMode, "sine2");
  // 1800 ticks are 60 s. The goals are numbers of targets hit, 150 to pass and 200 for the best
  // grade, out of the 350 placed.
  EXPECT_EQ(d.timeToBeat, 1800);
  EXPECT_EQ(d.pass_count, 150);
  EXPECT_EQ(d.best_count, 200);
  EXPECT_EQ(d.your_best, 0);
  EXPECT_EQ(d.prizeTier, 5);
  EXPECT_EQ(d.sponsorship_awarded, 0);
  // Every other hitter day places in the normal way.
  for (int32_t n : {7, 12, 14, 19, 28, 37}) EXPECT_EQ(Day(n).MyRoadBlockPlacementMode, "normal") << n;
}

TEST_F(Calendar, Day41IsTheLastChampionshipRound) {
  const LevelItemInfoPart& d = Day(41);
  EXPECT_EQ(d.parentEvent, LevelItemInfos::list.back().get());
  EXPECT_EQ(d.parentEvent->days.size(), 1u);
  EXPECT_EQ(d.parentEvent->eventName, "Championship");
  EXPECT_EQ(d.eventType, "championship_race");
  // Rounds count from 0, so 11 is the twelfth.
  EXPECT_EQ(d.championshipIndex, 11);
  EXPECT_EQ(d.levelIndex, LevelItemInfos::level_TRACK_ROAD8);
  EXPECT_EQ(d.numLaps, 3);
  EXPECT_EQ(d.numCars, 40);
  EXPECT_DOUBLE_EQ(d.skillLevel, 0.99);
  EXPECT_EQ(d.pass_place, 10);
  EXPECT_EQ(d.best_place, 1);
  EXPECT_EQ(d.prizeTier, 5);
  EXPECT_EQ(d.sponsorship_awarded, 0);
}

TEST_F(Calendar, PassingADayOpensTheWholeNextGroup) {
  Pass(1, 0);  // failed: nothing opens
  EXPECT_EQ(OpenDays(), (std::vector<int32_t>{1}));
  Pass(1, 1);
  // The second group holds days 2 and 3, and both open at once.
  EXPECT_EQ(OpenDays(), (std::vector<int32_t>{1, 2, 3}));
  // One passed day is enough to open the next group; the rest of its own group need not be played.
  Pass(3, 2);  // day 2 still unplayed
  EXPECT_EQ(OpenDays(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_FALSE(Day(2).played);
  Pass(2, 1);  // opening an open day again changes nothing
  EXPECT_EQ(OpenDays(), (std::vector<int32_t>{1, 2, 3, 4}));
  Pass(38);  // any day of the second-last group opens day 41
  EXPECT_TRUE(Day(41).available);
  // Day 41 is alone in the last group and nothing follows it, so passing it must leave the open
  // days as they are. The same holds for an unlock with null arguments.
  const std::vector<int32_t> before = OpenDays();
  Pass(41);
  EXPECT_EQ(OpenDays(), before);
  LevelItemInfos::UnlockNextEvent(nullptr, nullptr);
  EXPECT_EQ(OpenDays(), before);
}

TEST_F(Calendar, ADayGradedZeroCountsAsCompleted) {
  Pass(1, 0);
  Pass(5, 2);
  // The count goes by the played flag and not by the grade, so the failed day 1 and the passed day
  // 5 make 2.
  EXPECT_EQ(LevelItemInfos::GetCompletedCount(), 2);
}

TEST_F(Calendar, LookupsByDateAndRound) {
  EXPECT_EQ(LevelItemInfos::GetDayByDate(0, 42), nullptr);
  EXPECT_EQ(LevelItemInfos::GetDayByDate(1, 1), nullptr);
  EXPECT_EQ(LevelItemInfos::GetDayByDate(0, 0), nullptr);
  EXPECT_EQ(LevelItemInfos::GetEventByDate(0, 42), nullptr);
  EXPECT_EQ(LevelItemInfos::GetEventByDate(1, 1), nullptr);
  // Day 7 is the third day of the fourth group: the groups before it hold day 1, days 2 and 3, and
  // day 4.
  EXPECT_EQ(LevelItemInfos::GetDayByDate(0, 7), LevelItemInfos::list[3]->days[2].get());
  EXPECT_EQ(LevelItemInfos::GetEventByDate(0, 7), LevelItemInfos::list[3].get());

  for (int32_t round = 0; round < 12; ++round) {
    const LevelItemInfoPart* d = LevelItemInfos::GetChampionshipDayByIndex(round);
    ASSERT_NE(d, nullptr) << round;
    EXPECT_EQ(d->eventType, "championship_race");
    EXPECT_EQ(d->championshipIndex, round);
    // The event lookup has to lead to the group that owns the day found for the same round.
    EXPECT_EQ(LevelItemInfos::GetChampionshipEventByIndex(round), d->parentEvent);
  }
  EXPECT_EQ(LevelItemInfos::GetChampionshipDayByIndex(0), &Day(4));
  EXPECT_EQ(LevelItemInfos::GetChampionshipDayByIndex(12), nullptr);
  EXPECT_EQ(LevelItemInfos::GetChampionshipEventByIndex(-1), nullptr);
}

}  // namespace
