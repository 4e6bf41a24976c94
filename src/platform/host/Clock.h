#pragma once
// The millisecond clock: monotonic real time since first use, or, while a
// headless host runs, its virtual tick clock.
#include <cstdint>

namespace plat {

class Clock {
 public:
  static double NowMs();  // milliseconds
  static uint32_t Ms() { return static_cast<uint32_t>(NowMs()); }

  // The headless host sets the virtual reading at each tick; UseRealTime
  // goes back to the real clock.
  static void SetVirtual(double ms);
  static void UseRealTime();
  static bool IsVirtual();

 private:
  static bool virtual_;
  static double virtualMs_;
};

}  // namespace plat
