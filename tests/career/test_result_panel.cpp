// The result panel a finished day fills, by kind, and the day's three
// descriptions.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "career/GameVars.h"
#include "career/LevelItemInfo.h"
#include "career/LevelItemInfoPart.h"
#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "race/Game.h"

using namespace torvane;

namespace {

// The result page's `inner` as the art holds it: six hidden panels with
// their text fields, every field reading "-".
std::shared_ptr<plat::Clip> MakeInner() {
  // Maps each panel to its text fields. Panel names are not always the kind's name: "overtake"
  // fills "overtaking" and "championship_race" fills "championship".
  const std::map<std::string, std::vector<std::string>> panels = {
      {"race", {"racePos1", "racePos2", "raceTime", "prizeMoney", "hitBonus"}},
      {"championship", {"racePos1", "racePos2", "raceTime", "prizeMoney", "hitBonus"}},
      {"overtaking", {"overtaken", "raceTime", "prizeMoney", "hitBonus"}},
      {"gates", {"gates", "prizeMoney"}},
      {"grudge", {"raceTime", "prizeMoney", "hitBonus"}},
      {"MyRoadBlocks", {"MyRoadBlocks_target", "MyRoadBlocksHit", "prizeMoney"}},
  };
  auto inner = std::make_shared<plat::Clip>();
  for (const auto& [name, fields] : panels) {
    auto panel = std::make_shared<plat::Clip>();
    panel->name = name;
    // Panels start hidden so that Shown lists just the one the day turns on.
    panel->visible = false;
    for (const std::string& f : fields) {
      auto text = std::make_shared<plat::TextField>();
      text->name = f;
      // The dash matches no expected text, so a field the day fails to write is caught.
      text->setText("-");
      panel->add(text);
    }
    inner->add(panel);
  }
  return inner;
}

// The path is dotted, panel first, as in "race.racePos1". A missing field reads "(none)", which
// keeps it apart from a field that is there but empty.
std::string Field(const plat::Clip& inner, const std::string& path) {
  auto f = inner.find<plat::TextField>(path);
  return f ? f->text() : "(none)";
}

// Looks at direct children only and keeps their order, so comparing the result with a single name
// also proves that no second panel was turned on.
std::vector<std::string> Shown(const plat::Clip& inner) {
  std::vector<std::string> out;
  for (const plat::ObjPtr& c : inner.children())
    if (c->visible) out.push_back(c->name);
  return out;
}

class ResultPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The race counters are static and outlive a test, so they are set afresh before each one.
    GameVars::InitForLevel();
    Game::playerFinalPosition = 0;
    Game::playerFinalTime = 0;
    // The panel shows these two texts unchanged in prizeMoney and hitBonus, so the cases can
    // expect them literally.
    Game::playerRaceCashString = "$610";
    Game::playerRaceHitBonusString = "$6";
  }
  LevelItemInfo group{0, "Challenge"};
};

TEST_F(ResultPanel, EachKindShowsItsPanelAndWritesItsFields) {
  struct Case {
    const char* kind;
    int32_t place, time, overtaken, gates, hits, levelTimer, passCount;
    const char* panel;
    // Only the fields listed here are checked; a row may leave out some that its panel has.
    std::map<std::string, std::string> fields;
  };
  // Times are in ticks of 1/30 s: 1830 is 61 s and shows as 1:01:00, and 45 is 1 s and 15 ticks,
  // or 0:01:50. Countdown kinds show one tick more than levelTimer: 299 becomes 300 ticks,
  // 0:10:00, and -1 becomes 0:00:00.
  const Case cases[] = {
      // Third place: the number and the suffix of the 0-based place 2.
      {"race",
       2,
       1830,
       0,
       0,
       0,
       0,
       0,
       "race",
       {{"racePos1", "3"},
        {"racePos2", "rd"},
        {"raceTime", "1:01:00"},
        {"prizeMoney", "$610"},
        {"hitBonus", "$6"}}},
      {"race",
       10,
       45,
       0,
       0,
       0,
       0,
       0,
       "race",
       {{"racePos1", "11"}, {"racePos2", "th"}, {"raceTime", "0:01:50"}}},
      {"championship_race",
       0,
       3015,
       0,
       0,
       0,
       0,
       0,
       "championship",
       {{"racePos1", "1"}, {"racePos2", "st"}, {"raceTime", "1:40:50"}, {"hitBonus", "$6"}}},
      // The overtake countdown ended the day with 10 s left; the day's time ran out.
      {"overtake",
       0,
       0,
       12,
       0,
       0,
       299,
       10,
       "overtaking",
       {{"overtaken", "12/10"}, {"raceTime", "0:10:00"}, {"prizeMoney", "$610"}, {"hitBonus", "$6"}}},
      {"overtake", 0, 0, 3, 0, 0, -1, 10, "overtaking", {{"overtaken", "3/10"}, {"raceTime", "0:00:00"}}},
      {"gates", 0, 0, 0, 27, 0, 0, 25, "gates", {{"gates", "27/25"}, {"prizeMoney", "$610"}}},
      // A spin-off with 20 s left on the countdown.
      {"grudge",
       0,
       0,
       0,
       0,
       0,
       599,
       0,
       "grudge",
       {{"raceTime", "0:20:00"}, {"prizeMoney", "$610"}, {"hitBonus", "$6"}}},
      // The goal and the hits in two fields, no "/".
      {"MyRoadBlocks",
       0,
       0,
       0,
       0,
       31,
       0,
       25,
       "MyRoadBlocks",
       {{"MyRoadBlocks_target", "25"}, {"MyRoadBlocksHit", "31"}, {"prizeMoney", "$610"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + std::string(" ") + c.panel);
    LevelItemInfoPart& day = group.AddDay(0, 1, 0, c.kind);
    // The goal is written straight into pass_count because AddAward_Pass would choose the field by
    // the day's kind.
    day.pass_count = c.passCount;
    day.levelTimer = c.levelTimer;
    Game::playerFinalPosition = c.place;
    Game::playerFinalTime = c.time;
    GameVars::cars_overtaken = c.overtaken;
    GameVars::numGatesSuccess = c.gates;
    GameVars::MyRoadBlockshit = c.hits;
    // Every case gets new panels, since one already shown or written would hide a failure in the
    // next.
    auto inner = MakeInner();
    // The call reads the place, time and counters from the shared state, so they must be set
    // before it.
    day.SetLevelCompleteStuff(*inner);
    EXPECT_EQ(Shown(*inner), std::vector<std::string>{c.panel});
    for (const auto& [field, text] : c.fields)
      EXPECT_EQ(Field(*inner, std::string(c.panel) + "." + field), text) << field;
  }
}

TEST_F(ResultPanel, TimeTrialAndNullDaysShowNoPanelAndAMissingFieldIsSkipped) {
  for (const char* kind : {"timetrial", "null"}) {
    auto inner = MakeInner();
    // These kinds have no panel of their own, so all six must stay hidden.
    group.AddDay(0, 1, 0, kind).SetLevelCompleteStuff(*inner);
    EXPECT_TRUE(Shown(*inner).empty()) << kind;
  }
  // A panel without its fields still shows; nothing is written elsewhere.
  auto bare = std::make_shared<plat::Clip>();
  auto gates = std::make_shared<plat::Clip>();
  gates->name = "gates";
  gates->visible = false;
  bare->add(gates);
  // The panel is shown even though none of its text fields can be found.
  group.AddDay(0, 1, 0, "gates").SetLevelCompleteStuff(*bare);
  EXPECT_TRUE(gates->visible);
  auto none = std::make_shared<plat::Clip>();
  group.AddDay(0, 1, 0, "race").SetLevelCompleteStuff(*none);  // no panel at all
}

TEST_F(ResultPanel, ARaisedGradeSetsTheAwardFlagAndALowerOneDoesNot) {
  struct Case {
    int32_t bestBefore, place;  // 0-based place; pass 3rd, gold 1st
    int32_t grade, best;
    bool announced;
  };
  // The flag follows a rise above the earlier best, not the grade alone. Third place meets the
  // pass goal of 3 and lifts 0 to 1, so it is announced; gold lifts 1 to 2 and is announced too.
  // Gold on a best of 2 is no rise, and sixth place after a pass gives grade 0 and leaves the best
  // at 1.
  for (const Case& c : {Case{0, 2, 1, 1, true}, Case{0, 0, 2, 2, true}, Case{1, 0, 2, 2, true},
                        Case{2, 0, 2, 2, false}, Case{2, 2, 1, 2, false}, Case{1, 5, 0, 1, false}}) {
    // The flag is shared and stays set once raised, so without this the rows that expect false
    // would see the value of an earlier row.
    GameVars::showPassedAward = false;
    LevelItemInfoPart& day = group.AddDay(0, 1, 0, "race");
    day.AddAward_Pass(3);
    day.AddAward_Best(1);
    // Stands in for an earlier race, so one call is enough to test the rise.
    day.result = c.bestBefore;
    Game::goPlayer = nullptr;
    Game::playerFinalPosition = c.place;
    day.OnLevelComplete();
    EXPECT_EQ(day.lastResult, c.grade) << c.bestBefore << " " << c.place;
    EXPECT_EQ(day.result, c.best) << c.bestBefore << " " << c.place;
    EXPECT_EQ(GameVars::showPassedAward, c.announced) << c.bestBefore << " " << c.place;
  }
}

TEST_F(ResultPanel, TheDescriptionsNameTheTrackTheGoalsAndTheBestOncePlayed) {
  LevelItemInfoPart& race = group.AddDay(0, 1, 0, "race");
  race.numLaps = 3;
  race.numCars = 6;
  race.AddAward_Pass(3);
  race.AddAward_Best(1);
  std::string line = race.GetInfoString();
  EXPECT_NE(line.find("3 laps, 6 vehicles"), std::string::npos) << line;
  // Before the first race your_best still holds its huge starting value, so the text must leave it
  // out.
  EXPECT_EQ(line.find("best"), std::string::npos) << line;
  race.played = true;
  // The stored best is a 0-based place, so 1 is shown as 2nd.
  race.your_best = 1;
  line = race.GetInfoString();
  EXPECT_NE(line.find("best: 2nd"), std::string::npos) << line;

  LevelItemInfoPart& gates = group.AddDay(0, 2, 0, "gates");
  gates.AddAward_Pass(25);
  gates.AddAward_Best(30);
  // The time is held in ticks, so 90 * 30 = 2700 is shown as 90 s.
  gates.timeToBeat = 90 * 30;
  line = gates.GetInfoString();
  EXPECT_NE(line.find("pass: 25 gates, gold: 30, in 90 s"), std::string::npos) << line;

  // Several lines in two alternating colours; the last line returned.
  plat::TextField field;
  gates.played = true;
  gates.your_best = 27;
  // The call has two results: the whole text goes into the field and the last line is returned.
  const std::string last = gates.GetLevelInfoString(field);
  EXPECT_EQ(last, "Your best: 27");
  EXPECT_EQ(field.text().substr(0, 7), "Track: ");
  EXPECT_NE(field.text().find("Event: GATES CHALLENGE\n"), std::string::npos) << field.text();
  // The field must end exactly with the returned line, with no line break after it.
  EXPECT_EQ(field.text().substr(field.text().size() - last.size()), last);
  // The coloured lines are kept on the page manager, not in the field. The count is asserted first
  // because the entries are then read by index.
  ASSERT_EQ(BasePage_Manger::colorLines.size(), 4u);
  EXPECT_EQ(BasePage_Manger::colorLines[0].slot, 0);
  EXPECT_EQ(BasePage_Manger::colorLines[1].slot, 1);

  // The kind's title and description, and the group sponsor's logo frame.
  LevelItemInfo sponsored{6, "Challenge"};
  LevelItemInfoPart& grudge = sponsored.AddDay(0, 3, 0, "grudge");
  plat::Clip info;
  // The fields are found by name inside the clip, so these names must match what the day looks up.
  for (const char* name : {"raceType", "race_description"}) {
    auto f = std::make_shared<plat::TextField>();
    f->name = name;
    info.add(f);
  }
  auto logo = std::make_shared<plat::Clip>();
  logo->name = "sponsorLogo";
  info.add(logo);
  grudge.SetRaceInfoStuff(info);
  EXPECT_EQ(info.find<plat::TextField>("raceType")->text(), "GRUDGE MATCH");
  // Only the presence of a description is checked, so its wording can change without breaking the
  // test.
  EXPECT_FALSE(info.find<plat::TextField>("race_description")->text().empty());
}

}  // namespace
