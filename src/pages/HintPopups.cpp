/*
 * Holds the gameplay hints and passes copies of them through a display queue. ShowNext clones the
 * first unshown hint with a timer, and UpdateDisplayQueue gives the queue's head a clip and drops
 * it once that timer is 0. The button handlers only zero timers, which leaves the removal to the
 * next update. InitOnce has to run first, since the list is empty and inactive before it.
 */
#include "pages/HintPopups.h"

#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"

namespace torvane {

std::vector<HintPopup> HintPopups::list;
std::vector<HintPopup> HintPopups::displayQueue;
bool HintPopups::active = false;

namespace {

const char* const kTexts[] = {
    "1. Hold the boost button when the meter is full\nto shoot past the cars ahead.",
    "2. Tuck in behind a car to draft:\nthe meter fills faster in its slipstream.",
    "3. Brake before the red arrows,\nnot in the middle of the bend.",
    "4. Off the road the grass slows you down.\nKeep two wheels on the tarmac.",
    "5. Cash buys upgrades in the garage.\nTyres and grip first,\nthen the engine,\nthen the turbo.",
};

}  // namespace

void HintPopups::InitOnce() {
  displayQueue.clear();
  list.clear();
  for (const char* text : kTexts) list.emplace_back(text);
  active = true;
}

// A hint that never reached the screen has no clip and is left alone. The clip is released last
// because the unwiring and the removal from the parent both need it.
void HintPopups::TakeOff(HintPopup& hint, plat::Container* parent) {
  if (!hint.clip) return;
  if (auto more = hint.clip->find<plat::Clip>("inner.buttonNoMore"))
    BasePage_Manger::RemoveAnimatedMCButton(*more);
  if (auto ok = hint.clip->find<plat::Clip>("inner.buttonOK")) BasePage_Manger::RemoveAnimatedMCButton(*ok);
  if (parent) parent->remove(hint.clip.get());
  hint.clip.reset();
}

void HintPopups::ExitForLevel(plat::Container* parent) {
  for (HintPopup& hint : displayQueue) TakeOff(hint, parent);
}

void HintPopups::ShowNext() {
  if (!active) return;
  HintPopup* next = GetNextNotShown();
  if (!next) return;
  // The queue gets its own copy, so the list entry carries just the shown flag and never a clip or
  // timer.
  HintPopup copy = next->Clone();
  copy.timer = kShowTicks;
  displayQueue.push_back(std::move(copy));
  next->shown = true;
}

bool HintPopups::UpdateDisplayQueue(plat::Container& parent) {
  if (displayQueue.empty()) return false;
  HintPopup& head = displayQueue.front();
  if (!head.clip) {
    head.clip = plat::Library::MakeClip(kClip);
    if (!head.clip) head.clip = std::make_shared<plat::Clip>();
    if (auto text = head.clip->find<plat::TextField>("inner.hint_text")) text->setText(head.text);
    if (auto ok = head.clip->find<plat::Clip>("inner.buttonOK")) {
      BasePage_Manger::AddAnimatedMCButton(ok, [](plat::Event& e) { buttonOKPressed(e); });
    }
    parent.add(head.clip);
    head.clip->gotoAndPlay("on");
    head.active = true;
  }
  // Erasing the head ends the use of its reference, and the next hint waits for the next call. The
  // result is true even when this empties the queue.
  if (head.timer <= 0) {
    TakeOff(head, &parent);
    displayQueue.erase(displayQueue.begin());
  }
  return true;
}

void HintPopups::buttonOKPressed(plat::Event& e) {
  if (e.currentTarget) e.currentTarget->visible = false;
  // Waiting hints are ended too: each later update builds one and takes it off in the same call.
  for (HintPopup& hint : displayQueue) hint.timer = 0;
}

void HintPopups::buttonNoMorePressed() {
  for (HintPopup& hint : displayQueue) hint.timer = 0;
}

HintPopup* HintPopups::GetNextNotShown() {
  for (HintPopup& hint : list) {
    if (!hint.shown) return &hint;
  }
  return nullptr;
}

plat::StoreValue HintPopups::ToSharedObject() {
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("active", active);
  plat::StoreValue shown = plat::StoreValue::MakeArray();
  for (const HintPopup& hint : list) shown.Push(hint.shown);
  o.Set("shown", std::move(shown));
  return o;
}

void HintPopups::FromSharedObject(const plat::StoreValue* o) {
  if (!o) return;
  if (const plat::StoreValue* a = o->Get("active")) active = a->AsBool(active);
  if (const plat::StoreValue* s = o->Get("shown"); s && s->AsArray()) {
    const auto& flags = *s->AsArray();
    // Flags match hints by position and the shorter side sets the limit: three saved flags set the
    // first three hints and leave the other two as they are.
    for (size_t i = 0; i < list.size() && i < flags.size(); ++i)
      list[i].shown = flags[i].AsBool(list[i].shown);
  }
}

}  // namespace torvane
