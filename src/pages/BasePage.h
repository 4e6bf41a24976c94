#pragma once
// A page template: the name a page is asked for by and how to make it.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "pages/BasePageInstance.h"

namespace torvane {

struct BasePage {
  std::string name;
  bool overlay = false;  // false in every row; read by nothing
  std::function<std::unique_ptr<BasePageInstance>()> theClass;
  std::any params;  // none in every row; read by nothing
};

}  // namespace torvane
