/*
 * Runs the host's tick loop as fast as it computes, with time, input and snapshots all driven by
 * the tick count. Before each tick the virtual clock is set from ticks(), then due script entries
 * go into the base class's queue, which runTick delivers in that same tick. Injected and scripted
 * touches share one list of points still down, so that a lost focus can end them.
 */
#include "platform/host/HeadlessHost.h"

#include <algorithm>

#include "platform/host/Clock.h"

namespace plat {

HeadlessHost::HeadlessHost() { Clock::SetVirtual(0); }

HeadlessHost::~HeadlessHost() { Clock::UseRealTime(); }

void HeadlessHost::setScript(InputScript script) {
  script_ = std::move(script);
  next_ = 0;
  // Entries must be in tick order, since both this skip and feedScript stop at the first later
  // one. An entry whose tick equals ticks() is kept.
  const auto& e = script_.entries();
  while (next_ < e.size() && e[next_].tick < ticks()) ++next_;
}

void HeadlessHost::snapshotAfter(uint64_t tick, std::string path) {
  snapshots_.push_back({tick, std::move(path)});
}

double HeadlessHost::nowMs() const { return static_cast<double>(ticks()) * kTickMs; }

void HeadlessHost::inject(const InputEvent& e) { queueTracked(e); }

void HeadlessHost::queueTracked(const InputEvent& e) {
  if (IsTouch(e.kind)) {
    auto it = std::find_if(down_.begin(), down_.end(), [&](const Down& d) { return d.id == e.id; });
    if (e.kind == InputKind::TouchEnd) {
      if (it != down_.end()) down_.erase(it);
    } else if (it != down_.end()) {
      it->x = e.x;
      it->y = e.y;
    } else if (e.kind == InputKind::TouchBegin) {
      down_.push_back({e.id, e.x, e.y});
    }
  }
  queueInput(e);
}

void HeadlessHost::injectFocusLost() {
  std::vector<Down> ending;
  ending.swap(down_);
  // Touches from bound keys are not in this list, because keyChanged queues them directly;
  // releaseKeys ends those. The deactivation is queued last, so onInput sees the ends first.
  for (const Down& d : ending) queueInput({InputKind::TouchEnd, d.id, d.x, d.y, d.id == 0});
  releaseKeys();
  setActive(false);
}

void HeadlessHost::feedScript() {
  const auto& e = script_.entries();
  for (; next_ < e.size() && e[next_].tick <= ticks(); ++next_) {
    const InputScript::Entry& s = e[next_];
    switch (s.action) {
      case InputScript::Action::Input:
        queueTracked(s.input);
        break;
      case InputScript::Action::KeyDown:
      case InputScript::Action::KeyUp:
        keyChanged(s.key, s.action == InputScript::Action::KeyDown);
        break;
      case InputScript::Action::Activate:
      case InputScript::Action::Deactivate:
        setActive(s.action == InputScript::Action::Activate);
        break;
      case InputScript::Action::Quit:
        quit(0);
        break;
    }
  }
}

uint64_t HeadlessHost::runTicks(uint64_t n) {
  uint64_t done = 0;
  while (done < n && !quitRequested()) {
    // With 3 ticks done the clock reads 3 * 1000/30 = 100 ms.
    Clock::SetVirtual(nowMs());
    feedScript();
    // A scripted quit takes effect before its tick runs, so that tick is not counted.
    if (quitRequested()) break;
    runTick();
    ++done;
  }
  return done;
}

int HeadlessHost::run() {
  while (!quitRequested()) {
    if (tickLimit_ && ticks() >= tickLimit_) break;
    runTicks(1);
  }
  return exitCode_;
}

void HeadlessHost::present() {
  const uint64_t tick = ticks() + 1;  // the tick being presented, counted from 1
  for (const auto& [at, path] : snapshots_) {
    std::string reason;
    if (at == tick && !stage().writePNG(path, &reason)) failed_.push_back({path, reason});
  }
}

}  // namespace plat
