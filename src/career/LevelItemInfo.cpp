#include "career/LevelItemInfo.h"

LevelItemInfoPart& LevelItemInfo::AddPart() {
  parts.push_back(std::make_unique<LevelItemInfoPart>());
  parts.back()->parentEvent = this;
  return *parts.back();
}
