/*
 * Turns touches on the HUD's buttons into Main's control flags and button frames. FrameOne stores
 * the buttons on the clip and attaches Begin to each, while a single End listener sits on the
 * root. Begin records the touch in the shared table held, and End looks it up there by touch id,
 * so the finger's position at lift does not matter. Both reach the handlers through RunBegin and
 * RunEnd, which set current so that Frame knows whose buttons to switch.
 */
#include "pages/hud.h"

#include <array>
#include <string_view>

#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "race/Main.h"

namespace torvane {

struct hud::Controls {  // kept on its clip
  // Weak, so this table keeps no button alive; Frame skips one that is absent or gone.
  std::array<std::weak_ptr<plat::Clip>, 5> buttons;
};

namespace {

enum Button { kLeft, kRight, kGo, kStop, kSuper, kButtons };
constexpr const char* kNames[kButtons] = {"b_left", "b_right", "b_go", "b_stop", "b_super"};

using Controls = hud::Controls;

// The clip whose handler runs now.
const Controls* current = nullptr;

// Touches that began on a button: touch id, button and its clip.
struct Held {
  int id = 0;
  int button = -1;  // -1: free
  std::weak_ptr<Controls> controls;
};
std::array<Held, 32> held;

// Where touch ends are heard: the root container, which every end reaches.
std::weak_ptr<plat::DisplayObject> endSource;
// Belongs to endSource and is used only to detach from that same object.
plat::ListenerId endListener = 0;

// Does nothing while current is null, so a handler called directly, outside RunBegin and RunEnd,
// changes Main's flags but no frames.
void Frame(int button, int frame) {
  if (!current) return;
  if (auto clip = current->buttons[static_cast<size_t>(button)].lock()) clip->gotoAndStop(frame);
}

void Log(std::string_view name) { plat::DebugLog::Write(name); }

// The caller holds a shared pointer to c for the whole call, so the raw pointer in current stays
// valid until it is cleared.
void RunBegin(const Controls& c, int button) {
  current = &c;
  switch (button) {
    case kLeft:
      hud::b_lefta();
      break;
    case kRight:
      hud::b_righta();
      break;
    case kGo:
      hud::b_goa();
      break;
    case kStop:
      hud::b_stopa();
      break;
    case kSuper:
      hud::b_supera();
      break;
    default:
      break;
  }
  current = nullptr;
}

void RunEnd(const Controls& c, int button) {
  current = &c;
  switch (button) {
    case kLeft:
      hud::b_leftb();
      break;
    case kRight:
      hud::b_rightb();
      break;
    case kGo:
      hud::b_gob();
      break;
    case kStop:
      hud::b_stopb();
      break;
    case kSuper:
      hud::b_superb();
      break;
    default:
      break;
  }
  current = nullptr;
}

}  // namespace

void hud::Register() {
  plat::Library::RegisterClass("hud", [](plat::Clip&) {});
  plat::Library::RegisterFrameScript("hud", 1, FrameOne);
}

void hud::FrameOne(plat::Clip& clip) {
  // The stored property doubles as the mark that this clip is set up, so running the frame script
  // again adds no second set of handlers.
  if (clip.prop<std::shared_ptr<Controls>>("touchControls")) return;  // wired once
  auto controls = std::make_shared<Controls>();
  clip.props["touchControls"] = controls;
  clip.stop();
  plat::Stage::SetTouchPointMode(true);
  for (int b = 0; b < kButtons; ++b) {
    auto button = clip.find<plat::Clip>(kNames[b]);
    controls->buttons[static_cast<size_t>(b)] = button;
    if (!button) continue;  // named by the HUD's own look-up
    button->gotoAndStop(1);
    // The handler holds the controls weakly, so they live only as long as the clip's property or a
    // running handler keeps them.
    std::weak_ptr<Controls> weak = controls;
    button->on(plat::EventType::TouchBegin, [b, weak](plat::Event& e) {
      if (auto c = weak.lock()) Begin(e, b, c);
    });
  }
  std::shared_ptr<plat::DisplayObject> source;
  if (Main::theRoot) source = Main::theRoot->weak_from_this().lock();
  if (!source) source = clip.weak_from_this().lock();
  // With the same root as before, the existing listener serves the new clip too, since End finds
  // the right controls through held. A new root takes over and the old one is detached.
  if (!source || source == endSource.lock()) return;
  if (auto old = endSource.lock()) old->off(endListener);
  endListener = source->on(plat::EventType::TouchEnd, End);
  endSource = source;
}

// Looks first for a slot already carrying this touch id, then for the first free one. A slot whose
// HUD clip is gone counts as free.
void hud::Begin(plat::Event& e, int button, const std::shared_ptr<Controls>& controls) {
  Held* slot = nullptr;
  for (Held& h : held)
    if (h.button >= 0 && h.id == e.touchId) slot = &h;
  if (slot) {
    // A second begin of one touch: the first ends.
    if (auto c = slot->controls.lock()) RunEnd(*c, slot->button);
  } else {
    for (Held& h : held)
      if ((h.button < 0 || h.controls.expired()) && !slot) slot = &h;
  }
  RunBegin(*controls, button);
  if (slot) *slot = {e.touchId, button, controls};
}

void hud::End(plat::Event& e) {
  for (Held& h : held) {
    if (h.button < 0 || h.id != e.touchId) continue;
    const int button = h.button;
    auto c = h.controls.lock();
    // The slot is freed before the handler runs, so button and controls are copied out first.
    h = {};
    if (c) RunEnd(*c, button);
    return;
  }
}

int hud::TouchesHeld() {
  int n = 0;
  for (const Held& h : held) n += h.button >= 0 && !h.controls.expired();
  return n;
}

// The two steering flags exclude each other and the latest press wins: with left held, pressing
// right sets right1 and clears left1. Lifting left afterwards clears only left1, so right1 stays
// set.
void hud::b_lefta() {
  Log("b_lefta");
  Main::left1 = true;
  Main::right1 = false;
  Frame(kLeft, 2);
  Frame(kRight, 1);
}

void hud::b_leftb() {
  Log("b_leftb");
  Main::left1 = false;
  Frame(kLeft, 1);
  Frame(kRight, 1);
}

void hud::b_righta() {
  Log("b_righta");
  Main::right1 = true;
  Main::left1 = false;
  Frame(kLeft, 1);
  Frame(kRight, 2);
}

void hud::b_rightb() {
  Log("b_rightb");
  Main::right1 = false;
  Frame(kLeft, 1);
  Frame(kRight, 1);
}

void hud::b_goa() {
  Log("b_goa");
  Main::up1 = true;
  Frame(kGo, 2);
  Frame(kStop, 2);
}

void hud::b_gob() {
  Log("b_gob");
  Main::up1 = false;
  Frame(kGo, 1);
  Frame(kStop, 2);
}

void hud::b_stopa() {
  Log("b_stopa");
  Main::down1 = true;
  Frame(kGo, 1);
  Frame(kStop, 2);
}

// Drops up1 as well as down1, so a go press made earlier does not take effect again when the brake
// is lifted.
void hud::b_stopb() {
  Log("b_stopb");
  Main::up1 = false;
  Main::down1 = false;
  Frame(kGo, 2);
  Frame(kStop, 1);
}

// Sets up1 along with speed1 and cancels down1, so this button works without go being held.
void hud::b_supera() {
  Log("b_supera");
  Main::speed1 = true;
  Main::up1 = true;
  Main::down1 = false;
  Frame(kSuper, 2);
  Frame(kGo, 1);
  Frame(kStop, 2);
}

// Ends speed1 only; up1 stays as it is until another handler clears it.
void hud::b_superb() {
  Log("b_superb");
  Main::speed1 = false;
  Frame(kSuper, 1);
  Frame(kStop, 2);
}

void hud::b_upa() {
  Log("b_upa");
  Main::up1 = true;
}

void hud::b_upb() {
  Log("b_upb");
  Main::up1 = false;
}

}  // namespace torvane
