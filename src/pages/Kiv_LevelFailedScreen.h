#pragma once
// Stand-in: the page "levelfailed" as a clip made in code with its name and a back
// button to "levelselect" (or the return page given with the change).
#include "pages/PlaceholderPage.h"

namespace torvane {

class Kiv_LevelFailedScreen : public PlaceholderPage {
 public:
  Kiv_LevelFailedScreen() : PlaceholderPage("levelfailed", "levelselect") {}
};

}  // namespace torvane
