#include "pages/HintPopups.h"

namespace torvane {

int32_t HintPopups::queued = 0;

void HintPopups::ResetEverything() {
  // Stand-in: no hint list.
  queued = 0;
}

void HintPopups::ExitForLevel(Main* container) {
  // Stand-in: no clips to remove.
  queued = 0;
}

}  // namespace torvane
