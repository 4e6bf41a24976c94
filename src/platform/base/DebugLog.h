#pragma once
// The runtime's debug log: lines go to standard error when TORVANE_DEBUG is
// set in the environment, and nowhere otherwise. Tests may capture lines.
#include <functional>
#include <string_view>

namespace plat {

class DebugLog {
 public:
  static void Write(std::string_view line);
  // Installs a sink that sees every line (tests); an empty function removes it.
  static void SetCapture(std::function<void(std::string_view)> sink);
};

}  // namespace plat
