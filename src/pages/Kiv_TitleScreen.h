#pragma once
// The title page "title": the main menu. Start opens the calendar,
// achievements the achievements page (back to the title), the upgrade
// button the store page in a browser; the more-games button is not wired.
// The clip waits on frame 1 under the wipe and plays once shown.
#include <string>

#include "pages/BasePageInstance.h"

namespace torvane {

class Kiv_TitleScreen : public BasePageInstance {
 public:
  void InitScreen() override;
  void ExitScreen() override;
  // Plays the title clip on from frame 1.
  void TransitionComplete();

  // --- button reactions ---
  void buttonStartPressed();
  void buttonAchievementsPressed();
  void buttonUpgradePressed();
  // No button calls these.
  void buttonStatsPressed();
  void buttonShopPressed();
  void buttonClearDataPopupPressed();

  // No path calls these; the page shows no player name.
  void SetPlayerName(const std::string&) {}
  std::string GetPlayerName() const { return {}; }
  void ButtonPlayLocalMp3_Complete();
  void buttonUseGameMusic();
};

}  // namespace torvane
