#pragma once
// Stand-in: the page "areyousure_cleardata" as a clip made in code with its name and a back
// button to "title" (or the return page given with the change).
#include "pages/PlaceholderPage.h"

namespace torvane {

class Kiv_AreYouSure_ClearData : public PlaceholderPage {
 public:
  Kiv_AreYouSure_ClearData() : PlaceholderPage("areyousure_cleardata", "title") {}
};

}  // namespace torvane
