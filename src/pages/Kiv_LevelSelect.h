#pragma once
// Stand-in: the calendar page "levelselect" as a clip made in code with its
// name, a back button to the title and btn_day1, which chooses the first
// day of the calendar and asks for the race page.
#include "pages/PlaceholderPage.h"

namespace torvane {

class Kiv_LevelSelect : public PlaceholderPage {
 public:
  Kiv_LevelSelect() : PlaceholderPage("levelselect", "title") {}
  void InitScreen() override;
  // The first day of the first group becomes the chosen day; false when the
  // calendar has none.
  static bool ChooseFirstDay();
};

}  // namespace torvane
