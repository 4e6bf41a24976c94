// Session steps of long and repeatable runs: seed N, the game's random
// generator seeded, so a run of the same steps repeats tick for tick; and
// soak SEED N ticks|minutes, the whole game under random input and the
// autopilot (tools/support/Soak.h) for N ticks or N minutes of wall time,
// every page change and race logged, with a watchdog that stops the run
// when one tick takes longer than kWatchdogSeconds. The seed is printed
// first, so a failure replays.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "frame/Utils.h"
#include "pages/BasePage_Manger.h"
#include "platform/host/HeadlessHost.h"
#include "session/Session.h"
#include "support/Soak.h"

namespace session {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kWatchdogSeconds = 5;

// A thread that ends the process when a tick runs too long: Begin and End
// bracket each tick.
class Watchdog {
 public:
  explicit Watchdog(uint64_t seed) : seed_(seed), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(m_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Begin(uint64_t tick) {
    tick_ = tick;
    began_ = Clock::now().time_since_epoch().count();
  }
  void End() { began_ = 0; }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(m_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stop_; })) {
      const int64_t began = began_;
      if (began == 0) continue;
      const double s =
          std::chrono::duration<double>(Clock::now().time_since_epoch() - Clock::duration(began)).count();
      if (s > kWatchdogSeconds) {
        std::fprintf(stderr, "soak: watchdog: tick %llu has run for over %.0f s (seed %llu)\n",
                     static_cast<unsigned long long>(tick_.load()), kWatchdogSeconds,
                     static_cast<unsigned long long>(seed_));
        std::fflush(stdout);
        ::_exit(3);
      }
    }
  }

  uint64_t seed_;
  std::atomic<int64_t> began_{0};
  std::atomic<uint64_t> tick_{0};
  std::mutex m_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

std::string CheckSoak(const Args& a) {
  if (std::string e = CheckInt("SEED", a[0], 0, 4294967295); !e.empty()) return e;
  if (std::string e = CheckInt("N", a[1], 1, 100000000); !e.empty()) return e;
  if (a[2] != "ticks" && a[2] != "minutes") return "the length is in ticks or minutes, not \"" + a[2] + "\"";
  return {};
}

std::string SoakStep(Session& s, const Args& a) {
  if (!s.headless) return "soak runs on the headless host only";
  const uint64_t seed = static_cast<uint64_t>(*ToInt(a[0]));
  const int64_t n = *ToInt(a[1]);
  const bool minutes = a[2] == "minutes";
  std::printf("soak: seed %llu (replay: session -e 'soak %llu %lld %s')\n",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed),
              static_cast<long long>(n), a[2].c_str());
  std::fflush(stdout);
  torvane::Soak soak(*s.headless, seed);
  // Each line flushed, so a run that dies keeps its log.
  soak.log = [](const std::string& line) {
    std::printf("soak: %s\n", line.c_str());
    std::fflush(stdout);
  };
  Watchdog dog(seed);
  const Clock::time_point start = Clock::now(), end = start + std::chrono::minutes(minutes ? n : 0);
  double slowest = 0;
  uint64_t slowestTick = 0, ticks = 0;
  std::string slowestPage;
  std::string fault;
  while (minutes ? Clock::now() < end : static_cast<int64_t>(ticks) < n) {
    if (s.host().quitRequested()) {
      fault = "the game quit";
      break;
    }
    soak.BeforeTick();
    const Clock::time_point t0 = Clock::now();
    dog.Begin(s.Ticks() + 1);
    s.Tick(1);
    dog.End();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    ++ticks;
    if (ms > slowest) {
      slowest = ms;
      slowestTick = s.Ticks();
      slowestPage = torvane::BasePage_Manger::CurrentName();
    }
    fault = soak.AfterTick();
    if (!fault.empty()) break;
  }
  const double secs = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("soak: %llu ticks in %.0f s; slowest tick %llu (%.0f ms, page \"%s\")\n%s\n",
              static_cast<unsigned long long>(ticks), secs, static_cast<unsigned long long>(slowestTick),
              slowest, slowestPage.c_str(), soak.Summary().c_str());
  if (!fault.empty()) return "tick " + std::to_string(s.Ticks()) + ": " + fault + " (seed " + a[0] + ")";
  return {};
}

}  // namespace

SESSION_STEP(
    seed, "seed N", 1, 1, [](const Args& a) { return CheckInt("N", a[0], 0, 4294967295); },
    [](Session&, const Args& a) {
      torvane::Utils::SeedRandom(static_cast<uint64_t>(*ToInt(a[0])));
      return std::string();
    });
SESSION_STEP(soak, "soak SEED N ticks|minutes", 3, 3, CheckSoak, SoakStep);

}  // namespace session
