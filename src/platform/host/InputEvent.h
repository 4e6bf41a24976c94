#pragma once
// Raw input as the hosts deliver it, in stage pixels (800 x 480, y down),
// before any hit testing. Each physical contact reports once: the hosts drop
// the mouse events SDL makes up from touches and the touches it makes up from
// the mouse.
#include <cstdint>

namespace plat {

enum class InputKind : uint8_t {
  TouchBegin,   // a touch point went down (finger, mouse button, bound key)
  TouchMove,    // a touch point that is down moved
  TouchEnd,     // a touch point was released, at its release position
  PointerDown,  // primary button (or primary finger) pressed
  PointerMove,  // pointer moved, button up or down
  PointerUp,    // primary button (or primary finger) released
};

struct InputEvent {
  InputKind kind = InputKind::PointerMove;
  // Touch point id: 0 is the mouse, 1.. are fingers (lowest free id), keys
  // bound to touch points use the id the binding returned. Pointer events
  // carry the id of the contact that drives the pointer.
  int id = 0;
  double x = 0, y = 0;  // stage pixels
  // True for the touch point that also drives the pointer (the mouse, or the
  // first finger down while no other finger was down).
  bool primary = false;
};

inline bool IsTouch(InputKind k) {
  return k == InputKind::TouchBegin || k == InputKind::TouchMove || k == InputKind::TouchEnd;
}

}  // namespace plat
