#pragma once
// The page "achievements": twelve award slots, each with its achievement's
// name, a cover over the trophy until it is earned, and the progress as
// the statistic's value against the target. Its back button returns to
// the page that opened it.
#include <cstdint>
#include <string>

#include "pages/BasePageInstance.h"

namespace torvane {

struct Achievement;

class Kiv_Achievements : public BasePageInstance {
 public:
  static constexpr const char* kClip = "Screen_StatsAndAchievements";
  static constexpr int32_t numAwards = 12;

  void InitScreen() override;
  void ExitScreen() override;
  // The animated change to the return page ("title" without one).
  void buttonBackPressed();

  // Award slot n (1 to 12) shows the achievement at index n - 1; a slot
  // without one stays hidden.
  void FillAwards();
  // "value/target": the value of the achievement's statistic, whole
  // seconds for a time statistic, and for slot indexes 0 and 3 whole
  // minutes (rounded down). Not capped at the target.
  static std::string ProgressText(int32_t slotIndex, const Achievement& a);
};

}  // namespace torvane
