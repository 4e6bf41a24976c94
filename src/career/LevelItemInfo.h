#pragma once
// One event group of the career calendar, its days in order, and the
// factories that make a day of each kind. Times are given in seconds and
// kept in ticks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "career/LevelItemInfoPart.h"

namespace torvane {

class LevelItemInfo {
 public:
  // No days yet; takes the calendar's next group index.
  LevelItemInfo(int32_t sponsorIndex, std::string_view eventName);

  std::vector<std::unique_ptr<LevelItemInfoPart>> days;  // in calendar order
  int32_t index = 0;                                     // position in the calendar
  int32_t sponsorIndex = 0;                              // into LevelItemInfos::sponsors
  std::string eventName;                                 // "Challenge" or "Championship"

  // A new day of this group with those values, appended to days.
  LevelItemInfoPart& AddDay(int32_t month, int32_t day, int32_t levelIndex, std::string_view eventType);

  LevelItemInfoPart& AddDay_Race(int32_t month, int32_t day, int32_t levelIndex, int32_t laps, int32_t cars,
                                 double skill);
  LevelItemInfoPart& AddDay_ChampionshipRace(int32_t month, int32_t day, int32_t levelIndex, int32_t laps,
                                             int32_t cars, double skill, int32_t championshipIndex);
  // Ten laps.
  LevelItemInfoPart& AddDay_Overtake(int32_t month, int32_t day, int32_t levelIndex, int32_t cars,
                                     int32_t seconds, double skill);
  // Ten laps; `kind` is one of the MyRoadBlocks_ constants of LevelItemInfos.
  LevelItemInfoPart& AddDay_MyRoadBlocks(int32_t month, int32_t day, int32_t levelIndex, int32_t objects,
                                         int32_t seconds, int32_t kind,
                                         std::string_view placement = "normal");
  // Ten laps; gates stand minX..maxX from the centre, 1000 being the edge.
  LevelItemInfoPart& AddDay_Gates(int32_t month, int32_t day, int32_t levelIndex, int32_t gates,
                                  int32_t seconds, int32_t minX, int32_t maxX);
  // The time limit is the pass goal.
  LevelItemInfoPart& AddDay_Grudge(int32_t month, int32_t day, int32_t levelIndex, int32_t laps,
                                   double skill);
};

}  // namespace torvane
