#pragma once
// Stand-in: the page "gamecomplete" as a clip made in code with its name and a back
// button to "levelselect" (or the return page given with the change).
#include "pages/PlaceholderPage.h"

namespace torvane {

class Kiv_GameCompleteScreen : public PlaceholderPage {
 public:
  Kiv_GameCompleteScreen() : PlaceholderPage("gamecomplete", "levelselect") {}
};

}  // namespace torvane
