#include "pages/Kiv_LevelSelect.h"

#include "career/GameVars.h"
#include "career/LevelItemInfos.h"
#include "pages/BasePage_Manger.h"
#include "pages/PageClips.h"
#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"

namespace torvane {

void Kiv_LevelSelect::InitScreen() {
  PlaceholderPage::InitScreen();
  auto day1 = PageClips::MakeLabelButton("btn_day1", "DAY 1", 400, 240);
  titleMC->add(day1);
  BasePage_Manger::AddAnimatedMCButton(day1, [](plat::Event&) {
    if (ChooseFirstDay()) BasePage_Manger::StartTransition("gamescreen");
  });
}

bool Kiv_LevelSelect::ChooseFirstDay() {
  for (const auto& group : LevelItemInfos::list) {
    if (!group->days.empty()) {
      GameVars::currentLevelItemInfo = group.get();
      GameVars::currentLevelItemInfoPart = group->days.front().get();
      return true;
    }
  }
  plat::DebugLog::Write("levelselect: the calendar has no day");
  return false;
}

}  // namespace torvane
