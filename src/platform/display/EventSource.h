#pragma once
// Listeners by event type, run in the order they were added. EnterFrame and
// ExitFrame listeners are broadcasts: DispatchFrame reaches every one of
// them, whether or not its object is on the stage; one added during a frame
// first runs on the next frame. Listeners may remove themselves or others,
// or destroy their object, while events are dispatched.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Event.h"

namespace plat {

using ListenerId = uint64_t;

class EventSource {
 public:
  using Handler = std::function<void(Event&)>;

  EventSource() = default;
  virtual ~EventSource();
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;

  ListenerId on(EventType type, Handler fn);
  void off(ListenerId id);
  void offAll(EventType type);
  void offAll();
  bool has(EventType type) const;

  // Runs this object's listeners of e.type with currentTarget set to owner;
  // stops early after stopImmediatePropagation. Allocates nothing once as
  // many listeners have run before at that depth of nesting.
  void fire(Event& e, DisplayObject* owner);

  // Runs every EnterFrame (or ExitFrame) listener registered before the call.
  // Allocates nothing once the listener count has been reached before.
  static void DispatchFrame(EventType type);
  static size_t FrameListenerCount(EventType type);

 protected:
  // The display object this source belongs to (events' currentTarget).
  virtual DisplayObject* eventOwner() { return nullptr; }

 private:
  struct Listener {
    ListenerId id;
    EventType type;
    bool removed = false;
    Handler fn;
    EventSource* source;
  };
  using ListenerPtr = std::shared_ptr<Listener>;

  void unregisterFrame(const ListenerPtr& l);

  std::vector<ListenerPtr> listeners_;

  static std::vector<ListenerPtr> frameListeners_[2];  // EnterFrame, ExitFrame
  static std::vector<ListenerPtr> frameScratch_;
  // Spare snapshot lists of fire, one per level of handlers that fire
  // events themselves, so a fire allocates nothing once they have grown.
  static std::vector<std::vector<ListenerPtr>> fireSpares_;
  static ListenerId nextId_;
};

}  // namespace plat
