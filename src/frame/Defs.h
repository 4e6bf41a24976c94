#pragma once
// Global constants every subsystem uses.
#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/base/StageSize.h"

namespace torvane {

struct Defs {
  static constexpr int32_t maxParticles = 300;                       // particle pool size
  static constexpr int32_t maxGameObjects = 600;                     // game-object pool size
  static constexpr int32_t displayarea_w = plat::StageSize::width;   // logical screen width (px)
  static constexpr int32_t displayarea_h = plat::StageSize::height;  // logical screen height (px)
  static constexpr double fps = 30;                                  // ticks per second
  static constexpr plat::Rect screenRect{0, 0, displayarea_w, displayarea_h};
  static constexpr plat::Point pointZero{0, 0};
};

}  // namespace torvane
