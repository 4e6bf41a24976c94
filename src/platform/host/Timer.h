#pragma once
// A repeating timer delivered on the game thread: the host calls DispatchDue
// once a tick, which fires every running timer whose time has come (at most
// once per timer per tick, so a late timer catches up over the next ticks
// without drifting). Times come from Clock.
#include <cstdint>
#include <functional>
#include <vector>

namespace plat {

class Timer {
 public:
  // repeatCount 0 repeats forever.
  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  std::function<void(Timer&)> onTimer;     // each firing
  std::function<void(Timer&)> onComplete;  // after the last repetition

  void start();  // starts (or resumes) counting from now; no effect while running
  void stop();   // keeps the count
  void reset();  // stops and zeroes the count
  bool running() const { return running_; }
  int currentCount() const { return count_; }
  double delayMs() const { return delayMs_; }
  int repeatCount() const { return repeatCount_; }

  // Fires due timers in the order they were started. Safe against timers
  // started, stopped or destroyed from inside a handler.
  static void DispatchDue();

 private:
  double delayMs_;
  int repeatCount_;
  int count_ = 0;
  bool running_ = false;
  double dueMs_ = 0;

  static std::vector<Timer*> active_;  // running timers in start order (null: stopped)
  static Timer* firing_;               // the timer whose handler runs, null once destroyed
};

}  // namespace plat
