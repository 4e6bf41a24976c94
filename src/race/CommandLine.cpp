/*
 * Turns the program's arguments into a checked CommandLine, or into no value and a message for the
 * player. Parse makes one pass from left to right, taking an option together with its value, and
 * stops at the first bad argument. Rules that tie two options together wait until the pass is
 * over, so the options may come in any order.
 */
#include "race/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace torvane {

const char* CommandLine::Usage() {
  return "usage: torvane [--headless --ticks N [--png FILE]] [--data DIR] [--help]\n"
         "  --headless   run without a window or sound device\n"
         "  --ticks N    stop after N ticks, 30 a second (headless: required)\n"
         "  --png FILE   write the stage after the last tick (headless)\n"
         "  --data DIR   folder of the save slot (default: the player's data folder)\n";
}

std::optional<CommandLine> CommandLine::Parse(std::span<const char* const> args, std::string* error) {
  CommandLine o;
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::vector<std::string_view> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A null entry reads as empty text, which matches no option and ends as an unknown argument.
    const std::string_view a = args[i] ? args[i] : "";
    const bool takesValue = a == "--ticks" || a == "--png" || a == "--data";
    if (takesValue && i + 1 >= args.size()) return fail(std::string(a) + " needs a value");
    const std::string_view v = takesValue && args[i + 1] ? args[i + 1] : "";
    // "--data --headless" is a value forgotten, not a folder named "--headless".
    if (takesValue && v.starts_with("--"))
      return fail(std::string(a) + " needs a value, not the option \"" + std::string(v) + "\"");
    // Steps over the value, so that the next round doesn't read it as an option.
    if (takesValue) ++i;
    if (a == "--help" || a == "-h") {
      o.help = true;
      // Help wins at once: "--help --bogus" succeeds, while "--bogus --help" has already failed.
      return o;
    }
    if (takesValue || a == "--headless") {
      if (std::find(seen.begin(), seen.end(), a) != seen.end())
        return fail(std::string(a) + " is given more than once");
      seen.push_back(a);
    }
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--ticks") {
      uint64_t n = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // The end check refuses trailing text: "30x" parses as 30 but stops at the x. Zero is
      // refused because ticks == 0 means no limit.
      if (ec != std::errc() || end != v.data() + v.size() || n == 0 || n > maxTicks)
        return fail("--ticks needs a whole number from 1 to " + std::to_string(maxTicks) + ", not \"" +
                    std::string(v) + "\"");
      o.ticks = n;
    } else if (a == "--png") {
      if (v.empty()) return fail("--png needs a file name");
      o.png = v;
    } else if (a == "--data") {
      if (v.empty()) return fail("--data needs a folder");
      o.data = v;
    } else {
      return fail("unknown argument \"" + std::string(a) + "\"");
    }
  }
  // An explicit 0 was refused above, so 0 here means that --ticks was not given.
  if (o.headless && o.ticks == 0) return fail("--headless needs --ticks N");
  if (!o.png.empty() && !o.headless) return fail("--png is for headless runs (add --headless)");
  return o;
}

}  // namespace torvane
