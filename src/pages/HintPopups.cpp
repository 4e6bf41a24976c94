#include "pages/HintPopups.h"

namespace torvane {

int32_t HintPopups::queued = 0;

void HintPopups::ResetEverything() { queued = 0; }

void HintPopups::ExitForLevel(Main* container) { queued = 0; }

}  // namespace torvane
