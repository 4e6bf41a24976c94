/*
 * Gives the whole program one millisecond reading, either steady time or a stored value that
 * stands still until SetVirtual is called again.
 */
#include "platform/host/Clock.h"

#include <chrono>

namespace plat {

bool Clock::virtual_ = false;
double Clock::virtualMs_ = 0;

double Clock::NowMs() {
  if (virtual_) return virtualMs_;
  using namespace std::chrono;
  // Set once, so a spell of virtual time does not restart it.
  static const steady_clock::time_point start = steady_clock::now();
  return duration<double, std::milli>(steady_clock::now() - start).count();
}

void Clock::SetVirtual(double ms) {
  virtual_ = true;
  virtualMs_ = ms;
}

void Clock::UseRealTime() { virtual_ = false; }

bool Clock::IsVirtual() { return virtual_; }

}  // namespace plat
