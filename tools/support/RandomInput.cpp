/*
 * Plans a burst of input as a list of timed actions, then plays it into the host tick by tick.
 * BeforeTick drives it all: it counts down the pause, has PlanBurst fill and sort plan_, passes
 * the due actions to Do and closes the burst with EndBurst. Do keeps a record of what is down and
 * drops actions that no longer fit it, and ReleaseEverything relies on that record to let go of
 * the rest. Every random choice draws from the one generator, so adding, removing or reordering a
 * draw changes all input that follows for a given seed.
 */
#include "support/RandomInput.h"

#include <algorithm>

#include "platform/display/Container.h"
#include "platform/display/DisplayObject.h"
#include "platform/host/HeadlessHost.h"
#include "race/Game.h"
#include "race/Main.h"

namespace torvane {

namespace {

constexpr int64_t kLongestBurst = 90;  // ticks (half the bursts are at most a tenth of it)
constexpr int64_t kLongestPause = 10;  // quiet ticks between bursts
constexpr double kOnTarget = 0.7;      // share of points on something that reacts
constexpr double kEndsOff = 0.3;       // share of touches that end away from where they began

constexpr const char* kDrivingKeys[] = {"Left", "Right", "Up", "Down", "Space"};
constexpr const char* kPauseKeys[] = {"Escape", "P"};

using plat::EventType;
constexpr EventType kReacting[] = {EventType::Click, EventType::PointerDown, EventType::PointerUp,
                                   EventType::TouchBegin, EventType::TouchEnd};

}  // namespace

RandomInput::RandomInput(plat::HeadlessHost& host, uint64_t seed) : host_(host), rng_(seed) {}

int64_t RandomInput::Between(int64_t lo, int64_t hi) {
  return std::uniform_int_distribution<int64_t>(lo, hi)(rng_);
}

bool RandomInput::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

plat::Point RandomInput::AnyPoint() {
  return {std::uniform_real_distribution<double>(0, plat::Host::kStageWidth - 1)(rng_),
          std::uniform_real_distribution<double>(0, plat::Host::kStageHeight - 1)(rng_)};
}

// Walks the display tree and collects the on-stage rectangle of each object that listens for one
// of kReacting. An invisible object ends the walk for its whole subtree. A listening container and
// its listening child are both collected, so a point may be picked through either.
void RandomInput::CollectTargets(const plat::DisplayObject& obj) {
  if (!obj.visible) return;
  bool reacts = false;
  for (EventType t : kReacting) reacts = reacts || obj.has(t);
  if (reacts) {
    const plat::Rect r = obj.bounds(nullptr).intersected(
        {0, 0, double(plat::Host::kStageWidth), double(plat::Host::kStageHeight)});
    if (!r.empty()) targets_.push_back(r);
  }
  if (const plat::Container* c = obj.asContainer()) {
    for (const plat::ObjPtr& child : c->children()) CollectTargets(*child);
  }
}

// The stage is searched when the burst is planned, not when the touch happens, so a button that
// moves or goes away in between may be missed.
plat::Point RandomInput::PickPoint() {
  if (!Chance(kOnTarget) || !Game::main) return AnyPoint();
  targets_.clear();
  CollectTargets(*Game::main);
  if (targets_.empty()) return AnyPoint();
  // Each target is equally likely whatever its size. The list is not empty here, which Between
  // needs, as its upper end must not lie below its lower one.
  const plat::Rect& r = targets_[static_cast<size_t>(Between(0, static_cast<int64_t>(targets_.size()) - 1))];
  return {r.x + std::uniform_real_distribution<double>(0, r.w)(rng_),
          r.y + std::uniform_real_distribution<double>(0, r.h)(rng_)};
}

// Draws the burst's length and fills plan_ with down and up pairs and loose pointer moves. The
// driving flag is read only here, so a change to it first shows in the next burst. With it false,
// a burst holds just pointer moves and losses of activation or focus.
void RandomInput::PlanBurst() {
  plan_.clear();
  next_ = 0;
  tick_ = 0;
  // One half of the draws gives 1 to 9 ticks, the other 1 to 90.
  length_ = Between(1, Chance(0.5) ? kLongestBurst / 10 : kLongestBurst);
  auto span = [&](Action::Kind down, Action::Kind up, int finger, plat::Point from, const char* key) {
    // The release comes at least one tick after the press and no later than length_: a burst of
    // length 1 presses at tick 0 and releases at tick 1.
    const int64_t begin = Between(0, length_ - 1), end = Between(begin + 1, length_);
    plan_.push_back({begin, down, finger, from, key});
    plat::Point at = from;
    if (down == Action::FingerDown || down == Action::MouseDown) {
      const int moves = Chance(0.3) ? static_cast<int>(Between(1, 3)) : 0;
      // Moves fall strictly between press and release. With end = begin + 1 there is no tick for
      // them, and Between would get an empty range.
      for (int m = 0; m < moves && end - begin > 1; ++m) {
        at = Chance(0.5) ? AnyPoint() : plat::Point{at.x + Between(-40, 40), at.y + Between(-40, 40)};
        plan_.push_back({Between(begin + 1, end - 1),
                         down == Action::FingerDown ? Action::FingerMove : Action::MouseMove, finger, at,
                         nullptr});
      }
      if (Chance(kEndsOff)) at = AnyPoint();
    }
    plan_.push_back({end, up, finger, at, key});
  };
  if (driving) {
    const int fingers = static_cast<int>(Between(0, 3));
    for (int f = 1; f <= fingers; ++f) span(Action::FingerDown, Action::FingerUp, f, PickPoint(), nullptr);
    if (Chance(0.7)) span(Action::MouseDown, Action::MouseUp, 0, PickPoint(), nullptr);
    if (Chance(0.3)) {
      const char* key = kDrivingKeys[Between(0, std::size(kDrivingKeys) - 1)];
      span(Action::KeyDown, Action::KeyUp, 0, {}, key);
    }
    if (Chance(0.05)) span(Action::KeyDown, Action::KeyUp, 0, {}, kPauseKeys[Between(0, 1)]);
  }
  for (int m = static_cast<int>(Between(0, 3)); m > 0; --m)
    plan_.push_back({Between(0, length_), Action::MouseMove, 0, AnyPoint(), nullptr});
  if (Chance(0.04)) span(Action::Deactivate, Action::Activate, 0, {}, nullptr);
  if (Chance(0.02)) span(Action::FocusLost, Action::Activate, 0, {}, nullptr);
  // Actions of the same tick keep the order they were planned in, so a seed's input does not
  // depend on how the sort treats ties.
  std::stable_sort(plan_.begin(), plan_.end(), [](const Action& a, const Action& b) { return a.at < b.at; });
}

void RandomInput::Do(const Action& a) {
  using K = plat::InputKind;
  fed_ = true;
  switch (a.kind) {
    case Action::FingerDown: {
      if (fingerDown_[a.finger]) return;
      // Fingers take the lowest free id, as the window host gives them.
      bool anyDown = false;
      for (int f = 1; f <= 3; ++f) anyDown = anyDown || fingerDown_[f];
      // Set only after the loop has looked at all fingers; otherwise this finger would count as
      // already down and none could become primary.
      fingerDown_[a.finger] = true;
      fingerAt_[a.finger] = a.p;
      // Only a contact that begins with nothing else down is primary, and it alone also sends
      // pointer events. If finger 2 lands first and finger 1 later, finger 1 stays a plain touch
      // even after finger 2 lifts.
      const bool primary = !anyDown && !mouseDown_;
      if (primary) primaryFinger_ = a.finger;
      host_.inject({K::TouchBegin, a.finger, a.p.x, a.p.y, primary});
      if (primary) host_.inject({K::PointerDown, a.finger, a.p.x, a.p.y, true});
      return;
    }
    case Action::FingerMove:
    case Action::FingerUp: {
      // A focus loss earlier in the burst has already cleared the finger, so its planned moves and
      // release are dropped here. The mouse and key releases below have the same guard.
      if (!fingerDown_[a.finger]) return;
      const bool primary = primaryFinger_ == a.finger;
      fingerAt_[a.finger] = a.p;
      if (a.kind == Action::FingerMove) {
        host_.inject({K::TouchMove, a.finger, a.p.x, a.p.y, primary});
        if (primary) host_.inject({K::PointerMove, a.finger, a.p.x, a.p.y, true});
        return;
      }
      fingerDown_[a.finger] = false;
      host_.inject({K::TouchEnd, a.finger, a.p.x, a.p.y, primary});
      if (primary) {
        primaryFinger_ = 0;
        host_.inject({K::PointerUp, a.finger, a.p.x, a.p.y, true});
      }
      return;
    }
    case Action::MouseDown:
      if (mouseDown_) return;
      mouseDown_ = true;
      mouseAt_ = a.p;
      // The mouse moves to the point before it presses there. It uses id 0, which no finger has.
      host_.inject({K::PointerMove, 0, a.p.x, a.p.y, true});
      host_.inject({K::TouchBegin, 0, a.p.x, a.p.y, true});
      host_.inject({K::PointerDown, 0, a.p.x, a.p.y, true});
      return;
    case Action::MouseMove:
      mouseAt_ = a.p;
      if (mouseDown_) host_.inject({K::TouchMove, 0, a.p.x, a.p.y, true});
      host_.inject({K::PointerMove, 0, a.p.x, a.p.y, true});
      return;
    case Action::MouseUp:
      if (!mouseDown_) return;
      mouseDown_ = false;
      mouseAt_ = a.p;
      host_.inject({K::PointerMove, 0, a.p.x, a.p.y, true});
      host_.inject({K::TouchEnd, 0, a.p.x, a.p.y, true});
      host_.inject({K::PointerUp, 0, a.p.x, a.p.y, true});
      return;
    case Action::KeyDown:
      if (std::find(keysDown_.begin(), keysDown_.end(), a.key) != keysDown_.end()) return;
      keysDown_.emplace_back(a.key);
      host_.injectKey(a.key, true);
      return;
    case Action::KeyUp: {
      auto it = std::find(keysDown_.begin(), keysDown_.end(), a.key);
      if (it == keysDown_.end()) return;
      keysDown_.erase(it);
      host_.injectKey(a.key, false);
      return;
    }
    case Action::Deactivate:
      active_ = false;
      host_.injectActivation(false);
      return;
    case Action::Activate:
      // A burst can plan both a deactivation and a focus loss, each with its own activation; once
      // the first has made the app active again, the second does nothing.
      if (active_) return;
      active_ = true;
      host_.injectActivation(true);
      return;
    case Action::FocusLost:
      // The host ends every touch point and key that is down.
      for (bool& f : fingerDown_) f = false;
      primaryFinger_ = 0;
      mouseDown_ = false;
      keysDown_.clear();
      active_ = false;
      host_.injectFocusLost();
      return;
  }
}

void RandomInput::ReleaseEverything() {
  for (int f = 1; f <= 3; ++f)
    if (fingerDown_[f]) Do({0, Action::FingerUp, f, fingerAt_[f], nullptr});
  if (mouseDown_) Do({0, Action::MouseUp, 0, mouseAt_, nullptr});
  // Keys bypass Do because its KeyUp erases the stored string before it uses a.key, which would
  // then point at freed text.
  while (!keysDown_.empty()) {
    host_.injectKey(keysDown_.back(), false);
    keysDown_.pop_back();
  }
  if (!active_) Do({0, Action::Activate, 0, {}, nullptr});
}

// May also be called from outside in mid-burst. It does not set justEnded_, so BurstJustEnded
// reports only bursts that ran their full length.
void RandomInput::EndBurst() {
  ReleaseEverything();
  plan_.clear();
  next_ = 0;
  inBurst_ = false;
  pauseLeft_ = Between(0, kLongestPause);
}

void RandomInput::BeforeTick() {
  justEnded_ = false;
  fed_ = false;
  if (!inBurst_) {
    if (pauseLeft_ > 0) {
      --pauseLeft_;
      return;
    }
    PlanBurst();
    inBurst_ = true;
    ++bursts_;
  }
  while (next_ < plan_.size() && plan_[next_].at <= tick_) Do(plan_[next_++]);
  // Actions planned for tick length_ have just been played, so a burst takes length_ + 1 calls.
  // The increment below is harmless after an end, as PlanBurst starts again at 0.
  if (tick_ >= length_) {
    EndBurst();
    justEnded_ = true;
  }
  ++tick_;
}

}  // namespace torvane
