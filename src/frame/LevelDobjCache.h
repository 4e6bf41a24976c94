#pragma once
// A per-race list of pre-rendered clips, emptied at every race start.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "frame/DisplayObj.h"

namespace torvane {

class LevelDobjCache {
 public:
  static std::vector<std::shared_ptr<DisplayObj>> list;

  static void InitOnce();      // the list becomes empty
  static void InitForLevel();  // a new empty list
  static void ExitForLevel() {}
  // Builds the library clip at scale with flags and appends it; none (and
  // "LevelDobjCache - can't find obj: NAME" traced) when the library lacks it.
  static DisplayObj* Add(std::string_view name, int32_t flags, double scale,
                         DisplayObj::FrameCallback frameCallback = {});
};

}  // namespace torvane
