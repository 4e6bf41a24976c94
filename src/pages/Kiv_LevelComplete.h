#pragma once
// Stand-in: the page "levelcomplete" as a clip made in code with its name and a back
// button to "levelselect" (or the return page given with the change).
#include "pages/PlaceholderPage.h"

namespace torvane {

class Kiv_LevelComplete : public PlaceholderPage {
 public:
  Kiv_LevelComplete() : PlaceholderPage("levelcomplete", "levelselect") {}
};

}  // namespace torvane
