#include "pages/HudController.h"

#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "race/Main.h"

namespace torvane {

void HudController::InitOnce() {
  // The buttons are wired by the HUD clip's own class code.
  hudMC = plat::Library::MakeClip("hud");
  visible = false;
  if (hudMC) hudMC->visible = false;
}

void HudController::SetupMuteButtons() {
  // Stand-in: the buttons keep their first state.
}

void HudController::Update() {
  visible = true;
  if (hudMC) hudMC->visible = true;
  if (Main::speed1) Main::up1 = true;
  if (boostEmpty) Main::speed1 = false;
}

void HudController::InitForLevel() {
  visible = false;
  if (hudMC) hudMC->visible = false;
  boostEmpty = false;
  Main::left1 = Main::right1 = Main::speed1 = Main::up1 = false;
}

}  // namespace torvane
