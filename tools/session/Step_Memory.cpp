// Session step memory: the resident memory now, the highest a sampler saw
// since the last mark, and the process's peak, in MB of a million bytes.
// The sampler is a thread that reads the resident memory every millisecond;
// the first memory step of a script starts it while the script is checked,
// so it watches from the game's start-up on.
//
//   memory title   ->  memory title: resident 112.4 MB (highest since the last mark 118.0 MB), peak 130.2 MB
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "session/Session.h"
#include "support/ResidentMemory.h"

namespace session {
namespace {

class Sampler {
 public:
  void Start() {
    if (thread_.joinable()) return;
    highest_ = torvane::ResidentMemory::Now();
    thread_ = std::thread([this] {
      while (!stop_.load()) {
        Note(torvane::ResidentMemory::Now());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~Sampler() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // The highest resident memory since the last call (now included); the
  // next span starts from now.
  int64_t TakeHighest() {
    const int64_t now = torvane::ResidentMemory::Now();
    Note(now);
    return highest_.exchange(now);
  }
  // The highest the sampler has seen since it started.
  int64_t Peak() const { return peak_.load(); }

 private:
  static void Raise(std::atomic<int64_t>& to, int64_t bytes) {
    int64_t seen = to.load();
    while (bytes > seen && !to.compare_exchange_weak(seen, bytes)) {
    }
  }
  void Note(int64_t bytes) {
    Raise(highest_, bytes);
    Raise(peak_, bytes);
  }
  std::atomic<int64_t> highest_{0};
  std::atomic<int64_t> peak_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

Sampler sampler;

double MB(int64_t bytes) { return static_cast<double>(bytes) / 1e6; }

// The kernel's peak (VmHWM) lags the resident memory a little, so the
// peak printed is the higher of it and the sampler's.
std::string Memory(Session&, const Args& a) {
  const int64_t highest = sampler.TakeHighest();
  const int64_t peak = std::max(torvane::ResidentMemory::Peak(), sampler.Peak());
  std::printf("memory %s: resident %.1f MB (highest since the last mark %.1f MB), peak %.1f MB\n",
              a[0].c_str(), MB(torvane::ResidentMemory::Now()), MB(highest), MB(peak));
  std::fflush(stdout);
  return {};
}

}  // namespace

SESSION_STEP(
    memory, "memory LABEL", 1, 1,
    [](const Args&) {
      sampler.Start();
      return std::string();
    },
    Memory);

}  // namespace session
