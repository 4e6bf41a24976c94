#pragma once
// A queued announcement of an earned achievement and its display clip,
// made when it is shown.
#include <cstdint>
#include <memory>

namespace plat {
class Clip;
}

namespace torvane {

struct Achievement;

struct AchievementPopup {
  static constexpr int32_t kShowTicks = 90;  // 3 seconds before it leaves

  const Achievement* achievement = nullptr;
  int32_t timer = kShowTicks;
  bool active = false;  // shown
  std::shared_ptr<plat::Clip> clip;
};

}  // namespace torvane
