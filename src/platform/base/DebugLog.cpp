/*
 * Hands each line to the capture sink, if one is set, and then to standard error when enabled.
 */
#include "platform/base/DebugLog.h"

#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {
std::function<void(std::string_view)>& Capture() {
  static std::function<void(std::string_view)> sink;
  return sink;
}
}  // namespace

void DebugLog::Write(std::string_view line) {
  if (Capture()) Capture()(line);
  // The environment is read once, at the first Write; later changes have no effect.
  static const bool enabled = std::getenv("TORVANE_DEBUG") != nullptr;
  if (enabled) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void DebugLog::SetCapture(std::function<void(std::string_view)> sink) { Capture() = std::move(sink); }

}  // namespace plat
