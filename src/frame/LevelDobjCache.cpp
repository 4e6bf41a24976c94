/*
 * Builds DisplayObj instances from named library clips and keeps them alive in one static list, so
 * a plain pointer returned by Add holds only until either init call empties that list, unless
 * another shared_ptr still owns the object.
 */
#include "frame/LevelDobjCache.h"

#include <string>

#include "frame/Utils.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"

namespace torvane {

std::vector<std::shared_ptr<DisplayObj>> LevelDobjCache::list;

void LevelDobjCache::InitOnce() { list.clear(); }

void LevelDobjCache::InitForLevel() { list = {}; }

DisplayObj* LevelDobjCache::Add(std::string_view name, int32_t flags, double scale,
                                DisplayObj::FrameCallback frameCallback) {
  std::shared_ptr<plat::Clip> clip = plat::Library::MakeClip(name);
  // A failed look-up leaves the list as it was, so callers must test the result for null.
  if (!clip) {
    Utils::traceerror("LevelDobjCache - can't find obj: " + std::string(name));
    return nullptr;
  }
  auto obj = std::make_shared<DisplayObj>(std::move(clip), scale, flags, std::move(frameCallback), "");
  list.push_back(obj);
  return obj.get();
}

}  // namespace torvane
