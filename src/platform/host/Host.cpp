/*
 * Keeps what the hosts share: the event queue, key bindings, pumps and the stage picture. Input,
 * key and activation changes go into one queue, which keeps their order, and runTick hands them to
 * the hooks before timers, frame, pumps and drawing. Pumps may be added or removed while they run,
 * so the list itself is only changed after the loop. quit just sets a flag that the subclass's
 * loop checks, so a tick under way still finishes.
 */
#include "platform/host/Host.h"

#include <algorithm>
#include <cctype>

#include "platform/host/Timer.h"

namespace plat {
Host* Host::current_ = nullptr;

namespace {

bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

Host::Host() : stage_(kStageWidth, kStageHeight, false, 0xFF000000u) {
  pumps_.reserve(8);
  keys_.reserve(8);
  queue_.reserve(256);
  delivering_.reserve(256);
  current_ = this;
}

Host::~Host() {
  // An older host destroyed after a newer one was made must leave the newer one's pointer alone.
  if (current_ == this) current_ = nullptr;
}

Host* Host::Current() { return current_; }

// A pump added by a running pump waits in a second list, since growing pumps_ could move the
// function being called. It first runs in the next tick.
int Host::addPump(std::function<void()> fn) {
  (inPumps_ ? addedInPumps_ : pumps_).push_back({nextPumpId_, std::move(fn)});
  return nextPumpId_++;
}

// Id 0 marks a removed pump; real ids start at 1.
void Host::removePump(int id) {
  for (auto& p : addedInPumps_)
    if (p.id == id) p.id = 0;
  for (auto& p : pumps_)
    if (p.id == id) {
      p.fn = nullptr;  // erased after the pumps run, so a pump can remove itself
      p.id = 0;
    }
  if (!inPumps_) std::erase_if(pumps_, [](const Pump& p) { return p.id == 0; });
}

int Host::bindKeyToTouch(std::string_view keyName, Point stagePos) {
  // Ids count up from 1000 with the number of bindings, so the third is 1002, and start at 1000
  // again after clearKeyBindings.
  const int id = 1000 + static_cast<int>(keys_.size());
  keys_.push_back({std::string(keyName), id, stagePos, false, false});
  return id;
}

int Host::bindKeyToClick(std::string_view keyName, Point stagePos) {
  const int id = 1000 + static_cast<int>(keys_.size());
  keys_.push_back({std::string(keyName), id, stagePos, false, true});
  return id;
}

void Host::moveKeyBinding(int id, Point stagePos) {
  for (auto& k : keys_)
    if (k.touchId == id) k.pos = stagePos;
}

void Host::clearKeyBindings() {
  releaseKeys();
  keys_.clear();
}

void Host::setTickLabel(std::string_view label) {
  const size_t n = std::min(label.size(), tickLabel_.size() - 1);
  std::copy_n(label.data(), n, tickLabel_.data());
  tickLabel_[n] = '\0';
}

void Host::quit(int exitCode) {
  quit_ = true;
  exitCode_ = exitCode;
}

void Host::queueInput(const InputEvent& e) { queue_.push_back({false, false, e}); }

void Host::setActive(bool active) {
  // Compares with the last queued state, not the delivered one, so losing and regaining focus
  // between two ticks still reports both changes.
  if (active == queuedActive_) return;
  queuedActive_ = active;
  queue_.push_back({true, active, {}});
}

void Host::keyChanged(std::string_view keyName, bool down) {
  for (auto& k : keys_) {
    if (!SameKey(k.key, keyName) || k.down == down) continue;
    k.down = down;
    sendKey(k, down, false);
  }
}

void Host::sendKey(const KeyBinding& k, bool down, bool focusLost) {
  if (!k.click) {
    queueInput({down ? InputKind::TouchBegin : InputKind::TouchEnd, k.touchId, k.pos.x, k.pos.y, false});
    return;
  }
  // Off the stage nothing is under the pointer, so the lost key clicks nothing.
  const Point at = focusLost ? Point{-1, -1} : k.pos;
  queueInput({down ? InputKind::PointerDown : InputKind::PointerUp, k.touchId, at.x, at.y, true});
}

void Host::releaseKeys() {
  for (auto& k : keys_)
    if (k.down) {
      k.down = false;
      sendKey(k, false, true);
    }
}

void Host::runTick() {
  // Events queued by handlers during delivery wait for the next tick.
  std::swap(queue_, delivering_);
  for (const Queued& q : delivering_) {
    if (q.activation) {
      if (q.active == active_) continue;
      active_ = q.active;
      if (onActivation) onActivation(active_);
    } else if (onInput) {
      onInput(q.input);
    }
  }
  delivering_.clear();

  Timer::DispatchDue();
  if (onFrame) onFrame();

  inPumps_ = true;
  for (size_t i = 0, n = pumps_.size(); i < n; ++i)
    if (pumps_[i].fn) pumps_[i].fn();
  inPumps_ = false;
  std::erase_if(pumps_, [](const Pump& p) { return p.id == 0; });
  for (auto& p : addedInPumps_)
    if (p.id) pumps_.push_back(std::move(p));
  addedInPumps_.clear();

  if (onRender) onRender(stage_);
  present();
  // Counted after present, so the hooks of the first tick read ticks() as 0.
  ++ticks_;
}

}  // namespace plat
