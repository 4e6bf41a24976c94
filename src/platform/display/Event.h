#pragma once
// Events of the display tree. Pointer and touch events travel from their
// target up through its ancestors (bubbling); RollOver, RollOut and the
// frame and stage notifications go to one object only.
#include <cstdint>

namespace plat {

class DisplayObject;

enum class EventType : uint8_t {
  EnterFrame,  // once a frame, to every listener, on the stage or not
  ExitFrame,   // after every EnterFrame listener of the same frame
  AddedToStage,
  RemovedFromStage,
  Click,  // pointer down and up on the same object
  RollOver,
  RollOut,
  PointerDown,
  PointerUp,
  PointerMove,
  TouchBegin,
  TouchMove,
  TouchEnd,
};

// True for the types that bubble.
constexpr bool Bubbles(EventType t) {
  return t == EventType::Click || t == EventType::PointerDown || t == EventType::PointerUp ||
         t == EventType::PointerMove || t == EventType::TouchBegin || t == EventType::TouchMove ||
         t == EventType::TouchEnd;
}

struct Event {
  EventType type = EventType::EnterFrame;
  DisplayObject* target = nullptr;         // where the event started
  DisplayObject* currentTarget = nullptr;  // whose listener is running
  double stageX = 0, stageY = 0;           // stage pixels
  double localX = 0, localY = 0;           // in currentTarget's coordinates
  int touchId = 0;                         // touch point (0 is the mouse)
  bool primary = true;                     // the touch point that drives the pointer

  // No ancestor after the current object gets the event.
  void stopPropagation() { propagationStopped = true; }
  // No further listener at all, not even on the current object.
  void stopImmediatePropagation() { propagationStopped = immediateStopped = true; }

  bool propagationStopped = false;
  bool immediateStopped = false;
};

}  // namespace plat
