/*
 * Builds the career calendar in code, opens its groups one after another, finds days in it and
 * turns the progress into a flat array and back. A reset makes each group, lets the group create
 * its days, then gives every day its tier and goals. The list owns the groups, and lookups hand
 * out plain pointers into them that end with the next reset. Saved progress is matched to days by
 * position alone, so the calendar must be built before progress is read into it, and the order of
 * its days is part of the save format.
 */
#include "career/LevelItemInfos.h"

#include <string>

#include "career/GameVars.h"

namespace torvane {

std::vector<std::unique_ptr<LevelItemInfo>> LevelItemInfos::list;
std::vector<LevelItemInfoSponsor> LevelItemInfos::sponsors;
int32_t LevelItemInfos::setupCurrentEventIndex = 0;

namespace {

// Prize tier, pass goal, gold goal and, where the day has one, the car
// sponsor it awards; set after the day's factory, in that order.
void Goals(LevelItemInfoPart& d, int32_t tier, int32_t pass, int32_t gold, int32_t sponsorship = 0) {
  // The two goal numbers take their meaning from the day's kind: 10 and 1 on a race are places, 60
  // and 30 on a grudge are seconds, 20 and 35 on an overtake day are cars. Gold is therefore the
  // smaller number for places and seconds and the larger one for counts.
  d.prizeTier = tier;
  d.AddAward_Pass(pass);
  d.AddAward_Best(gold);
  // With 0 the call is left out and the day keeps its initial value, which means no car sponsor.
  if (sponsorship != 0) d.AddSponsorship(sponsorship);
}

}  // namespace

// Destroys every day and group record and builds new ones, so a pointer obtained earlier from a
// lookup must not be used afterwards. Progress is lost too; to keep it, it has to be read back
// through FromSharedObject after this call.
void LevelItemInfos::ResetEverything() {
  sponsors.clear();
  for (int32_t i = 0; i < numSponsors; ++i) {
    std::string name = "s";
    // Names count from 1, index and frame from 0: the last pass of the loop makes "s19" with index
    // 18.
    name += std::to_string(i + 1);
    sponsors.push_back({i, std::move(name), i});
  }
  // The chosen day would point into the records about to go.
  GameVars::currentLevelItemInfoPart = nullptr;
  GameVars::currentLevelItemInfo = nullptr;
  list.clear();
  // Goes back to 0 together with the emptied list, since it stands for the index of the next
  // group.
  setupCurrentEventIndex = 0;

  // Each Challenge takes the sponsor after the previous one's, starting
  // after "s1" and wrapping before the Championship's "s19".
  int32_t challengeSponsor = 0;
  auto challenge = [&challengeSponsor]() -> LevelItemInfo& {
    // The first Challenge gets index 1, "s2". After index 17 the sum 18 reaches numSponsors - 1,
    // so the next one gets 0, "s1". The thirteen Challenges below take 1 to 13 and do not reach
    // the wrap.
    challengeSponsor = challengeSponsor + 1 >= numSponsors - 1 ? 0 : challengeSponsor + 1;
    return AddGroup(challengeSponsor, "Challenge");
  };
  // Index 18 is kept for these groups; the Challenge counter never gives it out.
  auto championship = []() -> LevelItemInfo& { return AddGroup(numSponsors - 1, "Championship"); };

  // Races: laps, cars, AI skill; places. Overtake: cars, seconds, skill;
  // cars overtaken. Hitter: objects, seconds, kind; objects hit. Gates:
  // gates, seconds, distance from centre; gates passed. Grudge: laps,
  // skill; seconds.
  constexpr int32_t m = 0;  // every day is in month 0
  // Passed by value to each Goals call, so a raise affects only the days after it. Five raises
  // take it from 0 to 5, the top of prizeTier's range; a gold on a last-tier day pays 1000 + 50 *
  // 5 = 1250.
  int32_t tier = 0;
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_Race(m, 1, level_BOWL_QUAD1, 1, 20, -0.3), tier, 10, 1);
  }
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_Race(m, 2, level_TRACK_ROAD1, 1, 30, 0), tier, 10, 1);
    Goals(g.AddDay_Race(m, 3, level_TRACK_ROAD1, 2, 30, -0.1), tier, 10, 1);
  }
  // The last factory argument is the championship round, here 0, and the last Goals argument is
  // the car sponsor level, here 1. Rounds run from 0 to 11 down the calendar and match the 12
  // result slots of a RacerProfile; a further round would have no slot to score in.
  Goals(championship().AddDay_ChampionshipRace(m, 4, level_BOWL_QUAD1, 3, 40, 0.1, 0), tier, 10, 1, 1);
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_Race(m, 5, level_BOWL_QUAD2, 2, 40, 0.1), tier, 10, 1);
    // Reads as 50 gates in 30 seconds, placed 200 to 300 from the centre, with 25 to pass and 30
    // for gold.
    Goals(g.AddDay_Gates(m, 6, level_BOWL_QUAD2, 50, 30, 200, 300), tier, 25, 30);
    Goals(g.AddDay_MyRoadBlocks(m, 7, level_BOWL_QUAD2, 30, 40, MyRoadBlocks_roadblocks), tier, 8, 10);
  }
  Goals(championship().AddDay_ChampionshipRace(m, 8, level_BOWL_QUAD2, 3, 40, 0.2, 1), tier, 10, 1);
  ++tier;  // from day 9
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_Race(m, 9, level_TRACK_ROAD8, 2, 40, 0.2), tier, 10, 1);
    Goals(g.AddDay_Race(m, 10, level_TRACK_ROAD9, 1, 40, 0.2), tier, 10, 1);
  }
  Goals(championship().AddDay_ChampionshipRace(m, 11, level_BOWL_TRI, 3, 40, 0.3, 2), tier, 10, 1, 2);
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_MyRoadBlocks(m, 12, level_BOWL_TRI, 400, 60, MyRoadBlocks_superoil), tier, 120, 150);
    // Two laps at skill 0.8; the goals are time limits, so 60 seconds passes and 30 earns gold.
    Goals(g.AddDay_Grudge(m, 13, level_BOWL_TRI, 2, 0.8), tier, 60, 30);
    Goals(g.AddDay_MyRoadBlocks(m, 14, level_BOWL_TRI, 60, 90, MyRoadBlocks_roadsign), tier, 35, 45);
  }
  Goals(championship().AddDay_ChampionshipRace(m, 15, level_BOWL_LONG_SIDES_OVAL, 3, 40, 0.4, 3), tier, 10,
        1);
  ++tier;  // from day 16
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_Race(m, 16, level_TRACK_ROAD7, 1, 28, 0.35), tier, 10, 1);
    Goals(g.AddDay_Gates(m, 17, level_TRACK_ROAD7, 100, 60, 10, 10), tier, 80, 90);
  }
  Goals(championship().AddDay_ChampionshipRace(m, 18, level_TRACK_ROAD1, 2, 40, 0.5, 4), tier, 10, 1, 3);
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_MyRoadBlocks(m, 19, level_BOWL_TRI, 70, 100, MyRoadBlocks_roadsign), tier, 40, 50);
    Goals(g.AddDay_Overtake(m, 20, level_BOWL_LONG_SIDES_OVAL, 40, 110, 0.5), tier, 20, 35);
  }
  Goals(championship().AddDay_ChampionshipRace(m, 21, level_TRACK_ROAD2, 3, 40, 0.6, 5), tier, 10, 1);
  ++tier;  // from day 22
  Goals(challenge().AddDay_Race(m, 22, level_TRACK_ROAD6, 1, 20, 0.6), tier, 5, 1);
  Goals(championship().AddDay_ChampionshipRace(m, 23, level_TRACK_ROAD3, 1, 40, 0.7, 6), tier, 10, 1, 4);
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_Race(m, 24, level_TRACK_ROAD5, 1, 40, 0.69), tier, 10, 1);
    Goals(g.AddDay_Gates(m, 25, level_TRACK_ROAD5, 70, 60, 500, 500), tier, 35, 45);
  }
  Goals(championship().AddDay_ChampionshipRace(m, 26, level_TRACK_ROAD4, 2, 40, 0.75, 7), tier, 10, 1);
  ++tier;  // from day 27
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_Race(m, 27, level_TRACK_ROAD4, 1, 20, 0.9), tier, 5, 1);
    Goals(g.AddDay_MyRoadBlocks(m, 28, level_TRACK_ROAD4, 200, 30, MyRoadBlocks_roadblocks), tier, 50, 60);
  }
  Goals(championship().AddDay_ChampionshipRace(m, 29, level_TRACK_ROAD5, 2, 40, 0.86, 8), tier, 10, 1, 5);
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_Race(m, 30, level_TRACK_ROAD3, 2, 80, 0.76), tier, 20, 1);
    Goals(g.AddDay_Overtake(m, 31, level_TRACK_ROAD3, 20, 60, 0.76), tier, 16, 19);
  }
  Goals(championship().AddDay_ChampionshipRace(m, 32, level_TRACK_ROAD6, 2, 40, 0.82, 9), tier, 10, 1);
  ++tier;  // from day 33
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_Grudge(m, 33, level_TRACK_ROAD2, 2, 0.8), tier, 30, 10);
    Goals(g.AddDay_Overtake(m, 34, level_TRACK_ROAD2, 40, 60, 0.82), tier, 20, 30);
    Goals(g.AddDay_Gates(m, 35, level_TRACK_ROAD2, 100, 60, 10, 10), tier, 70, 80);
  }
  Goals(championship().AddDay_ChampionshipRace(m, 36, level_TRACK_ROAD7, 3, 40, 0.9, 10), tier, 10, 1, 6);
  {
    LevelItemInfo& g = challenge();
    Goals(g.AddDay_MyRoadBlocks(m, 37, level_TRACK_ROAD5, 100, 60, MyRoadBlocks_mylove), tier, 50, 70);
    Goals(g.AddDay_Overtake(m, 38, level_TRACK_ROAD1, 40, 60, 0.9), tier, 20, 39);
    // The only hitter day that gives a sixth argument; the others leave it to the factory.
    Goals(g.AddDay_MyRoadBlocks(m, 39, level_TRACK_ROAD1, 350, 60, MyRoadBlocks_MyRoadBlockS, "sine2"), tier,
          150, 200);
    Goals(g.AddDay_Race(m, 40, level_TRACK_ROAD1, 2, 80, 0.9), tier, 10, 1);
  }
  Goals(championship().AddDay_ChampionshipRace(m, 41, level_TRACK_ROAD8, 3, 40, 0.99, 11), tier, 10, 1);

  // Needs a first group with at least one day, which the first block above provides. Later groups
  // open through UnlockNextEvent.
  list.front()->days.front()->Unlock();
}

// The reference stays good while more groups are added: when the vector grows it moves the owning
// pointers, not the groups.
LevelItemInfo& LevelItemInfos::AddGroup(int32_t sponsorIndex, std::string_view eventName) {
  list.push_back(std::make_unique<LevelItemInfo>(sponsorIndex, eventName));
  return *list.back();
}

int32_t LevelItemInfos::GetCompletedCount() {
  int32_t n = 0;
  for (const auto& g : list) {
    // The bool adds 1 or 0. A day counts once played, whatever its grade.
    for (const auto& d : g->days) n += d->played;
  }
  return n;
}

// Finds the group by address, so it must be a record of the present calendar; a null or foreign
// pointer opens nothing. Finishing the first group opens days 2 and 3 together. Repeating the call
// does no harm, as Unlock only sets a flag.
void LevelItemInfos::UnlockNextEvent(const LevelItemInfo* group, const LevelItemInfoPart* day) {
  // Written as i + 1 < size() because size() - 1 would wrap round on an empty list. It also leaves
  // out the last group, which has no successor.
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    if (list[i].get() != group) continue;
    for (auto& d : list[i + 1]->days) d->Unlock();
    return;
  }
}

namespace {

// The first day in calendar order that the test accepts.
template <class Test>
LevelItemInfoPart* FirstDay(Test test) {
  for (const auto& g : LevelItemInfos::list) {
    for (const auto& d : g->days) {
      if (test(*d)) return d.get();
    }
  }
  return nullptr;
}

}  // namespace

// Every day is in month 0 with its own number, so (0, 6) finds the first gates day and any other
// month finds nothing.
LevelItemInfoPart* LevelItemInfos::GetDayByDate(int32_t month, int32_t day) {
  return FirstDay([&](const LevelItemInfoPart& d) { return d.month == month && d.day == day; });
}

LevelItemInfo* LevelItemInfos::GetEventByDate(int32_t month, int32_t day) {
  const LevelItemInfoPart* d = GetDayByDate(month, day);
  return d ? d->parentEvent : nullptr;
}

LevelItemInfoPart* LevelItemInfos::GetChampionshipDayByIndex(int32_t championshipIndex) {
  for (const auto& g : list) {
    for (const auto& d : g->days) {
      // The kind must be tested as well: championshipIndex starts at 0 on every day, so round 0
      // could otherwise match the plain race of day 1 instead of day 4.
      if (d->eventType == LevelItemInfoType::type_CHAMPIONSHIP_RACE &&
          d->championshipIndex == championshipIndex)
        return d.get();
    }
  }
  return nullptr;
}

LevelItemInfo* LevelItemInfos::GetChampionshipEventByIndex(int32_t championshipIndex) {
  const LevelItemInfoPart* d = GetChampionshipDayByIndex(championshipIndex);
  return d ? d->parentEvent : nullptr;
}

// Points into the sponsors vector, so the result is good until the next reset. The negative test
// comes before the cast to size_t, which would turn -1 into a huge index.
const LevelItemInfoSponsor* LevelItemInfos::GetSponsorByIndex(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(sponsors.size())) return nullptr;
  return &sponsors[static_cast<size_t>(index)];
}

// The groups are flattened and no date is added here, so an entry's place is its identity: day 4,
// alone in the third group, is entry 3. Inserting or moving a day would give old progress to the
// wrong days.
plat::StoreValue LevelItemInfos::ToSharedObject() {
  plat::StoreValue::Array days;
  for (const auto& g : list) {
    for (const auto& d : g->days) days.push_back(d->ToSharedObject());
  }
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("days", std::move(days));
  return o;
}

// A null value, a missing "days" or one that is not an array leaves the calendar as it stands.
void LevelItemInfos::FromSharedObject(const plat::StoreValue* o) {
  const plat::StoreValue* days = o ? o->Get("days") : nullptr;
  const plat::StoreValue::Array* arr = days ? days->AsArray() : nullptr;
  if (!arr) return;
  size_t k = 0;
  for (const auto& g : list) {
    for (const auto& d : g->days) {
      // A shorter array fills the first days and leaves the rest alone: 30 entries set days 1 to
      // 30. Entries beyond the last day are ignored.
      if (k >= arr->size()) return;
      d->FromSharedObject((*arr)[k++]);
    }
  }
}

}  // namespace torvane
