// BasePage_Manger: the button families, the button list, stop-propagation
// and the grey filter. A button's callbacks live on its clip; the reactions
// a registration adds are kept on the clip under the family's key, so a
// second registration replaces the first and a removal takes exactly them.
#include <vector>

#include "frame/Utils.h"
#include "pages/BasePage_Manger.h"
#include "pages/ButtonReactions.h"
#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "sound/Audio.h"

namespace torvane {

// Turns clips into buttons. A registration stores the callbacks in the clip's props, wires the
// pointer reactions through ButtonReactions and enters the clip, with its family's removal
// function, in addButtonList. When an event arrives, the reaction looks the callback up in props
// and runs it, so the callback in use is the one stored last. StartAddButtons has to come before
// the registrations that RemoveAllButtons is meant to undo.
std::optional<std::vector<BasePage_Manger::ListedButton>> BasePage_Manger::addButtonList;
const plat::ColorMatrix BasePage_Manger::greyFilter = plat::ColorMatrix::Grey();

namespace {

// Each family has its own key, so removing one family's reactions leaves another's on the same
// clip. The animated and three-frame families do share the props "clickCallback" and
// "hoverCallback", so the later registration's callbacks serve both.
constexpr const char* kAnimated = "_animatedButton";
constexpr const char* kBarebones = "_barebonesButton";
constexpr const char* kThreeFrame = "_mcButton";
constexpr const char* kNonPropagate = "nonPropagate";

void ClickSound() { Audio::OneShot("sound_click_tap", 0, 0.2); }

// Runs a callback stored on the clip; a copy, since the callback may leave
// the page and so drop the clip that holds it.
void Run(plat::Clip& clip, const std::string& key, plat::Event& e) {
  // A missing entry and an empty callback both do nothing, which lets the reactions call Run for
  // optional callbacks without testing them.
  if (auto* cb = clip.prop<BasePage_Manger::ButtonCallback>(key)) {
    if (*cb) {
      BasePage_Manger::ButtonCallback copy = *cb;
      copy(e);
    }
  }
}

void Animate(plat::Clip& clip, std::string_view label) {
  if (auto anim = clip.find<plat::Clip>("buttonAnimation")) anim->gotoAndPlay(label);
}

// Hand cursor and button mode, as every registration does.
void ButtonLook(plat::Clip& clip) {
  clip.buttonMode = true;
  clip.useHandCursor = true;
}

// Returns true, which ends the registration, only for a null clip. The flag is worked out by the
// caller before the callback is moved into props.
bool Missing(const std::shared_ptr<plat::Clip>& clip, bool hasCallback) {
  if (!clip) {
    Utils::trace("add MCbutton button = null");
    return true;
  }
  // Callers pass a callback, yet cells that only click pass none: they
  // still register.
  if (!hasCallback) Utils::trace("add MCbutton clickCallback = null");
  return false;
}

}  // namespace

void BasePage_Manger::AddAnimatedMCButton(const std::shared_ptr<plat::Clip>& clip, ButtonCallback click,
                                          std::string_view helpText, bool ignored, ButtonCallback hover) {
  if (Missing(clip, static_cast<bool>(click))) return;
  plat::Clip& c = *clip;
  c.props["clickCallback"] = std::move(click);
  c.props["hoverCallback"] = std::move(hover);
  c.props["helpText"] = std::string(helpText);
  // Every registration switches this off again, so code that wants the button raised on roll-over
  // has to set it to true afterwards.
  c.props["reorderWhenOver"] = false;
  if (auto anim = c.find<plat::Clip>("buttonAnimation")) {
    anim->gotoAndStop(1);
  } else {
    LogOnce("pages: button \"" + c.name + "\" has no child \"buttonAnimation\"");
  }
  ButtonLook(c);
  SetNonPropagateMouse(c);
  // The reactions are kept on the clip itself, so they hold a plain pointer; a shared one would
  // make the clip own itself and keep it from being freed.
  plat::Clip* self = &c;
  ButtonReactions::Wire(c, kAnimated,
                        {{plat::EventType::RollOver,
                          [self](plat::Event& e) {
                            if (auto* r = self->prop<bool>("reorderWhenOver"); r && *r)
                              ReorderButtonList(*self);
                            Run(*self, "hoverCallback", e);
                            Animate(*self, "over");
                          }},
                         {plat::EventType::RollOut, [self](plat::Event&) { Animate(*self, "out"); }},
                         {plat::EventType::Click, [self](plat::Event& e) {
                            Animate(*self, "clicked");
                            ClickSound();
                            // Comes last because the callback may leave the page and drop the
                            // clip; nothing after it may use self.
                            Run(*self, "clickCallback", e);
                          }}});
  AddToButtonList(clip, RemoveAnimatedMCButton);
}

void BasePage_Manger::RemoveAnimatedMCButton(plat::Clip& clip) { ButtonReactions::Unwire(clip, kAnimated); }

// Uses prop names of its own, so its callbacks do not collide with those of the other families.
// Unlike the animated form, it lets pointer events travel on to the clip's parents.
void BasePage_Manger::AddBarebonesMCButton(const std::shared_ptr<plat::Clip>& clip, ButtonCallback click,
                                           ButtonCallback over, ButtonCallback out, std::string_view) {
  if (Missing(clip, static_cast<bool>(click))) return;
  plat::Clip& c = *clip;
  c.props["_clickCB"] = std::move(click);
  c.props["_overCB"] = std::move(over);
  c.props["_outCB"] = std::move(out);
  ButtonLook(c);
  plat::Clip* self = &c;
  ButtonReactions::Wire(c, kBarebones,
                        {{plat::EventType::RollOver, [self](plat::Event& e) { Run(*self, "_overCB", e); }},
                         {plat::EventType::RollOut, [self](plat::Event& e) { Run(*self, "_outCB", e); }},
                         {plat::EventType::Click, [self](plat::Event& e) {
                            ClickSound();
                            Run(*self, "_clickCB", e);
                          }}});
  AddToButtonList(clip, RemoveBarebonesMCButton);
}

void BasePage_Manger::RemoveBarebonesMCButton(plat::Clip& clip) { ButtonReactions::Unwire(clip, kBarebones); }

void BasePage_Manger::AddMCButton(const std::shared_ptr<plat::Clip>& clip, ButtonCallback click,
                                  std::string_view helpText, ButtonCallback hover, ButtonCallback out) {
  if (Missing(clip, static_cast<bool>(click))) return;
  plat::Clip& c = *clip;
  c.props["clickCallback"] = std::move(click);
  c.props["hoverCallback"] = std::move(hover);
  c.props["outCallback"] = std::move(out);
  c.props["helpText"] = std::string(helpText);
  c.gotoAndStop(1);
  ButtonLook(c);
  plat::Clip* self = &c;
  ButtonReactions::Wire(c, kThreeFrame,
                        {{plat::EventType::RollOver,
                          [self](plat::Event& e) {
                            Run(*self, "hoverCallback", e);
                            // If the press arrives before the roll-over, frame 3 is already set
                            // and the down look stays; from frame 1 or 2 the clip goes to the over
                            // look.
                            if (self->currentFrame() != 3) self->gotoAndStop(2);
                          }},
                         {plat::EventType::RollOut,
                          [self](plat::Event& e) {
                            Run(*self, "outCallback", e);
                            self->gotoAndStop(1);
                          }},
                         {plat::EventType::PointerDown, [self](plat::Event&) { self->gotoAndStop(3); }},
                         {plat::EventType::PointerUp, [self](plat::Event& e) {
                            ClickSound();
                            // The look is reset before the callback, which may drop the clip. No
                            // earlier PointerDown is checked for, so a release over the clip is
                            // enough to run the callback.
                            self->gotoAndStop(1);
                            Run(*self, "clickCallback", e);
                          }}});
  AddToButtonList(clip, RemoveMCButton);
}

void BasePage_Manger::RemoveMCButton(plat::Clip& clip) { ButtonReactions::Unwire(clip, kThreeFrame); }

// Unlike the clip families, this refuses an empty callback. The listener's id is not kept and
// nothing is listed, so RemoveAllButtons does not reach it, and a second call adds a second
// reaction beside the first.
void BasePage_Manger::AddButton(const std::shared_ptr<plat::DisplayObject>& button, ButtonCallback click) {
  if (!button) {
    Utils::trace("add button button = null");
    return;
  }
  if (!click) {
    Utils::trace("add button clickCallback = null");
    return;
  }
  button->on(plat::EventType::Click, [click](plat::Event& e) {
    ButtonCallback copy = click;
    copy(e);
  });
}

void BasePage_Manger::EnableMCButton(plat::Clip& clip) {
  clip.filter.reset();
  clip.mouseEnabled = true;
}

// The reactions stay wired and the clip stays listed, so EnableMCButton can bring the button back
// without a new registration.
void BasePage_Manger::DisableMCButton(plat::Clip& clip) {
  clip.filter.reset();
  clip.mouseEnabled = false;
}

void BasePage_Manger::StartAddButtons() { addButtonList.emplace(); }

void BasePage_Manger::AddToButtonList(const std::shared_ptr<plat::Clip>& clip, RemoveFn remove) {
  // The list keeps a weak pointer, so being listed does not keep a clip alive after its page is
  // gone.
  if (addButtonList && clip) addButtonList->push_back({clip, remove});
}

void BasePage_Manger::RemoveAllButtons() {
  if (!addButtonList) return;
  // Taken first: a removal may not register again into the list it empties.
  std::vector<ListedButton> list = std::move(*addButtonList);
  // Moving the vector out leaves the optional engaged with a moved-from list; the reset is what
  // closes it.
  addButtonList.reset();
  for (ListedButton& b : list) {
    // Clips already destroyed are skipped, and the lock keeps a living one alive through its
    // removal.
    if (std::shared_ptr<plat::Clip> c = b.clip.lock()) b.remove(*c);
  }
}

void BasePage_Manger::ReorderButtonList(plat::Clip& clip) {
  if (!addButtonList || !clip.parent()) return;
  // The last index is the top: among 5 children the clip moves to index 4.
  clip.parent()->setIndex(&clip, clip.parent()->count() - 1);
}

void BasePage_Manger::StopPropagation(plat::Event& e) { e.stopImmediatePropagation(); }

void BasePage_Manger::SetNonPropagateMouse(plat::Clip& clip) {
  // Tests that the entry exists, not its value, so registering a clip again does not stack further
  // listeners.
  if (clip.prop<bool>(kNonPropagate)) return;
  clip.props[kNonPropagate] = true;
  for (plat::EventType t :
       {plat::EventType::PointerDown, plat::EventType::PointerUp, plat::EventType::PointerMove})
    clip.on(t, [](plat::Event& e) { e.stopPropagation(); });
}

}  // namespace torvane
