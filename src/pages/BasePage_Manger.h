#pragma once
// The page manager: the table of named pages, the current page and every
// change of page. Pages are made anew each time their name is asked for.
// Today a page without a registered class (SetPageClass) is a plain page
// with no clip.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/BasePage.h"
#include "pages/BasePageInstance.h"

namespace torvane {

class BasePage_Manger {
 public:
  using Callback = std::function<void()>;

  static std::vector<BasePage> screenTemplates;
  static std::unique_ptr<BasePageInstance> currentScreen;  // none while a change runs
  static std::unique_ptr<BasePageInstance> nextScreen;
  static std::string returnScreenName;
  static bool isInTransition;
  static Callback completionCallback;
  // With false, StartTransition does exactly what StartTransitionImmediate
  // does; false until the wipe clip is built.
  static bool useFullTransition;
  // Every page change asked for since start-up, in order (the name, "" for
  // a change to no page).
  static std::vector<std::string> changeLog;

  // The table of the eleven named pages; no current page.
  static void InitOnce();
  // The animated change: the old page stops at once, the new one is made
  // and started, and becomes current when the wipe completes.
  static void StartTransition(std::optional<std::string_view> pageName, Callback onComplete = {},
                              std::string_view returnName = "");
  // The immediate change: old page stopped, new page made, current and
  // completed before the call returns.
  static void StartTransitionImmediate(std::optional<std::string_view> pageName, Callback onComplete = {},
                                       std::string_view returnName = "");
  static const BasePage* GetBasePageTemplateByName(std::string_view name);
  // A new started page of that name; none for a name the table lacks.
  static std::unique_ptr<BasePageInstance> TransitionMakeInstance(std::string_view name);
  // The current page's name, "" for none.
  static std::string CurrentName();
  // Registers the class made for a page name (the pages install theirs).
  static void SetPageClass(std::string_view name, std::function<std::unique_ptr<BasePageInstance>()> make);
};

}  // namespace torvane
