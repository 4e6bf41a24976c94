#pragma once
// The listeners one registration adds to a button clip, kept on the clip
// under the registration's key: wiring again replaces them, unwiring takes
// off exactly them.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Clip.h"

namespace torvane {

struct ButtonReactions {
  using Reaction = std::pair<plat::EventType, plat::EventSource::Handler>;

  static void Wire(plat::Clip& clip, const std::string& key, std::initializer_list<Reaction> reactions) {
    Unwire(clip, key);
    std::vector<plat::ListenerId> ids;
    for (const Reaction& r : reactions) ids.push_back(clip.on(r.first, r.second));
    clip.props[key] = std::move(ids);
  }
  static void Unwire(plat::Clip& clip, const std::string& key) {
    if (auto* ids = clip.prop<std::vector<plat::ListenerId>>(key)) {
      for (plat::ListenerId id : *ids) clip.off(id);
      clip.props.erase(key);
    }
  }
  static bool Wired(plat::Clip& clip, const std::string& key) {
    return clip.prop<std::vector<plat::ListenerId>>(key) != nullptr;
  }
};

}  // namespace torvane
