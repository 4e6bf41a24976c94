#pragma once
// Stand-in: the page "achievements" as a clip made in code with its name and a back
// button to "title" (or the return page given with the change).
#include "pages/PlaceholderPage.h"

namespace torvane {

class Kiv_Achievements : public PlaceholderPage {
 public:
  Kiv_Achievements() : PlaceholderPage("achievements", "title") {}
};

}  // namespace torvane
