#include "career/LevelItemInfo.h"

namespace torvane {

LevelItemInfoPart& LevelItemInfo::AddPart() {
  parts.push_back(std::make_unique<LevelItemInfoPart>());
  parts.back()->parentEvent = this;
  return *parts.back();
}

}  // namespace torvane
