// The HUD's bend arrow: shown at a frame for 1.2 seconds, springing up to
// full size over its first 20 ticks.
#include <algorithm>

#include "frame/Defs.h"
#include "frame/Utils.h"
#include "pages/HudController.h"
#include "platform/display/Clip.h"

namespace torvane {

namespace {

constexpr int32_t kGrowTicks = 20;

}  // namespace

void HudController::SetBendArrow(int32_t frame) {
  auto arrow = hudMC ? hudMC->find<plat::Clip>("bendArrow") : nullptr;
  if (!arrow) return;
  if (frame <= 0) {
    arrow->visible = false;
    bendArrowTimer = 0;
    return;
  }
  arrow->gotoAndStop(frame);
  arrow->visible = true;
  arrow->scaleX = arrow->scaleY = Ease::Spring_Out(0);
  bendArrowTimer = static_cast<int32_t>(Defs::fps * 1.2);
}

void HudController::UpdateBendArrow() {
  if (bendArrowTimer <= 0) return;
  auto arrow = hudMC ? hudMC->find<plat::Clip>("bendArrow") : nullptr;
  if (!arrow) return;
  const int32_t shownFor = static_cast<int32_t>(Defs::fps * 1.2) - bendArrowTimer + 1;
  if (--bendArrowTimer <= 0) {
    arrow->visible = false;
    return;
  }
  const double t = std::min(1.0, static_cast<double>(shownFor) / kGrowTicks);
  arrow->scaleX = arrow->scaleY = Ease::Spring_Out(t);
}

}  // namespace torvane
