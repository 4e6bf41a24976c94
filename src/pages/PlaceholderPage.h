#pragma once
// Stand-in: the least page for a page-table row whose page is not built
// yet: a clip made in code with the page's name and a back button (named
// btn_back) that asks for the return page, or a fixed page without one.
// Each such row has a class of its own deriving from this one.
#include <string>
#include <string_view>

#include "pages/BasePageInstance.h"

namespace torvane {

class PlaceholderPage : public BasePageInstance {
 public:
  // title: shown on the page; back: the page btn_back asks for when no
  // return page was given.
  PlaceholderPage(std::string_view title, std::string_view back) : title_(title), back_(back) {}
  void InitScreen() override;
  void ExitScreen() override;

 protected:
  std::string title_, back_;
};

}  // namespace torvane
