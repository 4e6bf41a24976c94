#pragma once
// The desktop's clipboard.
#include <string>
#include <string_view>

namespace plat {

class Clipboard {
 public:
  // Puts text on the clipboard; false, with the reason in the debug log,
  // when there is no video system to hold it (headless runs).
  static bool SetText(std::string_view text);
  // The clipboard's text; empty when there is none.
  static std::string GetText();
};

}  // namespace plat
