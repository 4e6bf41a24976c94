/*
 * Builds the award page, fills its slots from the achievement table and takes it all down again on
 * leaving. The slots are filled once, on entry, so their texts show the statistics as they stood
 * then. Slot buttons are registered with BasePage_Manger like the back button, so the one
 * RemoveAllButtons call covers them too.
 */
#include "pages/Kiv_Achievements.h"

#include "career/Stats.h"
#include "pages/Achievements.h"
#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/services/CrossPromotion.h"

namespace torvane {

namespace {

// The panel and the slots only play the click sound.
void NoAction(plat::Event&) {}

}  // namespace

void Kiv_Achievements::InitScreen() {
  BasePage_Manger::StartAddButtons();
  titleMC = MakePageClip(kClip);
  titleMC->gotoAndPlay(1);
  BasePage_Manger::AddGeneric(titleMC, 0);
  AddAnimatedChild("btn_back", [this] { buttonBackPressed(); });
  if (auto tab = Child("tab_achievements")) BasePage_Manger::AddBarebonesMCButton(tab, NoAction);
  FillAwards();
  plat::CrossPromotion::ShowBanner(340, 83, 350, 350);
}

void Kiv_Achievements::ExitScreen() {
  if (titleMC) titleMC->stop();
  BasePage_Manger::RemoveAllButtons();
  BasePage_Manger::RemoveGeneric();
  plat::CrossPromotion::RemoveBanner();
}

void Kiv_Achievements::buttonBackPressed() {
  // Always opened with a return page; the title stands in for a missing one.
  const std::string back =
      BasePage_Manger::returnScreenName.empty() ? std::string("title") : BasePage_Manger::returnScreenName;
  BasePage_Manger::StartTransition(back);
}

void Kiv_Achievements::FillAwards() {
  for (int32_t i = 0; i < numAwards; ++i) {
    std::shared_ptr<plat::Clip> slot = Child("tab_achievements.award" + std::to_string(i + 1));
    if (!slot) continue;
    slot->visible = false;
    const Achievement* a = Achievements::GetAchievementByIndex(i);
    if (!a) continue;
    slot->visible = true;
    slot->props["achievement"] = i;
    BasePage_Manger::AddBarebonesMCButton(slot, NoAction);
    slot->useHandCursor = true;
    // With the children out of pointer handling the slot itself is the target, wherever on it the
    // pointer lands.
    slot->mouseChildren = false;
    if (auto medal = slot->find<plat::Clip>("medal")) {
      medal->useHandCursor = true;
      // The clip named medal is the cover, not the prize, hence shown while the achievement is
      // incomplete.
      medal->visible = !a->complete;
    }
    if (auto title = slot->find<plat::TextField>("textTitle")) title->setText(a->name);
    if (auto per = slot->find<plat::TextField>("per")) per->setText(ProgressText(i, *a));
  }
}

std::string Kiv_Achievements::ProgressText(int32_t slotIndex, const Achievement& a) {
  int64_t v = Stats::GetValueByName(a.per);
  // Integer division cuts towards zero, so negative values need their own branch to round down:
  // 125 gives 2, while -1 gives -((1 + 59) / 60) = -1.
  if (slotIndex == 0 || slotIndex == 3) v = v >= 0 ? v / 60 : -((-v + 59) / 60);
  return std::to_string(v) + "/" + std::to_string(a.target);
}

}  // namespace torvane
