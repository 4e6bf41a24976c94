// Session steps of repeatable runs: seed N, the game's random generator
// seeded, so a run of the same steps repeats tick for tick.
#include <string>

#include "frame/Utils.h"
#include "session/Session.h"

namespace session {

SESSION_STEP(
    seed, "seed N", 1, 1, [](const Args& a) { return CheckInt("N", a[0], 0, 4294967295); },
    [](Session&, const Args& a) {
      torvane::Utils::SeedRandom(static_cast<uint64_t>(*ToInt(a[0])));
      return std::string();
    });

}  // namespace session
