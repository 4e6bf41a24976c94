#pragma once
// A page template: the name a page is asked for by and how to make it.
#include <functional>
#include <memory>
#include <string>

#include "pages/BasePageInstance.h"

namespace torvane {

struct BasePage {
  std::string name;
  bool overlay = false;
  std::function<std::unique_ptr<BasePageInstance>()> theClass;
};

}  // namespace torvane
