#pragma once
// The application host: owns the frame loop and shows the stage picture.
// The game's main makes one host (window or headless), installs its hooks and
// calls run(). One fixed-rate tick per displayed frame, 30 a second, never
// skipped: a slow tick slows the game down.
//
// Order inside one tick:
//   1. queued input events -> onInput (and activation changes -> onActivation)
//   2. due repeating timers (Timer::DispatchDue)
//   3. onFrame (the game's update and its per-frame callbacks)
//   4. pump hooks, in registration order (sound top-up)
//   5. onRender(stage) (composite into the stage picture)
//   6. present the stage (window: fitted to the window; headless: PNG on request)
// Everything runs on the calling thread; no hook ever runs inside another.
// A tick allocates nothing once the first tick has run.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/StageSize.h"
#include "platform/gfx/Bitmap.h"
#include "platform/host/InputEvent.h"

namespace plat {

class Host {
 public:
  static constexpr int kStageWidth = StageSize::width, kStageHeight = StageSize::height;  // stage pixels
  static constexpr int kTicksPerSecond = 30;
  static constexpr double kTickMs = 1000.0 / kTicksPerSecond;

  Host();
  virtual ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The host made last and still alive, or null.
  static Host* Current();

  // ---- hooks (set before run) ----
  std::function<void(const InputEvent&)> onInput;
  // Application activation: false when the window loses focus or is
  // minimised (or the app goes to the background), true when it comes back.
  // Only changes are reported; the host starts active.
  std::function<void(bool active)> onActivation;
  std::function<void()> onFrame;                // one tick
  std::function<void(Bitmap& stage)> onRender;  // draw the stage picture

  // Per-frame hooks run after onFrame (the sound layer tops up its audio
  // here). Returns an id for removePump; removal inside a pump is safe.
  int addPump(std::function<void()> fn);
  void removePump(int id);

  // ---- keyboard as touch points ----
  // While the named key is held, a touch point is down at stagePos: its
  // TouchBegin comes on press, its TouchEnd on release (key repeat ignored).
  // Key names are SDL's ("Left", "Right", "Up", "Down", "Space", "A").
  // Returns the touch id (1000 + n), one per binding.
  int bindKeyToTouch(std::string_view keyName, Point stagePos);
  // While the named key is held, the pointer is down at stagePos: its
  // PointerDown comes on press, its PointerUp on release, so a press and
  // release make one click there. A key let go by the loss of focus
  // releases off the stage and makes no click. Returns the contact id.
  int bindKeyToClick(std::string_view keyName, Point stagePos);
  // Moves a binding (by the id bindKeyToTouch or bindKeyToClick returned)
  // to another stage point; a key held meanwhile lets go there. An unknown
  // id is ignored.
  void moveKeyBinding(int id, Point stagePos);
  void clearKeyBindings();  // releases held keys first (their TouchEnd or PointerUp is sent)

  // ---- loop ----
  virtual int run() = 0;  // runs ticks until quit(); returns the exit code
  void quit(int exitCode = 0);
  bool quitRequested() const { return quit_; }
  uint64_t ticks() const { return ticks_; }  // ticks completed so far
  bool active() const { return active_; }

  // The stage picture: 800 x 480, opaque, black at start.
  Bitmap& stage() { return stage_; }
  const Bitmap& stage() const { return stage_; }

  // A short name for what the ticks now show (the game names its page),
  // written beside each tick's time in a host's frame log; cut to 31
  // characters, copied.
  void setTickLabel(std::string_view label);
  const char* tickLabel() const { return tickLabel_.data(); }

  // Cursor look; ignored where there is no pointer.
  virtual void showCursor(bool /*visible*/) {}
  virtual void setHandCursor(bool /*hand*/) {}

 protected:
  // One tick, steps 1 to 6 above.
  void runTick();
  virtual void present() = 0;

  // Subclasses feed these while gathering input; delivered at the next tick.
  void queueInput(const InputEvent& e);
  void setActive(bool active);                           // queues a change
  void keyChanged(std::string_view keyName, bool down);  // bound keys -> touches
  void releaseKeys();                                    // every held bound key is released (focus lost)

  int exitCode_ = 0;

 private:
  struct Pump {
    int id;
    std::function<void()> fn;
  };
  struct KeyBinding {
    std::string key;
    int touchId;
    Point pos;
    bool down;
    bool click;  // pointer down and up, not a touch point
  };
  void sendKey(const KeyBinding& k, bool down, bool focusLost);
  struct Queued {
    bool activation;  // true: activation change, else input
    bool active;
    InputEvent input;
  };

  static Host* current_;

  Bitmap stage_;
  std::vector<Pump> pumps_, addedInPumps_;
  std::vector<KeyBinding> keys_;
  std::vector<Queued> queue_, delivering_;
  int nextPumpId_ = 1;
  uint64_t ticks_ = 0;
  bool quit_ = false;
  bool active_ = true;        // as last delivered
  bool queuedActive_ = true;  // as last queued
  bool inPumps_ = false;
  std::array<char, 32> tickLabel_{};
};

}  // namespace plat
