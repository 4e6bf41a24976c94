#pragma once
// Turns SDL input events into InputEvents in stage pixels, the stage shown
// where StageViewport fits it into the window. Owns the mapping from
// physical contacts to touch ids and the pointer: the mouse is the pointer
// and touch point 0 (while its left button is down), each finger gets the
// lowest free id from 1, and the first finger down while no other is down
// also drives the pointer. A press (mouse button or finger) that begins on
// a bar beside the stage is not reported, nor is anything of it after, so
// it touches nothing; the pointer moving over a bar lies off the stage.
// The mouse events SDL synthesises from touches and the touches it
// synthesises from the mouse are dropped, so nothing arrives twice.
#include <cstdint>
#include <functional>

#include "platform/base/StageSize.h"
#include "platform/host/InputEvent.h"
#include "platform/host/StageViewport.h"

union SDL_Event;

namespace plat {

class InputMapper {
 public:
  using Sink = std::function<void(const InputEvent&)>;

  // Window size in window coordinates (as SDL reports mouse positions).
  void setWindowSize(int w, int h);
  // Stage size the events are scaled to.
  void setStageSize(int w, int h);

  // Feeds one SDL event; emits 0..2 events (touch first, then pointer).
  // Returns true when the event was an input event it handled or dropped.
  bool feed(const SDL_Event& e, const Sink& out);
  // Ends every contact that is down (window lost focus) at its last
  // position, emitting the ends, so nothing stays held.
  void releaseAll(const Sink& out);

 private:
  static constexpr int kMaxFingers = 16;
  struct Finger {
    int64_t sdlId = 0;
    bool used = false;
    double x = 0, y = 0;  // last position, stage pixels
  };
  int slotOf(int64_t sdlId) const;

  Finger fingers_[kMaxFingers];
  int windowW_ = StageSize::width, windowH_ = StageSize::height;
  int stageW_ = StageSize::width, stageH_ = StageSize::height;
  StageViewport viewport_ = StageViewport::Fit(windowW_, windowH_);
  bool mouseDown_ = false;
  int primaryFinger_ = -1;  // slot driving the pointer, or -1
  double mouseX_ = 0, mouseY_ = 0;
};

}  // namespace plat
