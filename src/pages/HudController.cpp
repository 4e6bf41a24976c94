#include "pages/HudController.h"

#include "frame/Main.h"

void HudController::InitOnce() { visible = false; }

void HudController::SetupMuteButtons() {}

void HudController::Update() {
  visible = true;
  if (Main::speed1) Main::up1 = true;
  if (boostEmpty) Main::speed1 = false;
}

void HudController::InitForLevel() {
  visible = false;
  boostEmpty = false;
  Main::left1 = Main::right1 = Main::speed1 = Main::up1 = false;
}
