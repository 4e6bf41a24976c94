#pragma once
// Names the steps of start-up as they run, for a listener that wants to
// follow them (the start-up order test, the start-up timing tool).
#include <functional>
#include <string_view>

namespace torvane {

class StartupSteps {
 public:
  static inline std::function<void(std::string_view step)> listener;
  static void Mark(std::string_view step) {
    if (listener) listener(step);
  }
};

}  // namespace torvane
