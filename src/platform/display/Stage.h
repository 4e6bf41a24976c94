#pragma once
// The stage: the root container the host shows (800 x 480 stage pixels),
// the frame cycle and the input dispatch. Connect() hands a host's hooks to
// it; one tick then runs, in order: input events, every playing clip on the
// stage advancing one frame (with its frame scripts), the EnterFrame
// listeners, the ExitFrame listeners; the host then composites the root.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/StageSize.h"
#include "platform/display/Clip.h"
#include "platform/display/EventDispatch.h"
#include "platform/gfx/Bitmap.h"
#include "platform/host/InputEvent.h"

namespace plat {

class Host;

class Stage {
 public:
  static constexpr int kWidth = StageSize::width, kHeight = StageSize::height;

  // The root container (made on first use: an empty clip).
  static const std::shared_ptr<Clip>& Root();
  static const DisplayObject* RootPtr() { return root_.get(); }
  // Replaces the root (the document class); its subtree gets AddedToStage.
  static void SetRoot(std::shared_ptr<Clip> root);

  // Installs the stage on the host: its input, tick and render hooks.
  // beforeFrame, when given, runs at the start of each tick's frame work.
  static void Connect(Host& host, std::function<void()> beforeFrame = {});

  static void HandleInput(const InputEvent& e);
  // One displayed frame: timelines, then EnterFrame, then ExitFrame.
  static void AdvanceFrame();
  // Clears target to black and draws the root (with its own transform).
  static void Render(Bitmap& target);
  // Frames advanced so far.
  static uint64_t FrameCount() { return frames_; }

  static void SetTouchPointMode(bool on) { dispatch_.touchPointMode = on; }
  static bool TouchPointMode() { return dispatch_.touchPointMode; }
  static EventDispatch& Dispatch() { return dispatch_; }

 private:
  static void AdvanceTree(DisplayObject& obj);

  static std::shared_ptr<Clip> root_;
  static EventDispatch dispatch_;
  static uint64_t frames_;
};

}  // namespace plat
