#include "platform/display/EventSource.h"

#include <algorithm>

namespace plat {

std::vector<EventSource::ListenerPtr> EventSource::frameListeners_[2];
std::vector<EventSource::ListenerPtr> EventSource::frameScratch_;
std::vector<std::vector<EventSource::ListenerPtr>> EventSource::fireSpares_;
ListenerId EventSource::nextId_ = 1;

namespace {

// A display object that a static holder of another file keeps until exit
// may be destroyed after the frame lists above: the guard, made after them
// and so destroyed before them, tells it there is nothing to leave.
bool frameListsGone = false;
struct FrameListsGuard {
  ~FrameListsGuard() { frameListsGone = true; }
} frameListsGuard;

int FrameSlot(EventType t) {
  if (t == EventType::EnterFrame) return 0;
  if (t == EventType::ExitFrame) return 1;
  return -1;
}
}  // namespace

EventSource::~EventSource() { offAll(); }

ListenerId EventSource::on(EventType type, Handler fn) {
  auto l = std::make_shared<Listener>(Listener{nextId_++, type, false, std::move(fn), this});
  listeners_.push_back(l);
  const int slot = FrameSlot(type);
  if (slot >= 0) frameListeners_[slot].push_back(l);
  return l->id;
}

void EventSource::unregisterFrame(const ListenerPtr& l) {
  const int slot = FrameSlot(l->type);
  if (slot < 0 || frameListsGone) return;
  auto& v = frameListeners_[slot];
  v.erase(std::remove(v.begin(), v.end(), l), v.end());
}

void EventSource::off(ListenerId id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if ((*it)->id != id) continue;
    ListenerPtr l = *it;
    l->removed = true;
    listeners_.erase(it);
    unregisterFrame(l);
    return;
  }
}

void EventSource::offAll(EventType type) {
  std::vector<ListenerPtr> keep;
  for (auto& l : listeners_) {
    if (l->type == type) {
      l->removed = true;
      unregisterFrame(l);
    } else {
      keep.push_back(l);
    }
  }
  listeners_.swap(keep);
}

void EventSource::offAll() {
  std::vector<ListenerPtr> all;
  all.swap(listeners_);
  for (auto& l : all) {
    l->removed = true;
    unregisterFrame(l);
  }
}

bool EventSource::has(EventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const ListenerPtr& l) { return l->type == type; });
}

void EventSource::fire(Event& e, DisplayObject* owner) {
  if (!has(e.type)) return;
  // Snapshot: listeners added while this runs wait for the next event.
  std::vector<ListenerPtr> snap;
  if (!fireSpares_.empty()) {
    snap.swap(fireSpares_.back());
    fireSpares_.pop_back();
  }
  for (auto& l : listeners_)
    if (l->type == e.type) snap.push_back(l);
  for (auto& l : snap) {
    if (l->removed) continue;
    e.currentTarget = owner;
    l->fn(e);
    if (e.immediateStopped) break;
  }
  snap.clear();
  fireSpares_.push_back(std::move(snap));
}

void EventSource::DispatchFrame(EventType type) {
  const int slot = FrameSlot(type);
  if (slot < 0) return;
  // The scratch list may be in use by an outer dispatch only if a listener
  // dispatches frames itself; take it over and give it back afterwards.
  std::vector<ListenerPtr> snap;
  snap.swap(frameScratch_);
  snap.assign(frameListeners_[slot].begin(), frameListeners_[slot].end());
  Event e;
  e.type = type;
  for (auto& l : snap) {
    if (l->removed) continue;
    DisplayObject* owner = l->source->eventOwner();
    e = Event{};
    e.type = type;
    e.target = e.currentTarget = owner;
    l->fn(e);
  }
  snap.clear();  // keeps capacity
  if (snap.capacity() >= frameScratch_.capacity()) snap.swap(frameScratch_);
}

size_t EventSource::FrameListenerCount(EventType type) {
  const int slot = FrameSlot(type);
  return slot < 0 ? 0 : frameListeners_[slot].size();
}

}  // namespace plat
