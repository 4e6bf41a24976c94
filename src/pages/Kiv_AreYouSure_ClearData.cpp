/*
 * Asks for a yes or no before wiping the career: InitScreen makes the clip and wires both buttons,
 * and either answer ends in a transition to the title.
 */
#include "pages/Kiv_AreYouSure_ClearData.h"

#include "career/Game_Torvane.h"
#include "pages/BasePage_Manger.h"
#include "pages/SaveNotice.h"
#include "platform/display/Clip.h"
#include "race/Game.h"

namespace torvane {

void Kiv_AreYouSure_ClearData::InitScreen() {
  BasePage_Manger::StartAddButtons();
  titleMC = MakePageClip(kClip);
  if (auto b = Child("btn_yes"))
    BasePage_Manger::AddAnimatedMCButton(b, [this](plat::Event&) { buttonYesPressed(); });
  if (auto b = Child("btn_no"))
    BasePage_Manger::AddAnimatedMCButton(b, [this](plat::Event&) { buttonNoPressed(); });
}

void Kiv_AreYouSure_ClearData::buttonYesPressed() {
  Game::ResetEverything();
  // The career reset leaves the championship points alone; a cleared
  // career starts without any.
  Game_Torvane::InitRacerProfiles();
  // Saving must come after both resets, or old values would be written. The transition is passed
  // as a callback, leaving SaveThen to start it.
  SaveNotice::SaveThen(titleMC, [] { BasePage_Manger::StartTransition("title"); });
}

void Kiv_AreYouSure_ClearData::buttonNoPressed() { BasePage_Manger::StartTransition("title"); }

}  // namespace torvane
