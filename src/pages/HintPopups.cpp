#include "pages/HintPopups.h"

int32_t HintPopups::queued = 0;

void HintPopups::ResetEverything() { queued = 0; }

void HintPopups::ExitForLevel(Main* container) { queued = 0; }
