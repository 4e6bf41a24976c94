#pragma once
// Library sounds by name: the embedded WAV file "assets/sounds/<name>.wav",
// read on first use and kept, in its source form, for the life of the
// program. A name the
// library lacks, or whose file is broken, is absent.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Sound.h"

namespace plat {

class SoundLibrary {
 public:
  // A new Sound sharing the samples, or none.
  static std::shared_ptr<Sound> Find(std::string_view name);
  static bool Has(std::string_view name);
  static std::string PathOf(std::string_view name);
  // Every sound name in the library, in name order.
  static std::vector<std::string> Names();
};

}  // namespace plat
