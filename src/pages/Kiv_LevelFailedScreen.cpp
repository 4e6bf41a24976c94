/*
 * Shows the road plan of a failed race and draws the player's run over it bit by bit. InitScreen
 * draws the whole plan once and hooks the clip's frame event; from then on OnEnterFrame tries for
 * the advert and extends the trace until Game::roadPlanCurrentPos stops moving. The clip is held
 * at frame 1 until the transition is over. ExitScreen takes the listener and the plan off the clip
 * again.
 */
#include "pages/Kiv_LevelFailedScreen.h"

#include "career/GameVars.h"
#include "pages/BasePage_Manger.h"
#include "platform/base/DebugLog.h"
#include "platform/display/BitmapNode.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/services/AdvertService.h"
#include "platform/services/CrossPromotion.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Settings.h"
#include "race/Game.h"
#include "sound/Audio.h"

namespace torvane {

void Kiv_LevelFailedScreen::InitScreen() {
  Audio::PlayMusic("Sound_MenuBG");
  BasePage_Manger::StartAddButtons();
  onTransitionCompleteFunction = [this] { TransitionComplete(); };
  completedList = {Task("time"), Task("place")};
  titleMC = MakePageClip("Screen_LevelFailed");
  BasePage_Manger::AddGeneric(titleMC, 0);
  if (auto b = Child("btn_MainMenu"))
    BasePage_Manger::AddAnimatedMCButton(
        b, [](plat::Event&) { BasePage_Manger::StartTransition("levelselect"); });
  if (auto b = Child("btn_Replay"))
    BasePage_Manger::AddAnimatedMCButton(
        b, [](plat::Event&) { BasePage_Manger::StartTransition("gamescreen"); });
  if (auto b = Child("btnMore")) {
    BasePage_Manger::AddAnimatedMCButton(b, [](plat::Event&) {
      const std::string address = plat::Settings::Get(plat::Settings::kStoreUrl);
      if (!plat::UrlOpener::Open(address)) plat::DebugLog::Write("levelfailed: could not open " + address);
    });
  }
  if (auto loader = Child("adloader")) loader->visible = false;

  roadPlan = std::make_shared<plat::Shape>();
  roadPlan->name = "roadPlan";
  // The plan lies above the buttons, so it must not take pointer events meant for them.
  roadPlan->mouseEnabled = false;
  Game::DrawRoadPlan(roadPlan->graphics, PlanRect(), static_cast<int32_t>(GameVars::FinalCheckpointZ));
  titleMC->add(roadPlan);

  frameListener_ = titleMC->on(plat::EventType::ExitFrame, [this](plat::Event&) { OnEnterFrame(); });
  titleMC->gotoAndStop(1);
  if (Game::interstitialAds) Game::interstitialAds->PrepareInterstitial();
}

plat::Rect Kiv_LevelFailedScreen::PlanRect() const {
  auto marker = titleMC ? titleMC->find("mapMarker") : nullptr;
  // The bounds are measured in the clip's own coordinates. The plan is a direct child of the clip
  // with no offset, so the rectangle can be used for drawing as it is.
  return marker ? marker->bounds(titleMC.get()) : plat::Rect{};
}

void Kiv_LevelFailedScreen::OnEnterFrame() {
  if (!titleMC) return;
  // Until an advert is ready each frame asks for one again; shownAd ends this after the first
  // showing.
  if (!shownAd && Game::interstitialAds) {
    if (Game::interstitialAds->IsInterstitialReady()) {
      Game::interstitialAds->ShowInterstitial();
      shownAd = true;
    } else {
      Game::interstitialAds->PrepareInterstitial();
    }
  }
  // Once the trace stops growing each further step would only draw its
  // last piece again, piling up drawing commands frame after frame.
  if (roadPlan && !traced_) {
    // The end is found by comparison: a step that leaves the position where it was sets traced_,
    // and that step is the last.
    const int32_t before = Game::roadPlanCurrentPos;
    Game::UpdateRoadPlan(roadPlan->graphics, PlanRect(), static_cast<int32_t>(GameVars::FinalCheckpointZ));
    traced_ = Game::roadPlanCurrentPos == before;
  }
}

void Kiv_LevelFailedScreen::TransitionComplete() {
  if (titleMC) titleMC->gotoAndPlay(1);
  onTransitionCompleteFunction = nullptr;
}

void Kiv_LevelFailedScreen::ExitScreen() {
  // The id is set to 0 after removal, the mark for no listener, so a second call would not remove
  // it twice.
  if (titleMC && frameListener_) titleMC->off(frameListener_);
  frameListener_ = 0;
  BasePage_Manger::RemoveAllButtons();
  BasePage_Manger::RemoveGeneric();
  plat::CrossPromotion::RemoveBanner();
  if (titleMC && roadPlan) titleMC->remove(roadPlan.get());
  roadPlan.reset();
}

void Kiv_LevelFailedScreen::RenderForTransition(plat::Bitmap& picture) {
  if (!titleMC) return;
  // Made on the first call that finds a copied screen and kept in backdrop_, so later calls add no
  // second node.
  if (!backdrop_ && Game::copyScreenBD) {
    backdrop_ = std::make_shared<plat::BitmapNode>(Game::copyScreenBD);
    titleMC->addAt(backdrop_, 0);
  }
  BasePageInstance::RenderForTransition(picture);
}

}  // namespace torvane
