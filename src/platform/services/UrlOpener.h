#pragma once
// Opening a web address in the desktop's browser: runs xdg-open with the
// address as its one argument, started directly (never through a shell).
#include <string>
#include <string_view>

namespace plat {

class UrlOpener {
 public:
  // False when the address is not a plain http or https address (control
  // characters, another scheme, over 2048 bytes) or the program could not be
  // started; the reason goes to the debug log. The browser is not waited for.
  static bool Open(std::string_view url);
  static bool IsAcceptable(std::string_view url);

  // Tests run another program in place of xdg-open and may wait for it, in
  // which case Open is true only when it exits with status 0.
  static void SetProgram(std::string program, bool waitForExit = false);
  // While set (headless runs and tests set it), an acceptable
  // address is only logged, and nothing is started unless a program was set
  // with SetProgram.
  static void SetLogOnly(bool on);
};

}  // namespace plat
