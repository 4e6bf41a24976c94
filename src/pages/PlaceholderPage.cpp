/*
 * Builds a titled backdrop with one back button in InitScreen, and drops the registered buttons
 * again in ExitScreen.
 */
#include "pages/PlaceholderPage.h"

#include "pages/BasePage_Manger.h"
#include "pages/PageClips.h"
#include "platform/display/Clip.h"

namespace torvane {

void PlaceholderPage::InitScreen() {
  BasePage_Manger::StartAddButtons();
  titleMC = PageClips::MakeBackdrop(title_);
  titleMC->name = title_;
  // A copy, captured by value: the click comes after InitScreen has returned, and a later change
  // of returnScreenName does not alter the target.
  const std::string back =
      BasePage_Manger::returnScreenName.empty() ? back_ : BasePage_Manger::returnScreenName;
  auto button = PageClips::MakeLabelButton("btn_back", "BACK", 140, 420, "ui_btnAnim_wide_yellow");
  titleMC->add(button);
  BasePage_Manger::AddAnimatedMCButton(button,
                                       [back](plat::Event&) { BasePage_Manger::StartTransition(back); });
}

void PlaceholderPage::ExitScreen() { BasePage_Manger::RemoveAllButtons(); }

}  // namespace torvane
