#pragma once
// Stand-in: the page "shop" as a clip made in code with its name and a back
// button to "levelselect" (or the return page given with the change).
#include "pages/PlaceholderPage.h"

namespace torvane {

class Kiv_Shop : public PlaceholderPage {
 public:
  Kiv_Shop() : PlaceholderPage("shop", "levelselect") {}
};

}  // namespace torvane
