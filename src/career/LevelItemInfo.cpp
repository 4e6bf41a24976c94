/*
 * Builds the days of one event group. Each AddDay_ factory goes through AddDay, which appends the
 * day and fills the shared fields, then sets the values its kind needs and returns the day for
 * further set-up, such as its award goals. Limits passed in seconds are stored in ticks, the unit
 * the day's timers count in.
 */
#include "career/LevelItemInfo.h"

#include "career/LevelItemInfos.h"
#include "frame/Defs.h"

namespace torvane {

namespace {

// Whole ticks per second; a fraction in Defs::fps would be dropped by the cast.
constexpr int32_t kTicksPerSecond = static_cast<int32_t>(Defs::fps);

}  // namespace

// Takes the shared counter's value and moves it on, so groups must be constructed in calendar
// order for index to match their place.
LevelItemInfo::LevelItemInfo(int32_t sponsorIndex, std::string_view eventName)
    : index(LevelItemInfos::setupCurrentEventIndex++), sponsorIndex(sponsorIndex), eventName(eventName) {}

LevelItemInfoPart& LevelItemInfo::AddDay(int32_t month, int32_t day, int32_t levelIndex,
                                         std::string_view eventType) {
  // Days are held through unique_ptr, so the reference returned stays valid when later days make
  // the vector grow.
  LevelItemInfoPart& d = *days.emplace_back(std::make_unique<LevelItemInfoPart>());
  d.month = month;
  d.day = day;
  d.levelIndex = levelIndex;
  d.eventType = eventType;
  // A plain pointer back to this group: moving the group after days are added would leave them
  // pointing at the old object.
  d.parentEvent = this;
  return d;
}

LevelItemInfoPart& LevelItemInfo::AddDay_Race(int32_t month, int32_t day, int32_t levelIndex, int32_t laps,
                                              int32_t cars, double skill) {
  LevelItemInfoPart& d = AddDay(month, day, levelIndex, LevelItemInfoType::type_RACE);
  d.numLaps = laps;
  d.numCars = cars;
  d.skillLevel = skill;
  return d;
}

LevelItemInfoPart& LevelItemInfo::AddDay_ChampionshipRace(int32_t month, int32_t day, int32_t levelIndex,
                                                          int32_t laps, int32_t cars, double skill,
                                                          int32_t championshipIndex) {
  LevelItemInfoPart& d = AddDay(month, day, levelIndex, LevelItemInfoType::type_CHAMPIONSHIP_RACE);
  d.numLaps = laps;
  d.numCars = cars;
  d.skillLevel = skill;
  // Used as the round when points are stored; a value outside 0..numRounds - 1 leaves the race
  // without points.
  d.championshipIndex = championshipIndex;
  return d;
}

LevelItemInfoPart& LevelItemInfo::AddDay_Overtake(int32_t month, int32_t day, int32_t levelIndex,
                                                  int32_t cars, int32_t seconds, double skill) {
  LevelItemInfoPart& d = AddDay(month, day, levelIndex, LevelItemInfoType::type_OVERTAKE);
  d.numLaps = 10;
  d.numCars = cars;
  d.timeToBeat = seconds * kTicksPerSecond;
  d.skillLevel = skill;
  return d;
}

LevelItemInfoPart& LevelItemInfo::AddDay_MyRoadBlocks(int32_t month, int32_t day, int32_t levelIndex,
                                                      int32_t objects, int32_t seconds, int32_t kind,
                                                      std::string_view placement) {
  LevelItemInfoPart& d = AddDay(month, day, levelIndex, LevelItemInfoType::type_MyRoadBlockS);
  d.numLaps = 10;
  d.numMyRoadBlocks = objects;
  d.timeToBeat = seconds * kTicksPerSecond;
  d.MyRoadBlockSubType = kind;
  d.MyRoadBlockPlacementMode = placement;
  return d;
}

LevelItemInfoPart& LevelItemInfo::AddDay_Gates(int32_t month, int32_t day, int32_t levelIndex, int32_t gates,
                                               int32_t seconds, int32_t minX, int32_t maxX) {
  LevelItemInfoPart& d = AddDay(month, day, levelIndex, LevelItemInfoType::type_GATES);
  d.numLaps = 10;
  d.numGates = gates;
  d.timeToBeat = seconds * kTicksPerSecond;
  d.gates_minX = minX;
  d.gates_maxX = maxX;
  return d;
}

// Sets no timeToBeat: InitForLevel takes the limit from pass_time, so this day also needs
// AddAward_Pass with the goal in seconds.
LevelItemInfoPart& LevelItemInfo::AddDay_Grudge(int32_t month, int32_t day, int32_t levelIndex, int32_t laps,
                                                double skill) {
  LevelItemInfoPart& d = AddDay(month, day, levelIndex, LevelItemInfoType::type_GRUDGE);
  d.numLaps = laps;
  d.skillLevel = skill;
  return d;
}

}  // namespace torvane
