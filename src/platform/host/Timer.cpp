#include "platform/host/Timer.h"

#include <algorithm>

#include "platform/host/Clock.h"

namespace plat {

std::vector<Timer*> Timer::active_;
Timer* Timer::firing_ = nullptr;

Timer::Timer(double delayMs, int repeatCount)
    : delayMs_(delayMs > 0 ? delayMs : 0), repeatCount_(repeatCount > 0 ? repeatCount : 0) {}

Timer::~Timer() {
  stop();
  if (firing_ == this) firing_ = nullptr;
}

void Timer::start() {
  if (running_) return;
  if (repeatCount_ > 0 && count_ >= repeatCount_) return;  // finished; reset() first
  running_ = true;
  dueMs_ = Clock::NowMs() + delayMs_;
  active_.push_back(this);
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  // Cleared, not erased: DispatchDue may be walking the list.
  std::replace(active_.begin(), active_.end(), this, static_cast<Timer*>(nullptr));
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::DispatchDue() {
  const double now = Clock::NowMs();
  // Timers started by a handler join the list past n and wait for the next tick.
  for (size_t i = 0, n = active_.size(); i < n; ++i) {
    Timer* t = active_[i];
    if (!t || now < t->dueMs_) continue;
    t->dueMs_ += t->delayMs_ > 0 ? t->delayMs_ : 1;
    ++t->count_;
    const bool last = t->repeatCount_ > 0 && t->count_ >= t->repeatCount_;
    if (last) t->stop();
    firing_ = t;
    if (t->onTimer) t->onTimer(*t);
    // A handler may destroy its own timer; firing_ is cleared then.
    if (last && firing_ && t->onComplete) t->onComplete(*t);
    firing_ = nullptr;
  }
  std::erase(active_, static_cast<Timer*>(nullptr));
}

}  // namespace plat
