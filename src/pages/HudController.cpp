#include "pages/HudController.h"

#include "pages/BasePage_Manger.h"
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
  if (!hudMC) return;
  if (auto sfx = hudMC->find<plat::Clip>("btn_sfxMute")) BasePage_Manger::SetupAnimatedSFXMuteButton(*sfx);
  if (auto music = hudMC->find<plat::Clip>("btn_musicMute"))
    BasePage_Manger::SetupAnimatedMusicMuteButton(*music);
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

void HudController::StartStartLights() {
  // Stand-in: no lights.
}

}  // namespace torvane
