#pragma once
// The host without window or sound device: the same tick loop on a virtual
// clock (tick n starts at n * 1000/30 ms), input from an InputScript, and the
// stage written to PNG on request. Runs ticks as fast as they compute.
// While one lives, Clock reads its virtual clock (one at a time).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/InputScript.h"

namespace plat {

class HeadlessHost : public Host {
 public:
  HeadlessHost();
  ~HeadlessHost() override;

  // Replaces the script; entries for ticks already run are dropped.
  void setScript(InputScript script);
  // run() stops after this many ticks in total (0: only quit stops it).
  void setTickLimit(uint64_t ticks) { tickLimit_ = ticks; }
  // Writes the stage to path as PNG right after tick `tick` is presented
  // (tick 1 is the first tick).
  void snapshotAfter(uint64_t tick, std::string path);

  int run() override;
  // Runs n more ticks (fewer when quit() is called); returns ticks run.
  uint64_t runTicks(uint64_t n);
  // Feeds an event directly, for the next tick (tests).
  void inject(const InputEvent& e);
  void injectKey(std::string_view keyName, bool down) { keyChanged(keyName, down); }
  void injectActivation(bool active) { setActive(active); }
  // The window losing focus, as the window host reports it: every touch
  // point still down (injected or scripted) ends at its last position,
  // every held bound key is released, and the host goes inactive.
  void injectFocusLost();

  // Virtual clock reading at the start of the current tick, ms.
  double nowMs() const;
  // Snapshot files that failed to write, in order.
  struct FailedSnapshot {
    std::string path;
    std::string reason;  // "not a regular file", "No space left on device"
  };
  const std::vector<FailedSnapshot>& failedSnapshots() const { return failed_; }

 protected:
  void present() override;

 private:
  void feedScript();
  void queueTracked(const InputEvent& e);  // queues, keeping the touch points that are down

  struct Down {
    int id;
    double x, y;
  };
  std::vector<Down> down_;
  InputScript script_;
  size_t next_ = 0;
  uint64_t tickLimit_ = 0;
  std::vector<std::pair<uint64_t, std::string>> snapshots_;
  std::vector<FailedSnapshot> failed_;
};

}  // namespace plat
