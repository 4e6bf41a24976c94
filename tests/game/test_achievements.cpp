// The achievements: the document, the test pass in a race, the pop-up
// queue, the test functions by name, and the earned flags through a save.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <pugixml.hpp>

#include "career/SaveData.h"
#include "career/Stats.h"
#include "frame/EmbeddedDocument.h"
#include "frame/Utils.h"
#include "pages/Achievements.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "race/Game.h"
#include "race/Main.h"
#include "road/Levels.h"
#include "support/AllocationCounter.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

// Drives the achievements through a headless game. A test sets statistics or fields, then ticks a
// started race or calls the test pass directly, and reads the earned flags and the pop-up queue.
// The achievement list, the queue and the test functions' fields are shared by the whole program,
// so the race state is reset before and after each test. RunTest goes round the race and calls a
// single test function by name.
class Achieve : public HeadlessGame {
 protected:
  void SetUp() override {
    racefixture::ResetRaceState();
    day = &racefixture::MakeDay(0, 3);
  }
  void TearDown() override { racefixture::ResetRaceState(); }

  // Starts the day's race; the start itself runs no test pass.
  void StartRace() {
    ASSERT_TRUE(racefixture::StartDay(*day));
    // The timer must stand at 0 here, so that Tick(n) counts from the start of the race and the
    // limit between ticks 50 and 51 can be checked exactly.
    ASSERT_EQ(Game::levelTimer, 0);
  }
  void Tick(int n = 1) { host->runTicks(static_cast<uint64_t>(n)); }
  // The index must lie inside the list: the lookup gives null outside it, and this dereferences
  // without asking.
  static const Achievement& At(int32_t i) { return *Achievements::GetAchievementByIndex(i); }
  // The pop-up clip on screen, or none.
  static std::shared_ptr<plat::Clip> Shown() {
    const auto& q = Achievements::displayQueue.queue;
    // An entry at the front that is not yet active is waiting for its turn, so a queue with one
    // entry can still give none.
    return q.empty() || !q.front().active ? nullptr : q.front().clip;
  }
  static std::string ShownName() {
    auto clip = Shown();
    auto text = clip ? clip->find<plat::TextField>("inner.achievementName") : nullptr;
    // Empty both when nothing is shown and when the clip lacks the field, so a test that needs the
    // clip itself asks Shown as well.
    return text ? text->text() : "";
  }
  LevelItemInfoPart* day = nullptr;
};

// Runs the named test with a parameter text on the shared object.
bool RunTest(const char* func, const char* params) {
  AchievementTest t;
  t.functionName = func;
  t.functionParams = params;
  // Turns the function name into a member pointer, null for an unknown name, and splits the
  // parameter text into names and values.
  t.PreCalc();
  // The test functions read their parameters from Utils, so the lists are swapped in for the call.
  // The same two swaps after it put the earlier Utils lists back without a copy.
  std::swap(t.paramNames, Utils::paramNames);
  std::swap(t.paramValues, Utils::paramValues);
  // A null pointer gives false without a call, which is why an unknown function never holds.
  const bool held = t.function && (Achievements::testFunctions.*t.function)();
  std::swap(t.paramNames, Utils::paramNames);
  std::swap(t.paramValues, Utils::paramValues);
  return held;
}

}  // namespace

TEST_F(Achieve, TheDocumentGivesTwelveAchievementsWithTheirStatisticsAndTargets) {
  struct Row {
    const char* name;
    const char* per;
    int32_t value, target;
  };
  // The value is the limit the test compares with, the target a separate attribute. They differ in
  // the two rows given in minutes: 60 minutes have 3600 and 60, 6 minutes have 360 and 6.
  const Row rows[] = {
      {"Played 60 minutes", "Total Time Played", 3600, 60},
      {"Finished 20 Laps", "Total Laps Completed", 20, 20},
      {"Win 8 races", "Total Races Won", 8, 8},
      {"Boost for 6 minutes", "Total Boost Time", 360, 6},
      {"Draft 240 seconds", "Total Draft Time", 240, 240},
      {"Hit 800 cones", "Total MyRoadBlocks Hit", 800, 800},
      {"Hit 200 objects", "Total Objects Hit", 200, 200},
      {"spinning off 30 cars", "Total Spins Caused", 30, 30},
      {"Hit 500 cars", "Total Cars Hit", 500, 500},
      {"Overtake 400 cars", "Total Cars Overtaken", 400, 400},
      {"Spin off 3 times", "Total Spins", 3, 3},
      {"Have $10,000", "Most Money In Bank", 10000, 10000},
  };
  // Stops on a wrong size, because At in the loop would dereference null past the end of a shorter
  // list.
  ASSERT_EQ(Achievements::list.size(), std::size(rows));
  for (int32_t i = 0; i < 12; ++i) {
    const Row& r = rows[i];
    const Achievement& a = At(i);
    SCOPED_TRACE(r.name);
    EXPECT_EQ(a.index, i);
    EXPECT_EQ(a.name, r.name);
    EXPECT_EQ(a.per, r.per);
    EXPECT_EQ(a.target, r.target);
    EXPECT_EQ(a.specificLevel, -1);
    EXPECT_EQ(a.description, "");
    EXPECT_EQ(a.completeFunction, "AchPass_Null");
    ASSERT_EQ(a.testList.size(), 1u);
    const AchievementTest& t = a.testList[0];
    EXPECT_NE(t.function, nullptr);
    EXPECT_EQ(t.paramNames, (std::vector<std::string>{"stat", "value"}));
    ASSERT_EQ(t.paramValues.size(), 2u);
    EXPECT_EQ(t.paramValues[0], std::optional<std::string>(r.per));  // stat and per name one statistic
    EXPECT_EQ(t.paramValues[1], std::optional<std::string>(std::to_string(r.value)));
    EXPECT_NE(Stats::Find(r.per), nullptr);  // a statistic the game keeps
  }
  // An index on either side of the list gives null and is not moved to the nearest entry.
  EXPECT_EQ(Achievements::GetAchievementByIndex(-1), nullptr);
  EXPECT_EQ(Achievements::GetAchievementByIndex(12), nullptr);
}

TEST_F(Achieve, MissingAttributesTakeTheirDefaultsAndUnknownNamesNeverHold) {
  pugi::xml_document doc;
  EmbeddedDocument::ParseText("Achievements", R"(<data>
      <achievement><test func="NoSuchTest" params="a=1"/><pass func="NoSuchPass"/></achievement>
      <achievement specificlevel="3" name="Bound"><test func="AchTest_LevelUnlocked" ttarget="x"/></achievement>
    </data>)",
                              doc);
  // LoadXml replaces the whole list and other tests expect the twelve shipped entries, so these
  // are kept here and put back at the end.
  const std::vector<Achievement> saved = Achievements::list;
  Achievements::LoadXml(doc);
  ASSERT_EQ(Achievements::list.size(), 2u);
  EXPECT_EQ(At(0).name, "undefined");
  EXPECT_EQ(At(0).toUnlockText, "undefined");
  EXPECT_EQ(At(0).specificLevel, -1);
  EXPECT_EQ(At(0).testList[0].function, nullptr);
  // The document counts tracks from 1 and the field from 0, so 3 becomes 2; the -1 above means
  // bound to no track.
  EXPECT_EQ(At(1).specificLevel, 2);
  // The target text "x" is no number and reads as 0.
  EXPECT_EQ(At(1).target, 0);
  Levels::currentIndex = 0;
  Achievements::TestAll();
  EXPECT_FALSE(At(0).complete);  // an unknown test never holds
  EXPECT_FALSE(At(1).complete);  // bound to another track
  // Index 2 is the track the second entry is bound to, so its test now runs and holds.
  Levels::currentIndex = 2;
  Achievements::TestAll();
  EXPECT_TRUE(At(1).complete);
  Levels::currentIndex = 0;
  Achievements::list = saved;
  // Takes out the pop-up of the entry earned above, which does not belong to the shipped list.
  Achievements::displayQueue.Clear();
}

TEST_F(Achieve, ABrokenDocumentStopsWithAMessageNamingIt) {
  pugi::xml_document doc;
  // Caught by hand because the message is checked as well: it must contain the document's name.
  try {
    EmbeddedDocument::ParseText("Achievements", "<data><achievement>", doc);
    FAIL() << "parsed";
  } catch (const DocumentError& e) {
    EXPECT_NE(std::string(e.what()).find("Achievements"), std::string::npos) << e.what();
  }
  pugi::xml_document wrongRoot;
  // This text is well formed, so the parser accepts it and it is LoadXml that refuses the wrong
  // root.
  EmbeddedDocument::ParseText("Achievements", "<achievements/>", wrongRoot);
  EXPECT_THROW(Achievements::LoadXml(wrongRoot), DocumentError);
  EXPECT_EQ(Achievements::list.size(), 12u);  // the list stays as it was
}

TEST_F(Achieve, NothingIsTestedBeforeThe51stTickAndOneAlreadyMetIsEarnedOnIt) {
  // Three spins meet the limit of entry 10 before the race begins, so only the tick count decides
  // when it is earned.
  Stats::Add("Total Spins", 3);
  StartRace();
  Tick(50);
  EXPECT_FALSE(At(10).complete);
  EXPECT_EQ(Shown(), nullptr);
  Tick();
  EXPECT_TRUE(At(10).complete);
  EXPECT_EQ(ShownName(), "Spin off 3 times");
  ASSERT_NE(Shown(), nullptr);
  // The clip must hang in the display tree under the race's main clip, not just stand in the
  // queue.
  EXPECT_TRUE(Game::main->contains(Shown().get()));
  EXPECT_EQ(Shown()->currentFrameLabel(), "on");
}

TEST_F(Achieve, TwoEarnedInOnePassShowOneAfterTheOtherInDocumentOrder) {
  Stats::Add("Total Spins", 3);
  Stats::Add("Total Laps Completed", 20);
  StartRace();
  Tick(51);  // both earned; "Finished 20 Laps" (2nd) shows, "Spin off 3 times" (11th) waits
  ASSERT_EQ(Achievements::displayQueue.queue.size(), 2u);
  EXPECT_EQ(ShownName(), "Finished 20 Laps");
  // Held here so that the clip can still be examined after the queue has let it go.
  const std::shared_ptr<plat::Clip> first = Shown();
  // Tick 51 was the pop-up's first step, so 90 more make 91 and the 11 after them make 102.
  Tick(90);  // the 91st step plays it out
  EXPECT_EQ(first->currentFrame(), first->frameOfLabel("off"));
  Tick(11);  // removed on the 102nd
  EXPECT_FALSE(Game::main->contains(first.get()));
  ASSERT_EQ(Achievements::displayQueue.queue.size(), 1u);
  // The second entry is left in the queue but not active: the step that removes one pop-up does
  // not start the next.
  EXPECT_EQ(Shown(), nullptr);
  Tick();  // the next step shows the second
  EXPECT_EQ(ShownName(), "Spin off 3 times");
}

TEST_F(Achieve, ARestartTakesThePopUpOffAndEmptiesTheQueue) {
  Stats::Add("Total Spins", 3);
  Stats::Add("Total Laps Completed", 20);
  StartRace();
  // The pass on tick 51 earns both, and a pop-up lasts longer than the nine ticks after it, so one
  // is still up and one waits when the race is started again.
  Tick(60);
  const std::shared_ptr<plat::Clip> shown = Shown();
  ASSERT_NE(shown, nullptr);
  StartRace();
  EXPECT_FALSE(Game::main->contains(shown.get()));
  EXPECT_TRUE(Achievements::displayQueue.queue.empty());
  EXPECT_FALSE(Achievements::UpdateDisplayQueue());
}

TEST_F(Achieve, AnEarnedAchievementGivesNoSecondPopUpAlsoAfterAReload) {
  Stats::Add("Total Spins", 3);
  StartRace();
  Tick(51);
  ASSERT_TRUE(At(10).complete);
  ASSERT_TRUE(SaveData::Save());
  // The reset clears the flag in memory, so the one seen after Load can only come from the save.
  racefixture::ResetRaceState();
  EXPECT_FALSE(At(10).complete);
  SaveData::Load();
  EXPECT_TRUE(At(10).complete);
  day = &racefixture::MakeDay(0, 3);
  StartRace();
  // The pass on tick 51 has run by now, and a pop-up started there would still be up 29 ticks
  // later, so an empty queue shows that none was made.
  Tick(80);
  EXPECT_TRUE(Achievements::displayQueue.queue.empty());
}

TEST_F(Achieve, ATestPassAllocatesNothing) {
  StartRace();
  // One pass runs before the count is taken, so that anything set up once on a first pass is not
  // counted.
  Achievements::TestAll();
  const std::size_t before = testsupport::Allocations();
  for (int i = 0; i < 100; ++i) Achievements::TestAll();
  EXPECT_EQ(testsupport::Allocations(), before);
}

TEST_F(Achieve, TheTestFunctionsByName) {
  // The statistic is kept in ticks, 30 to a second, and the parameter in seconds: value=3600 is
  // met at 108000 ticks and not at 107999.
  const int32_t hour = 3600 * 30;  // ticks
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* func;
    const char* params;
    bool held;
  };
  auto& tf = Achievements::testFunctions;
  // These cases fix what missing data means. A left out value and an unknown statistic read 0, so
  // 0 reaches the first but not a limit of 1. An unknown field or flag never holds, whichever way
  // the comparison goes.
  const Case cases[] = {
      {"one tick short of an hour", [&] { Stats::Add("Total Time Played", hour - 1); },
       "AchTest_Stat_GreaterOrEqual", "stat=Total Time Played,value=3600", false},
      {"an hour", [&] { Stats::Add("Total Time Played", hour); }, "AchTest_Stat_GreaterOrEqual",
       "stat=Total Time Played,value=3600", true},
      {"no value reads 0", [] {}, "AchTest_Stat_GreaterOrEqual", "stat=Total Spins", true},
      {"an unknown statistic reads 0", [] {}, "AchTest_Stat_GreaterOrEqual", "stat=Total Cones Hit,value=1",
       false},
      {"no crash", [] {}, "AchTest_IntGreaterOrEqual", "variable=num_crashes,value=1", false},
      {"a crash", [&] { tf.num_crashes = 1; }, "AchTest_IntGreaterOrEqual", "variable=num_crashes,value=1",
       true},
      {"a crash, after a race start",
       [&] {
         tf.num_crashes = 1;
         tf.ResetForLevel();
       },
       "AchTest_IntGreaterOrEqual", "variable=num_crashes,value=1", false},
      {"an unknown field", [] {}, "AchTest_IntGreaterOrEqual", "variable=no_such_field,value=-5", false},
      {"an unknown field, at most", [] {}, "AchTest_IntLessOrEqual", "variable=no_such_field,value=5", false},
      {"race_time after a start", [&] { tf.ResetForLevel(); }, "AchTest_IntGreaterOrEqual",
       "variable=race_time,value=9999999", true},
      {"a flag", [&] { tf.used_brake = true; }, "AchTest_FlagSet", "flag=used_brake", true},
      {"a flag not set", [] {}, "AchTest_FlagNotSet", "flag=crashed", true},
      {"an unknown flag", [] {}, "AchTest_FlagNotSet", "flag=no_such_flag", false},
      {"cash short", [] { Game::cash = 99; }, "AchTest_GetCash", "cash=100", false},
      {"cash", [] { Game::cash = 100; }, "AchTest_GetCash", "cash=100", true},
      {"finish place in play", [] {}, "AchTest_FinishPlace", "place=40", false},
      {"nitro overtakes", [&] { tf.numNitroOvertakes = 2; }, "AchTest_NitroOvertake", "number=2", true},
      {"always true", [] {}, "AchTest_DontHitSides", "", true},
      {"always false", [] {}, "AchTest_Falls", "", false},
      {"an unknown function", [] {}, "AchTest_Nothing", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    racefixture::ResetRaceState();
    // Fresh fields for each case, or the crash counted in one would still be there in the next;
    // the case's own set-up must therefore come after this line.
    tf = AchievementTestFunctions();
    c.set();
    EXPECT_EQ(RunTest(c.func, c.params), c.held);
  }
  EXPECT_EQ(AchievementTestFunctions::FindPass("AchPass_Nothing"), nullptr);
}

TEST_F(Achieve, TheRaceFieldsStartHighAndARaceStartSetsThemHigherStill) {
  // A local object, so the fields shared with the race stay as they are.
  AchievementTestFunctions fresh;
  EXPECT_EQ(fresh.race_time, 999999);
  EXPECT_EQ(fresh.race_place, 99999);
  fresh.hit_another_car = fresh.crashed = true;
  fresh.num_crashes = 4;
  fresh.ResetForLevel();
  // A race start writes seven nines to both fields, where a new object has six for the time and
  // five for the place. Values this high fail an at-most test with any ordinary limit.
  EXPECT_EQ(fresh.race_time, 9999999);
  EXPECT_EQ(fresh.race_place, 9999999);
  EXPECT_FALSE(fresh.hit_another_car || fresh.crashed);
  EXPECT_EQ(fresh.num_crashes, 0);
}

TEST_F(Achieve, ThePassCashAddsToTheScoreAndStopsAtTheLimit) {
  // 2147483000 + 1000 would be 2147484000, past the 32-bit maximum of 2147483647, so the score
  // must stop there and not wrap to a negative number.
  Game::currentScore = 2147483000;
  // The pass function takes its amount from the Utils parameters, as the test functions do.
  Utils::GetParams("cash=1000");
  Achievements::testFunctions.AchPass_Cash();
  EXPECT_EQ(Game::currentScore, 2147483647);
}
