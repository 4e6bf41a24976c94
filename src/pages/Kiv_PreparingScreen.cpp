#include "pages/Kiv_PreparingScreen.h"

#include <algorithm>

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"

namespace torvane {

Kiv_PreparingScreen::Kiv_PreparingScreen() {
  static constexpr const char* kRoadDesigns[] = {
      "RoadDesign1",  "RoadDesign3", "RoadDesign2", "RoadDesign6", "RoadDesign5",  "RoadDesign7",
      "RoadDesign10", "RoadDesign8", "RoadDesign9", "RoadDesign4", "RoadDesign11", "RoadDesign12"};
  auto gfx = [this](const char* name) { list.push_back({"gfx", name, ""}); };
  gfx("billboardObjects");
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* name : kRoadDesigns) gfx(name);
  }
  for (const char* name :
       {"bg_sky_edit", "Popup_Overtaken", "roadsign9", "roadsign8", "MyRoadBlock", "debris", "car_colour",
        "car_damage_level1", "car_damage_level3", "car_damage_level2", "car_base", "explosion", "flames"})
    gfx(name);
  // The sky's eight frames of 1280 x 1280: a race makes the one it draws.
  for (PreparingObject& entry : list)
    if (entry.name == "bg_sky_edit") entry.pictures = DisplayObj::Pictures::OnDemand;
}

void Kiv_PreparingScreen::InitScreen() {
  titleMC = MakePageClip("PreparingScreen");
  index = 0;
  PreparingScreenSetBar();
  onTransitionCompleteFunction = [this] { OnTransitionComplete(); };
}

void Kiv_PreparingScreen::OnTransitionComplete() {
  if (titleMC) {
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
    if (entry.type == "gfx") GraphicObjects::Add(entry.name, 0, std::nullopt, entry.pictures);
  }
  PreparingScreenSetBar();
  ++index;
  DecodeAhead();
  if (index >= static_cast<int32_t>(list.size())) {
    titleMC->off(step_);
    // Leaves this page: nothing of it may be touched after the call.
    BasePage_Manger::StartTransition("title");
  }
}

void Kiv_PreparingScreen::DecodeAhead() {
  const int32_t n = static_cast<int32_t>(list.size());
  if (aheadEntry_ < index) {
    aheadEntry_ = index;
    aheadFrame_ = 1;
    aheadClip_.reset();
  }
  for (; aheadEntry_ < std::min(n, index + kLookAhead); ++aheadEntry_, aheadFrame_ = 1, aheadClip_.reset()) {
    const PreparingObject& entry = list[static_cast<size_t>(aheadEntry_)];
    if (entry.type != "gfx" || entry.pictures != DisplayObj::Pictures::Made) continue;
    if (!aheadClip_) {
      // A name that stood earlier in the list shares that build's pictures.
      const auto earlier = list.begin() + aheadEntry_;
      if (std::find_if(list.begin(), earlier,
                       [&](const PreparingObject& o) { return o.name == entry.name; }) != earlier)
        continue;
      aheadClip_ = plat::Library::MakeClip(entry.name);
      if (!aheadClip_) continue;
    }
    while (aheadFrame_ <= aheadClip_->totalFrames()) {
      aheadClip_->gotoAndStop(aheadFrame_++);
      const DisplayObj::FrameArea a = DisplayObj::AreaOf(*aheadClip_, 1.0, 0);
      if (a.w * a.h < kBigPicture) continue;
      if (auto picture = DisplayObj::SharedFramePicture(*aheadClip_, 1.0, 0)) {
        decodedAhead_.push_back(std::move(picture));
        return;
      }
    }
  }
}

void Kiv_PreparingScreen::PreparingScreenSetBar() {
  if (!titleMC) return;
  plat::ObjPtr bar = titleMC->find("loaderBar.loadBar");
  if (!bar) {
    BasePage_Manger::LogOnce("pages: clip \"PreparingScreen\" has no child \"loaderBar.loadBar\"");
    return;
  }
  const double last = static_cast<double>(list.size()) - 1;
  bar->scaleX = Utils::ScaleTo(0, 1, 0, last, index);
}

}  // namespace torvane
