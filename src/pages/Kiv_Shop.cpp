/*
 * Lets the player recolour and upgrade the car, working directly on the shared CarInfo and
 * Game::cash. Each press changes that state first and then calls the Refresh methods, which
 * recompute the display from it, so the page keeps no copy that could go stale. Every method copes
 * with having no player car. The career is saved on continue, not after each purchase.
 */
#include "pages/Kiv_Shop.h"

#include <string>

#include "career/CarData.h"
#include "career/CarInfo.h"
#include "career/GameVars.h"
#include "frame/Utils.h"
#include "pages/BasePage_Manger.h"
#include "pages/SaveNotice.h"
#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/host/Host.h"
#include "platform/services/CrossPromotion.h"
#include "race/Game.h"
#include "sound/Audio.h"

namespace torvane {

namespace {

// Clip names count from 1 while colour indexes and upgrade slots count from 0: colour 0 is
// "color1" and slot 0 is "upgrade1".
std::string Swatch(int32_t n) { return "colour_palette.color" + std::to_string(n); }
std::string Slot(int32_t i) { return "upgrade" + std::to_string(i + 1); }

}  // namespace

void Kiv_Shop::InitScreen() {
  Audio::PlayMusic("Sound_MenuBG");
  BasePage_Manger::StartAddButtons();
  onTransitionCompleteFunction = [this] { TransitionComplete(); };
  if (plat::Host* host = plat::Host::Current()) host->showCursor(true);
  titleMC = MakePageClip(kClip);
  titleMC->gotoAndStop(1);
  AddAnimatedChild("btn_continue", [this] { buttonContinuePressed(); });
  AddAnimatedChild("btnCheat", [this] { buttonCheatPressed(); });
  // The 2 here and the one passed to UpdateGeneric in Refresh have to stay the same.
  BasePage_Manger::AddGeneric(titleMC, 2);
  for (int32_t n = 1; n <= numSwatches; ++n) {
    std::shared_ptr<plat::Clip> swatch = Child(Swatch(n));
    if (!swatch) continue;
    swatch->props["colorIndex"] = n - 1;
    // n is captured by value, so each swatch keeps its own number after the loop has moved on.
    BasePage_Manger::AddAnimatedMCButton(swatch, [this, n](plat::Event&) { SwatchPressed(n - 1); });
    if (auto paint = swatch->find("color")) Tint(*paint, n - 1);
  }
  RefreshSwatches();
  RefreshCar();
  for (int32_t i = 0; i < CarInfo::numUpgrades; ++i) {
    if (std::shared_ptr<plat::Clip> button = Child(Slot(i) + ".buttonUpgrade")) {
      button->props["slot"] = i;
      BasePage_Manger::AddAnimatedMCButton(button, [this, i](plat::Event&) { UpgradePressed(i); });
    }
  }
  RefreshUpgrades();
  plat::CrossPromotion::ShowBanner(15, 120, 300, 300);
}

void Kiv_Shop::ExitScreen() {
  BasePage_Manger::RemoveAllButtons();
  BasePage_Manger::RemoveGeneric();
  plat::CrossPromotion::RemoveBanner();
}

void Kiv_Shop::TransitionComplete() {
  // InitScreen holds the clip on frame 1, so its animation starts once the wipe is over instead of
  // running unseen beneath it.
  if (titleMC) titleMC->gotoAndPlay(1);
  onTransitionCompleteFunction = nullptr;
}

void Kiv_Shop::buttonContinuePressed() {
  const CarInfo* car = CarData::GetPlayerInfo();
  // Without an owned car the press does nothing, and the player stays in the garage.
  if (!car || !car->owned) return;
  // The page change is passed on as the step to follow the save. It captures nothing of this page.
  SaveNotice::SaveThen(titleMC, [] { BasePage_Manger::StartTransition("levelselect"); });
}

void Kiv_Shop::buttonCheatPressed() {
  plat::DebugLog::Write("More moolah for me!");
  Game::cash = Utils::AddSaturated(Game::cash, cheatCash);
  // A full refresh is needed because more cash can lift the grey from upgrades that were too dear.
  Refresh();
}

// A colour costs nothing, so just the car and the swatch marks are redrawn. The upgrades and the
// cash display do not depend on it.
void Kiv_Shop::SwatchPressed(int32_t colorIndex) {
  if (CarInfo* car = CarData::GetPlayerInfo()) car->colorIndex = colorIndex;
  RefreshCar();
  RefreshSwatches();
}

void Kiv_Shop::UpgradePressed(int32_t slot) {
  CarInfo* car = CarData::GetPlayerInfo();
  // The top level hides the button; a press there would pay for nothing.
  if (!car || !car->owned || car->GetUpgradeLevel(slot) >= maxUpgradeLevel) return;
  // The price is read once, before the level rises, so the check and the charge use the same
  // amount. A price equal to the cash is accepted, which leaves 0.
  const int32_t price = car->GetUpgradeCost(slot);
  if (price > Game::cash) return;
  Game::cash -= price;
  car->IncrementUpgradeLevel(slot);
  Refresh();
}

void Kiv_Shop::Refresh() {
  RefreshCar();
  RefreshUpgrades();
  RefreshSwatches();
  BasePage_Manger::UpdateGeneric(2);
}

void Kiv_Shop::RefreshCar() {
  const CarInfo* car = CarData::GetPlayerInfo();
  std::shared_ptr<plat::Clip> picture = Child("carAnim.car");
  if (!picture) return;
  const int32_t sponsor = car ? car->currentSponsor : 0;
  for (int32_t s = 1; s <= 6; ++s) {
    // At most one logo matches; sponsor 0, also used when there is no car, hides all six.
    if (auto logo = picture->find("logo" + std::to_string(s))) logo->visible = sponsor == s;
  }
  if (auto paint = picture->find("color")) Tint(*paint, car ? car->colorIndex : 0);
}

void Kiv_Shop::RefreshUpgrades() {
  const CarInfo* car = CarData::GetPlayerInfo();
  const bool owned = car && car->owned;
  for (int32_t i = 0; i < CarInfo::numUpgrades; ++i) {
    std::shared_ptr<plat::Clip> slot = Child(Slot(i));
    if (!slot) continue;
    const int32_t level = car ? car->GetUpgradeLevel(i) : 0;
    const int32_t price = car ? car->GetUpgradeCost(i) : 0;
    const bool offered = owned && level < maxUpgradeLevel;
    if (auto button = slot->find("buttonUpgrade")) {
      button->visible = offered;
      // The same comparison as in UpgradePressed, so a grey button is one whose press would be
      // refused. It stays visible to show that the upgrade exists.
      if (offered && price > Game::cash) {
        button->filter = BasePage_Manger::greyFilter;
      } else {
        // Clears the grey left by an earlier refresh when the upgrade has become affordable.
        button->filter.reset();
      }
    }
    if (auto cost = slot->find<plat::TextField>("textCost")) {
      cost->visible = offered;
      std::string text = "$";  // appended: g++ 12 warns wrongly on "$" + to_string
      text += std::to_string(price);
      cost->setText(text);
    }
    if (auto value = slot->find<plat::TextField>("textValue"))
      value->setText(std::to_string(level * 10) + "%");
    // Level 3 reads "30%" in the text, while the bar shows 3 / maxUpgradeLevel. The cast prevents
    // integer division, which would leave the bar at 0 until the top level.
    if (auto bar = slot->find("powerBar")) bar->scaleX = level / static_cast<double>(maxUpgradeLevel);
  }
}

void Kiv_Shop::RefreshSwatches() {
  const CarInfo* car = CarData::GetPlayerInfo();
  // Without a car the choice is -1, which matches no swatch, so every mark is hidden.
  const int32_t chosen = car ? car->colorIndex : -1;
  for (int32_t n = 1; n <= numSwatches; ++n) {
    std::shared_ptr<plat::Clip> swatch = Child(Swatch(n));
    if (!swatch) continue;
    if (auto mark = swatch->find("selected")) mark->visible = chosen == n - 1;
  }
}

// Colours by subtraction from white: 255, 128, 0 becomes offsets 0, -127, -255, so a white pixel
// turns into exactly that colour and darker shading stays darker. The transform is replaced as a
// whole, so repeated tints do not add up.
void Kiv_Shop::Tint(plat::DisplayObject& obj, int32_t colorIndex) {
  const std::array<int32_t, 3> rgb = GameVars::GetColorRGBArrayByIndex(colorIndex);
  plat::ColorTransform ct;
  ct.rOff = rgb[0] - 255;
  ct.gOff = rgb[1] - 255;
  ct.bOff = rgb[2] - 255;
  obj.colorTransform = ct;
}

}  // namespace torvane
