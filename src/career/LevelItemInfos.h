#pragma once
// The career calendar: the event groups and their days, in calendar order.
#include <cstdint>
#include <memory>
#include <vector>

#include "career/LevelItemInfo.h"
#include "platform/store/StoreValue.h"

namespace torvane {

class LevelItemInfos {
 public:
  static std::vector<std::unique_ptr<LevelItemInfo>> list;  // the groups

  static void InitOnce() { ResetEverything(); }
  // The calendar afresh.
  static void ResetEverything();
  // Appends an empty group and returns it.
  static LevelItemInfo& AddGroup();
  // Days with played set.
  static int32_t GetCompletedCount();
  // Opens every day of the group after `group`; nothing after the last.
  static void UnlockNextEvent(const LevelItemInfo* group, const LevelItemInfoPart* day);
  // The first day, in calendar order, with that month and day number, and
  // the group holding it; none when no day has them.
  static LevelItemInfoPart* GetDayByDate(int32_t month, int32_t day);
  static LevelItemInfo* GetEventByDate(int32_t month, int32_t day);

  // The save slot's key "LevelItemInfos": every day's progress in order.
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);
};

}  // namespace torvane
