/*
 * Fills the result clip during the wipe, then runs a chain of steps that each wait for a press or
 * pass straight on: TransitionComplete, Announce, the two pop-up continue handlers and ToCalendar.
 * What there is to announce is read from state shared through Game and GameVars, such as the
 * chosen day and the sponsorship flag. Pop-ups are looked up by name at each use, and a missing
 * one shortens the chain instead of stopping it.
 */
#include "pages/Kiv_LevelComplete.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "career/CarData.h"
#include "career/CarInfo.h"
#include "career/GameVars.h"
#include "career/LevelItemInfoPart.h"
#include "pages/BasePage_Manger.h"
#include "pages/HintPopups.h"
#include "pages/SaveNotice.h"
#include "platform/base/DebugLog.h"
#include "platform/display/BitmapNode.h"
#include "platform/display/Clip.h"
#include "platform/display/Renderer.h"
#include "platform/display/TextField.h"
#include "platform/host/Host.h"
#include "platform/services/AdvertService.h"
#include "platform/services/CrossPromotion.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Settings.h"
#include "race/Game.h"
#include "sound/Audio.h"

namespace torvane {

// Whole numbers below 1e15 print without decimals, everything else with up to 15 significant
// digits: 2 gives "2x", 1.5 gives "1.5x". The size limit keeps the longest whole number well
// inside the 32 characters, and infinity or NaN takes the second branch.
std::string Kiv_LevelComplete::SponsorText(double multiplier) {
  char number[32];
  if (std::isfinite(multiplier) && multiplier == std::trunc(multiplier) && std::fabs(multiplier) < 1e15) {
    std::snprintf(number, sizeof number, "%.0f", multiplier);
  } else {
    std::snprintf(number, sizeof number, "%.15g", multiplier);
  }
  return std::string("Prize money is now worth ") + number + "x the original amount";
}

void Kiv_LevelComplete::InitScreen() {
  Audio::PlayMusic("Sound_MenuBG");
  BasePage_Manger::StartAddButtons();
  onTransitionCompleteFunction = [this] { TransitionComplete(); };
  if (plat::Host* host = plat::Host::Current()) host->showCursor(true);

  titleMC = MakePageClip("Screen_LevelComplete");
  BasePage_Manger::AddGeneric(titleMC, 0);
  AddAnimatedChild("inner.btn_continue", [this] { buttonContinuePressed(); });
  AddAnimatedChild("inner.btn_tryagain", [this] { buttonTryAgainPressed(); });
  AddAnimatedChild("inner.btnMore", [this] { buttonMorePressed(); });

  plat::CrossPromotion::RemoveBanner();
  plat::CrossPromotion::ShowBanner(438, 106, 300, 300);
  // Asked for on arrival so that an advert has the length of the visit to load before ExitScreen
  // checks whether it is ready.
  if (Game::interstitialAds) Game::interstitialAds->PrepareInterstitial();

  if (auto inner = Child("inner")) {
    // All panels are hidden first because the day is handed the whole of inner afterwards; in the
    // other order this loop would hide what the day had just set up.
    for (const char* panel : kPanels) {
      if (plat::ObjPtr p = inner->byName(panel)) p->visible = false;
    }
    // No day chosen (the game-complete page's continue before any race):
    // no panel.
    if (LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart) day->SetLevelCompleteStuff(*inner);
  }

  titleMC->gotoAndStop(1);
  // Both pop-ups start hidden. Announce and buttonPopupContinuePressed reveal them one after the
  // other.
  for (const char* popup : {"eventPassPopup", "sponsorAward"}) {
    if (auto clip = Child(popup)) clip->visible = false;
  }
}

void Kiv_LevelComplete::TransitionComplete() {
  onTransitionCompleteFunction = nullptr;
  // std::exchange empties the shared text as it hands it over, so the same notice does not come up
  // on a later visit. Announce goes along as the step to run after the notice, which keeps the
  // pop-ups behind it.
  if (!Game::bookingNotSaved.empty() && titleMC) {
    SaveNotice::ShowNotSaved(*titleMC, std::exchange(Game::bookingNotSaved, {}), [this] { Announce(); });
    return;
  }
  Announce();
}

void Kiv_LevelComplete::Announce() {
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  auto popup = Child("eventPassPopup");
  // A result of 0 earns no pop-up, 2 picks the gold text and any other value the passed text. All
  // the conditions must hold, the clip's presence included; otherwise the page moves on rather
  // than wait for a button that cannot be pressed.
  if (day && day->lastResult != 0 && GameVars::showPassedAward && popup) {
    popup->visible = true;
    AddAnimatedChild("eventPassPopup.congrats.button_continue", [this] { buttonPopupContinuePressed(); });
    AddAnimatedChild("eventPassPopup.congrats.btnMore", [this] { buttonMorePressed(); });
    if (auto text = titleMC->find<plat::TextField>("eventPassPopup.congrats.textResult"))
      text->setText(day->lastResult == 2 ? kGoldText : kPassedText);
    return;
  }
  ToCalendar();
}

void Kiv_LevelComplete::ToCalendar() {
  // The banner goes before the transition is requested, not just in ExitScreen, so it is not left
  // over the page while the wipe is prepared.
  plat::CrossPromotion::RemoveBanner();
  BasePage_Manger::StartTransition("levelselect");
}

void Kiv_LevelComplete::buttonContinuePressed() {
  plat::CrossPromotion::RemoveBanner();
  BasePage_Manger::StartTransition("shop");
}

void Kiv_LevelComplete::buttonTryAgainPressed() {
  plat::CrossPromotion::RemoveBanner();
  BasePage_Manger::StartTransition("gamescreen");
}

void Kiv_LevelComplete::buttonMorePressed() {
  const std::string address = plat::Settings::Get(plat::Settings::kStoreUrl);
  if (!plat::UrlOpener::Open(address)) plat::DebugLog::Write("levelcomplete: could not open " + address);
}

// The second link of the chain: the sponsor pop-up replaces the pass pop-up, and its button is
// registered only now that it is visible. Without an award or without the clip, the calendar
// follows at once.
void Kiv_LevelComplete::buttonPopupContinuePressed() {
  if (auto popup = Child("eventPassPopup")) popup->visible = false;
  auto sponsor = Child("sponsorAward");
  if (Game::playerSponsorshipAwarded && sponsor) {
    sponsor->visible = true;
    const CarInfo* car = CarData::GetPlayerInfo();
    // With no player car the lookup falls back to sponsor 0.
    const double multiplier = GameVars::GetCarSponsor(car ? car->currentSponsor : 0).cashMultiplier;
    if (auto text = titleMC->find<plat::TextField>("sponsorAward.congrats.textPrizeMoney"))
      text->setText(SponsorText(multiplier));
    AddAnimatedChild("sponsorAward.congrats.button_continue", [this] { buttonSponsorContinuePressed(); });
    return;
  }
  ToCalendar();
}

void Kiv_LevelComplete::buttonSponsorContinuePressed() {
  if (auto sponsor = Child("sponsorAward")) sponsor->visible = false;
  ToCalendar();
}

void Kiv_LevelComplete::buttonMenuPressed() { ToCalendar(); }

void Kiv_LevelComplete::ExitScreen() {
  HintPopups::ExitForLevel(titleMC.get());
  BasePage_Manger::RemoveAllButtons();
  BasePage_Manger::RemoveGeneric();
  plat::CrossPromotion::RemoveBanner();
  // An advert that is not ready is requested again for a later occasion; leaving the page does not
  // wait for it.
  if (plat::AdvertService* ads = Game::interstitialAds) {
    if (ads->IsInterstitialReady()) {
      ads->ShowInterstitial();
    } else {
      ads->PrepareInterstitial();
    }
  }
}

void Kiv_LevelComplete::RenderForTransition(plat::Bitmap& picture) {
  if (!titleMC) return;
  if (Game::copyScreenBD) {
    // The node is made once and kept, and the parent check stops a second picture from inserting
    // it again. Index 0 puts it below everything else in the clip.
    if (!backdrop_) backdrop_ = std::make_shared<plat::BitmapNode>(Game::copyScreenBD);
    if (backdrop_->parent() != titleMC.get()) titleMC->addAt(backdrop_, 0);
  }
  plat::Renderer::Draw(picture, *titleMC);
}

}  // namespace torvane
