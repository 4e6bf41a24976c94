/*
 * Spreads the building of the graphics cache over many frames so that the bar can be redrawn
 * between entries. The constructor fixes the list and its order, InitScreen shows an empty bar,
 * and OnTransitionComplete attaches the frame listener that works through the list. The shared
 * position is index, which both the bar and the end test read.
 */
#include "pages/Kiv_PreparingScreen.h"

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"

namespace torvane {

Kiv_PreparingScreen::Kiv_PreparingScreen() {
  static constexpr const char* kRoadDesigns[] = {
      "RoadDesign1",  "RoadDesign3", "RoadDesign2", "RoadDesign6", "RoadDesign5",  "RoadDesign7",
      "RoadDesign10", "RoadDesign8", "RoadDesign9", "RoadDesign4", "RoadDesign11", "RoadDesign12"};
  auto gfx = [this](const char* name, DisplayObj::Pictures pictures = DisplayObj::Pictures::Made) {
    list.push_back({"gfx", name, "", pictures});
  };
  // The road designs' textures and the sky's eight frames of 1280 x 1280
  // are built without their pictures: a race makes those it draws.
  constexpr DisplayObj::Pictures kOnDemand = DisplayObj::Pictures::OnDemand;
  gfx("billboardObjects");
  // The two passes add 24 of the 38 entries, and the bar counts each of them as a step.
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* name : kRoadDesigns) gfx(name, kOnDemand);
  }
  gfx("bg_sky_edit", kOnDemand);
  for (const char* name :
       {"Popup_Overtaken", "roadsign9", "roadsign8", "MyRoadBlock", "debris", "car_colour",
        "car_damage_level1", "car_damage_level3", "car_damage_level2", "car_base", "explosion", "flames"})
    gfx(name);
}

void Kiv_PreparingScreen::InitScreen() {
  titleMC = MakePageClip("PreparingScreen");
  index = 0;
  PreparingScreenSetBar();
  onTransitionCompleteFunction = [this] { OnTransitionComplete(); };
}

void Kiv_PreparingScreen::OnTransitionComplete() {
  if (titleMC) {
    // Removing the old listener first keeps a single one attached; two would advance index twice a
    // frame.
    titleMC->off(step_);
    step_ = titleMC->on(plat::EventType::EnterFrame, [this](plat::Event&) { UpdatePreparingScreen(); });
  }
  index = 0;
  PreparingScreenSetBar();
}

void Kiv_PreparingScreen::UpdatePreparingScreen() {
  if (!titleMC) return;
  PreparingScreenSetBar();
  if (index >= 0 && index < static_cast<int32_t>(list.size())) {
    const PreparingObject& entry = list[static_cast<size_t>(index)];
    // An entry of another type would build nothing but still use up its frame and its step of the
    // bar.
    if (entry.type == "gfx") GraphicObjects::Add(entry.name, 0, std::nullopt, entry.pictures);
  }
  PreparingScreenSetBar();
  // Raised after the bar is set, so the last entry, index 37, shows 37 / 37 = 1 before the page is
  // left.
  ++index;
  if (index >= static_cast<int32_t>(list.size())) {
    titleMC->off(step_);
    // Leaves this page: nothing of it may be touched after the call.
    BasePage_Manger::StartTransition("title");
  }
}

void Kiv_PreparingScreen::PreparingScreenSetBar() {
  if (!titleMC) return;
  plat::ObjPtr bar = titleMC->find("loaderBar.loadBar");
  // A missing bar is logged and skipped; loading goes on without it.
  if (!bar) {
    BasePage_Manger::LogOnce("pages: clip \"PreparingScreen\" has no child \"loaderBar.loadBar\"");
    return;
  }
  const double last = static_cast<double>(list.size()) - 1;
  bar->scaleX = Utils::ScaleTo(0, 1, 0, last, index);
}

}  // namespace torvane
