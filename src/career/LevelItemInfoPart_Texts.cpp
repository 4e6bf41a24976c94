// LevelItemInfoPart: the result panel and the day's descriptions.
#include <string>
#include <string_view>

#include "career/GameVars.h"
#include "career/LevelItemInfo.h"
#include "career/LevelItemInfoPart.h"
#include "frame/Utils.h"
#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "race/Game.h"
#include "road/Levels.h"

namespace torvane {
namespace {

// Countdowns and timeToBeat are held in ticks, while pass_time and best_time are already in
// seconds, so only the tick values go through this rate.
constexpr int32_t kTicksPerSecond = 30;

// The path is dotted, panel name first, then field, as in "gates.prizeMoney". A field that is not
// found is logged and skipped, so the remaining fields of the panel are still filled.
void Write(plat::Clip& panel, std::string_view path, const std::string& text) {
  if (auto field = panel.find<plat::TextField>(path)) {
    field->setText(text);
  } else {
    BasePage_Manger::LogOnce("result panel: no text field \"" + std::string(path) + "\"");
  }
}

// Whole seconds, the rest dropped: the default timeToBeat of 1000 ticks reads "33 s".
std::string Seconds(int32_t ticks) { return std::to_string(ticks / kTicksPerSecond) + " s"; }

// Falls back in two steps: a level without a display name gives its plain name, and an index
// without a level gives a number counted from 1, so index 4 reads "Track 5".
std::string TrackName(int32_t levelIndex) {
  const Level* level = Levels::GetLevel(levelIndex);
  if (!level) return "Track " + std::to_string(levelIndex + 1);
  return level->displayName.empty() ? level->name : level->displayName;
}

struct KindText {
  const char* type;
  const char* title;
  const char* description;
};
// Kind() searches this table by the text of the type, so the order of rows does not matter. A kind
// without a row gets the neutral "EVENT" entry.
constexpr KindText kKinds[] = {
    {LevelItemInfoType::type_RACE, "RACE", "Finish the race in the places the sponsor asks for."},
    {LevelItemInfoType::type_CHAMPIONSHIP_RACE, "CHAMPIONSHIP ROUND",
     "Race for points: each round counts towards the championship."},
    {LevelItemInfoType::type_OVERTAKE, "OVERTAKE CHALLENGE",
     "Pass as many cars as you can before time runs out."},
    {LevelItemInfoType::type_MyRoadBlockS, "HIT CHALLENGE",
     "Smash the targets on the road before time runs out."},
    {LevelItemInfoType::type_GATES, "GATES CHALLENGE",
     "Steer through the gates on the side their arrows show."},
    {LevelItemInfoType::type_GRUDGE, "GRUDGE MATCH", "Spin your rival off the road as quickly as you can."},
    {LevelItemInfoType::type_TIMETRIAL, "TIME TRIAL", "Beat the clock."},
};

// Hands out a reference, which stays valid because both the table and the fallback have static
// storage. The null kind and unknown strings get the title "EVENT" and an empty description.
const KindText& Kind(const std::string& type) {
  for (const KindText& k : kKinds)
    if (type == k.type) return k;
  static constexpr KindText none{LevelItemInfoType::type_NULL, "EVENT", ""};
  return none;
}

}  // namespace

// Picks one panel by the day's kind and only ever makes it visible; nothing here hides the others,
// so they must be hidden before the call. The results come from Game and GameVars, which must
// still hold the finished race, and the goals from the day itself.
void LevelItemInfoPart::SetLevelCompleteStuff(plat::Clip& panel) const {
  // A missing panel is logged and does not stop the writes that follow; each of those then reports
  // its own missing field.
  auto show = [&panel](const char* name) {
    if (plat::ObjPtr p = panel.byName(name)) {
      p->visible = true;
    } else {
      BasePage_Manger::LogOnce(std::string("result panel: no panel \"") + name + "\"");
    }
  };
  // Both amounts are taken as finished text, so they must be set before the panel is filled.
  const std::string& prize = Game::playerRaceCashString;
  const std::string& hitBonus = Game::playerRaceHitBonusString;
  // The countdown was lowered in the tick that ended the day: + 1 shows the
  // value it had when that tick began (0:00:00 for one that ran out).
  const std::string timeLeft = Utils::CounterToMinutesSecondsMilisecondsString(levelTimer + 1);
  if (IsRaceKind()) {
    // The two race kinds have panels with the same field names, so the prefix is the only
    // difference between them.
    const std::string p = eventType == LevelItemInfoType::type_RACE ? "race" : "championship";
    show(p.c_str());
    // The final position counts from 0: a winner has 0 and shows "1". The postfix helper on the
    // next line is given the position without the + 1.
    Write(panel, p + ".racePos1", std::to_string(Game::playerFinalPosition + 1));
    Write(panel, p + ".racePos2", Utils::GetPlacePostfixString(Game::playerFinalPosition));
    Write(panel, p + ".raceTime", Utils::CounterToMinutesSecondsMilisecondsString(Game::playerFinalTime));
    Write(panel, p + ".prizeMoney", prize);
    Write(panel, p + ".hitBonus", hitBonus);
  } else if (eventType == LevelItemInfoType::type_OVERTAKE) {
    show("overtaking");
    // Shown as done over needed: 23 cars passed on a day with pass_count 20 reads "23/20". The
    // gold goal does not appear on the panel.
    Write(panel, "overtaking.overtaken",
          std::to_string(GameVars::cars_overtaken) + "/" + std::to_string(pass_count));
    Write(panel, "overtaking.raceTime", timeLeft);
    Write(panel, "overtaking.prizeMoney", prize);
    Write(panel, "overtaking.hitBonus", hitBonus);
  } else if (eventType == LevelItemInfoType::type_GATES) {
    show("gates");
    Write(panel, "gates.gates", std::to_string(GameVars::numGatesSuccess) + "/" + std::to_string(pass_count));
    Write(panel, "gates.prizeMoney", prize);
  } else if (eventType == LevelItemInfoType::type_GRUDGE) {
    show("grudge");
    Write(panel, "grudge.raceTime", timeLeft);
    Write(panel, "grudge.prizeMoney", prize);
    Write(panel, "grudge.hitBonus", hitBonus);
  } else if (eventType == LevelItemInfoType::type_MyRoadBlockS) {
    show("MyRoadBlocks");
    // Unlike the overtake and gates panels, target and hits go into two separate fields instead of
    // one "x/y" text.
    Write(panel, "MyRoadBlocks.MyRoadBlocks_target", std::to_string(pass_count));
    Write(panel, "MyRoadBlocks.MyRoadBlocksHit", std::to_string(GameVars::MyRoadBlockshit));
    Write(panel, "MyRoadBlocks.prizeMoney", prize);
  }
}

namespace {

// The pass and gold goals of a day, and its time limit where it has one.
std::string Goals(const LevelItemInfoPart& d) {
  const std::string& t = d.eventType;
  if (d.IsRaceKind()) {
    // The goals are 1-based places and the helper is given 0-based ones, hence the - 1: a
    // pass_place of 10 goes in as 9.
    return "pass: " + Utils::GetCardinalString(d.pass_place - 1) +
           ", gold: " + Utils::GetCardinalString(d.best_place - 1);
  }
  // Built before the kind is known, but used by the three counting kinds only; the grudge states
  // its own limits instead.
  const std::string limit = ", in " + Seconds(d.timeToBeat);
  if (t == LevelItemInfoType::type_OVERTAKE)
    return "pass: " + std::to_string(d.pass_count) + " cars, gold: " + std::to_string(d.best_count) + limit;
  if (t == LevelItemInfoType::type_MyRoadBlockS)
    return "pass: " + std::to_string(d.pass_count) + " hits, gold: " + std::to_string(d.best_count) + limit;
  if (t == LevelItemInfoType::type_GATES)
    return "pass: " + std::to_string(d.pass_count) + " gates, gold: " + std::to_string(d.best_count) + limit;
  // These limits are in seconds already and must not go through Seconds(): 60 and 30 read "pass:
  // within 60 s, gold: within 30 s".
  if (t == LevelItemInfoType::type_GRUDGE)
    return "pass: within " + std::to_string(d.pass_time) + " s, gold: within " + std::to_string(d.best_time) +
           " s";
  // Time trial and null days have no goals text. GetInfoString then shows just the track before
  // the best result, and GetLevelInfoString leaves the goals line out.
  return {};
}

// The best result so far, once the day has been played.
std::string Best(const LevelItemInfoPart& d) {
  // Without this test a day not yet raced would show the initial your_best of 0 as if it were a
  // result.
  if (!d.played) return {};
  // your_best has no unit of its own: it is a place for the race kinds, a count for overtake,
  // hitter and gates days, and ticks for the grudge, although the grudge's goals are in seconds.
  const std::string& t = d.eventType;
  if (d.IsRaceKind()) return "best: " + Utils::GetCardinalString(d.your_best);
  if (t == LevelItemInfoType::type_OVERTAKE || t == LevelItemInfoType::type_MyRoadBlockS ||
      t == LevelItemInfoType::type_GATES)
    return "best: " + std::to_string(d.your_best);
  if (t == LevelItemInfoType::type_GRUDGE) return "best: " + Seconds(d.your_best);
  return {};
}

}  // namespace

// Race kinds list laps and vehicles in place of their goals; the other kinds list the goals. The
// best result is joined on only when there is one, so no stray comma is left at the end.
std::string LevelItemInfoPart::GetInfoString() const {
  std::string line = TrackName(levelIndex) + ": ";
  if (IsRaceKind()) {
    line += std::to_string(numLaps) + " laps, " + std::to_string(numCars) + " vehicles";
  } else {
    line += Goals(*this);
  }
  const std::string best = Best(*this);
  if (!best.empty()) line += ", " + best;
  return line;
}

// Keeps one line back at all times, because the final line must be added with a different argument
// and which line is final depends on the goals and best texts being present. The line held at the
// end is also the return value.
std::string LevelItemInfoPart::GetLevelInfoString(plat::TextField& field) const {
  // The lines gather in the page manager, not here, so the order is fixed: start, add each line,
  // then set them into the field.
  BasePage_Manger::StartColorLines();
  std::string last = "Track: " + TrackName(levelIndex);
  // Adds the line held so far and holds the new one in its place: when "Event: ..." arrives,
  // "Track: ..." is added.
  auto line = [&last](std::string text) {
    BasePage_Manger::AddLine(last);
    last = std::move(text);
  };
  std::string event = std::string("Event: ") + Kind(eventType).title;
  if (IsRaceKind()) event += ", " + std::to_string(numLaps) + " laps, " + std::to_string(numCars) + " cars";
  line(event);
  if (const std::string goals = Goals(*this); !goals.empty()) line("Goals: " + goals);
  // Best() starts with "best: ", so a count of 12 becomes "Your best: 12".
  if (const std::string best = Best(*this); !best.empty()) line("Your " + best);
  BasePage_Manger::AddLine(last, false);
  BasePage_Manger::SetColorLines(field);
  return last;
}

// Each of the three children is optional: one that the clip lacks is passed over without a log
// line, unlike in the result panel.
void LevelItemInfoPart::SetRaceInfoStuff(plat::Clip& clip) const {
  const KindText& kind = Kind(eventType);
  if (auto f = clip.find<plat::TextField>("raceType")) f->setText(kind.title);
  if (auto f = clip.find<plat::TextField>("race_description")) f->setText(kind.description);
  // Frames count from 1 and sponsors from 0, so sponsor 18 shows frame 19. A day without a group
  // shows frame 1, the same as sponsor 0.
  if (auto logo = clip.find<plat::Clip>("sponsorLogo"))
    logo->gotoAndStop((parentEvent ? parentEvent->sponsorIndex : 0) + 1);
}

}  // namespace torvane
