/*
 * Runs a countdown that lives in its clip's props and is driven by its own timer. Each tick goes
 * through tellaf, which at zero turns telbut into the button that leads to closeadsn.
 */
#include "pages/fsecad_mc.h"

#include <functional>
#include <string>

#include "pages/adsfs_22.h"
#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/host/Timer.h"

namespace torvane {

void fsecad_mc::Register() {
  plat::Library::RegisterClass(
      kProp, [](plat::Clip& clip) { clip.props[kProp] = std::make_shared<fsecad_mc>(clip); });
}

// A clip without the property yields null rather than an error.
fsecad_mc* fsecad_mc::Of(plat::Clip& clip) {
  auto* held = clip.prop<std::shared_ptr<fsecad_mc>>(kProp);
  return held ? held->get() : nullptr;
}

fsecad_mc::fsecad_mc(plat::Clip& clip) : mc_(clip) {
  cnummer = 8;
  timer = std::make_unique<plat::Timer>(1000, 8);
  timer->onTimer = [this](plat::Timer&) { tellaf(); };
  timer->start();
}

fsecad_mc::~fsecad_mc() = default;

void fsecad_mc::tellaf() {
  if (ended_) return;
  --cnummer;
  auto tteller = mc_.find<plat::TextField>("telbut.tteller");
  if (tteller) tteller->setText(std::to_string(cnummer));
  if (cnummer == 7) adsfs_22::showadd();
  // The first tick makes 8 into 7 and the eighth makes 1 into 0, so only the eighth gets past this
  // line; ended_ then blocks any further tick.
  if (cnummer >= 1) return;
  ended_ = true;
  if (auto lngame = mc_.find("lngame")) lngame->visible = false;
  if (tteller) tteller->setText("Continue");
  if (auto telbut = mc_.find<plat::Clip>("telbut")) {
    telbut->buttonMode = telbut->useHandCursor = true;
    telbut->on(plat::EventType::Click, [this](plat::Event&) { closeadsn(); });
  }
  // tellaf is done with the timer.
  timer->stop();
}

void fsecad_mc::closeadsn() {
  if (stfunction && mc_.parent()) {
    plat::DebugLog::Write("fsecad_mc: donoww");
    if (auto* done = mc_.parent()->prop<std::function<void()>>("donoww"); done && *done) (*done)();
  }
  // Keeps the clip (and so this countdown) alive until the close is over.
  auto self = mc_.shared_from_this();
  // The parent is asked for again because the callback above may already have removed the clip.
  if (mc_.parent()) mc_.parent()->remove(&mc_);
  adsfs_22::destroyadd();
}

}  // namespace torvane
