/*
 * Fills two text fields with the names and values that Stats hands over as whole strings, then
 * wires the continue button to a return page settled while the page opens.
 */
#include "pages/Kiv_Stats.h"

#include <string>

#include "career/Stats.h"
#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace torvane {

void Kiv_Stats::InitScreen() {
  BasePage_Manger::StartAddButtons();
  titleMC = MakePageClip(kClip);
  if (auto names = titleMC->find<plat::TextField>("statsName")) names->setText(Stats::GetAllNamesString());
  if (auto values = titleMC->find<plat::TextField>("statsNumbers"))
    values->setText(Stats::GetAllValuesString());
  // Always asked for with a return page; the title stands in for a missing one.
  const std::string back =
      BasePage_Manger::returnScreenName.empty() ? std::string("title") : BasePage_Manger::returnScreenName;
  // back is captured by value, so a later change of returnScreenName does not alter where this
  // button leads.
  if (auto b = Child("btn_continue")) {
    BasePage_Manger::AddAnimatedMCButton(b, [back](plat::Event&) { BasePage_Manger::StartTransition(back); });
  }
}

void Kiv_Stats::ExitScreen() { BasePage_Manger::RemoveAllButtons(); }

}  // namespace torvane
