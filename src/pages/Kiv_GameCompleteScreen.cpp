/*
 * Shows the season-end clip, whose continue button leads to the result page, and drops its buttons
 * when left.
 */
#include "pages/Kiv_GameCompleteScreen.h"

#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"

namespace torvane {

void Kiv_GameCompleteScreen::InitScreen() {
  BasePage_Manger::StartAddButtons();
  titleMC = MakePageClip(kClip);
  if (auto b = Child("buttonContinue")) {
    BasePage_Manger::AddMCButton(b, [](plat::Event&) { BasePage_Manger::StartTransition("levelcomplete"); });
  }
}

void Kiv_GameCompleteScreen::ExitScreen() { BasePage_Manger::RemoveAllButtons(); }

}  // namespace torvane
