#pragma once
// One library sound known to the sound manager, made on its first request.
#include <memory>
#include <string>

#include "platform/audio/Sound.h"

namespace torvane {

class SoundEffectDef {
 public:
  std::string name;                    // library name
  std::shared_ptr<plat::Sound> sound;  // the library sound made from it
};

}  // namespace torvane
