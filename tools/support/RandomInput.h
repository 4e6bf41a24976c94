#pragma once
// Random input of tools and benchmarks (never the game), fed to a headless
// host in bursts: touches begun and ended at random points and on whatever
// reacts to them on the stage (the current page's buttons, the HUD's, the
// pause overlay's), up to three fingers at once, touches that slide off
// their buttons, pointer moves and clicks, the game's desktop keys, and the
// app deactivated and activated again. Between two bursts nothing is down:
// every finger, the mouse and every key is released by the burst's last
// tick. Seeded, so the same seed gives the same input for the same game.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace plat {
class DisplayObject;
class HeadlessHost;
}  // namespace plat

namespace torvane {

class RandomInput {
 public:
  RandomInput(plat::HeadlessHost& host, uint64_t seed);

  // Touch the HUD's driving buttons and press the arrow and space keys;
  // false while the autopilot drives (pointer, pause and activation stay).
  bool driving = true;

  // Feeds the input of the tick about to run; call once before each tick.
  void BeforeTick();
  // True on the first tick after a burst, when the tick just run delivered
  // the burst's last release: nothing is down.
  bool BurstJustEnded() const { return justEnded_; }
  // Ends the current burst at once: everything down is released for the
  // next tick, and the next burst begins after a pause.
  void EndBurst();
  // Bursts begun so far.
  uint64_t Bursts() const { return bursts_; }
  // Whether the last BeforeTick fed anything.
  bool FedThisTick() const { return fed_; }

 private:
  struct Action {
    int64_t at;  // tick of the burst
    enum Kind : uint8_t {
      FingerDown,
      FingerMove,
      FingerUp,
      MouseDown,
      MouseMove,
      MouseUp,
      KeyDown,
      KeyUp,
      Deactivate,
      Activate,
      FocusLost
    } kind;
    int finger = 0;  // 1..3
    plat::Point p;
    const char* key = nullptr;
  };

  void PlanBurst();
  // A point on something that reacts to touches or clicks (most of the
  // time), or anywhere on the stage.
  plat::Point PickPoint();
  plat::Point AnyPoint();
  void CollectTargets(const plat::DisplayObject& obj);
  void Do(const Action& a);
  void ReleaseEverything();
  int64_t Between(int64_t lo, int64_t hi);  // both ends included
  bool Chance(double p);

  plat::HeadlessHost& host_;
  std::mt19937_64 rng_;
  std::vector<Action> plan_;  // the current burst, in tick order
  size_t next_ = 0;
  int64_t tick_ = 0;       // ticks into the current burst
  int64_t length_ = 0;     // its last tick
  int64_t pauseLeft_ = 0;  // quiet ticks before the next burst
  bool inBurst_ = false, justEnded_ = false, fed_ = false;
  uint64_t bursts_ = 0;
  // What is down now.
  bool fingerDown_[4] = {};
  plat::Point fingerAt_[4];
  int primaryFinger_ = 0;  // 0: none
  bool mouseDown_ = false, active_ = true;
  plat::Point mouseAt_;
  std::vector<std::string> keysDown_;
  std::vector<plat::Rect> targets_;  // scratch of PickPoint
};

}  // namespace torvane
