#pragma once
// Stand-in: the page "statsscreen" as a clip made in code with its name and a back
// button to "title" (or the return page given with the change).
#include "pages/PlaceholderPage.h"

namespace torvane {

class Kiv_Stats : public PlaceholderPage {
 public:
  Kiv_Stats() : PlaceholderPage("statsscreen", "title") {}
};

}  // namespace torvane
