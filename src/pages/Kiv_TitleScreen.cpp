/*
 * Builds the main menu and turns its button presses into requests to BasePage_Manger. InitScreen
 * holds the clip on frame 1 and leaves a callback that plays it once the page change has ended;
 * ExitScreen takes down the banner, the buttons and the page clip. The handlers ask for a page by
 * name, some with "title" as the page to return to, while the upgrade button leaves for the
 * browser.
 */
#include "pages/Kiv_TitleScreen.h"

#include "pages/BasePage_Manger.h"
#include "pages/SaveNotice.h"
#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"
#include "platform/services/CrossPromotion.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Settings.h"
#include "sound/Audio.h"

namespace torvane {

void Kiv_TitleScreen::InitScreen() {
  BasePage_Manger::StartAddButtons();
  Audio::PlayMusic("Sound_MenuBG");
  onTransitionCompleteFunction = [this] { TransitionComplete(); };
  titleMC = MakePageClip("titleScreen");
  titleMC->gotoAndStop(1);
  AddAnimatedChild("btn_start", [this] { buttonStartPressed(); });
  AddAnimatedChild("btn_achievements", [this] { buttonAchievementsPressed(); });
  AddAnimatedChild("btn_upgrade", [this] { buttonUpgradePressed(); });
  BasePage_Manger::AddGeneric(titleMC, 0);
  // Comes last so that the notice lies over the finished clip. Showing it uses it up, so a return
  // to the title does not repeat it.
  SaveNotice::ShowLoadNotice(*titleMC);
}

void Kiv_TitleScreen::ExitScreen() {
  plat::CrossPromotion::RemoveBanner();
  BasePage_Manger::RemoveAllButtons();
  BasePage_Manger::RemoveGeneric();
}

void Kiv_TitleScreen::TransitionComplete() {
  if (titleMC) titleMC->gotoAndPlay(1);
}

void Kiv_TitleScreen::buttonStartPressed() { BasePage_Manger::StartTransition("levelselect"); }

void Kiv_TitleScreen::buttonAchievementsPressed() {
  BasePage_Manger::StartTransition("achievements", {}, "title");
}

void Kiv_TitleScreen::buttonUpgradePressed() {
  const std::string address = plat::Settings::Get(plat::Settings::kStoreUrl);
  if (!plat::UrlOpener::Open(address)) plat::DebugLog::Write("title: could not open " + address);
}

void Kiv_TitleScreen::buttonStatsPressed() { BasePage_Manger::StartTransition("statsscreen", {}, "title"); }

void Kiv_TitleScreen::buttonShopPressed() { BasePage_Manger::StartTransition("shop"); }

void Kiv_TitleScreen::buttonClearDataPopupPressed() {
  BasePage_Manger::StartTransition("areyousure_cleardata");
}

void Kiv_TitleScreen::ButtonPlayLocalMp3_Complete() {
  if (titleMC) {
    if (auto local = titleMC->find("btn_localMusic")) local->visible = true;
  }
}

void Kiv_TitleScreen::buttonUseGameMusic() {
  // Without a local file playing this does nothing, so the game's own music is not restarted from
  // its beginning.
  if (!Audio::playingLocalFile) return;
  Audio::DontPlayLocalAnyMore();
  Audio::StopAllMusic();
  Audio::PlayMusic("Sound_MenuBG");
}

}  // namespace torvane
