#pragma once
// The career calendar: 41 event days in 25 groups, built in code at every
// career reset, the 19 event sponsors, the opening of the next group and the
// lookups of a day by its date.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "career/LevelItemInfo.h"
#include "career/LevelItemInfoSponsor.h"
#include "platform/store/StoreValue.h"

namespace torvane {

class LevelItemInfos {
 public:
  // Track indexes into the track list.
  static constexpr int32_t level_BOWL_QUAD1 = 0;
  static constexpr int32_t level_BOWL_QUAD2 = 1;
  static constexpr int32_t level_BOWL_TRI = 2;
  static constexpr int32_t level_BOWL_LONG_SIDES_OVAL = 3;
  static constexpr int32_t level_TRACK_ROAD1 = 4;
  static constexpr int32_t level_TRACK_ROAD2 = 5;
  static constexpr int32_t level_TRACK_ROAD3 = 6;
  static constexpr int32_t level_TRACK_ROAD4 = 7;
  static constexpr int32_t level_TRACK_ROAD5 = 8;
  static constexpr int32_t level_TRACK_ROAD6 = 9;
  static constexpr int32_t level_TRACK_ROAD7 = 10;
  static constexpr int32_t level_TRACK_ROAD8 = 11;
  static constexpr int32_t level_TRACK_ROAD9 = 12;

  // Hitter object kinds.
  static constexpr int32_t MyRoadBlocks_MyRoadBlockS = 0;
  static constexpr int32_t MyRoadBlocks_roadsign = 1;
  static constexpr int32_t MyRoadBlocks_mylove = 2;
  static constexpr int32_t MyRoadBlocks_roadblocks = 3;
  static constexpr int32_t MyRoadBlocks_superoil = 4;
  static constexpr int32_t MyRoadBlocks_PIE = 5;

  static constexpr int32_t numSponsors = 19;

  static std::vector<std::unique_ptr<LevelItemInfo>> list;  // the groups in calendar order
  static std::vector<LevelItemInfoSponsor> sponsors;        // "s1".."s19"
  static int32_t setupCurrentEventIndex;                    // the next group's index

  static void InitOnce() { ResetEverything(); }
  // The sponsors and the calendar afresh: only day 1 open, no progress.
  // The chosen day of GameVars, a record of the old calendar, is cleared.
  static void ResetEverything();
  // Appends a group with no days.
  static LevelItemInfo& AddGroup(int32_t sponsorIndex = 0, std::string_view eventName = "Challenge");
  // Days with played set.
  static int32_t GetCompletedCount();
  // Opens every day of the group after `group`; nothing after the last. The
  // day plays no part.
  static void UnlockNextEvent(const LevelItemInfo* group, const LevelItemInfoPart* day);

  // The first day, in calendar order, with that month and day number, and
  // the group holding it; none when no day has them.
  static LevelItemInfoPart* GetDayByDate(int32_t month, int32_t day);
  static LevelItemInfo* GetEventByDate(int32_t month, int32_t day);

  // The first championship race of that round, or its group; none when no
  // day has it.
  static LevelItemInfo* GetChampionshipEventByIndex(int32_t championshipIndex);
  static LevelItemInfoPart* GetChampionshipDayByIndex(int32_t championshipIndex);
  // None outside 0..18.
  static const LevelItemInfoSponsor* GetSponsorByIndex(int32_t index);

  // The save slot's key "LevelItemInfos": every day's progress in order.
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);
};

}  // namespace torvane
