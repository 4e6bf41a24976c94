// One libFuzzer program per target (TORVANE_FUZZ_TARGET names it).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzEntries.h"

namespace {
// Start-up looks the target up once and starts the game if that target needs it; each input then
// goes straight to the target's run function through this pointer.
const torvane::fuzz::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The last argument, 0, leaves a driver already set in the environment as it is.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  target = torvane::fuzz::FindTarget(TORVANE_FUZZ_TARGET);
  if (!target) {
    std::fprintf(stderr, "no fuzz target \"%s\"\n", TORVANE_FUZZ_TARGET);
    std::abort();
  }
  if (target->needsGame) torvane::fuzz::StartGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  target->run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
