// Session steps that end the process as a crash would: kill, SIGKILL at
// once, and kill-at-save STAGE[:N], SIGKILL from the store's write hook at
// the N-th report (1 by default) of that stage of a save, counted over the
// rest of the session. Stages, in the order a save reports them: begin
// (before the temporary file), opened, written (after each chunk), synced,
// renamed, done.
#include <signal.h>

#include <cstdio>
#include <string>

#include "platform/store/LocalStore.h"
#include "session/Session.h"

namespace session {
namespace {

using Stage = plat::LocalStore::WriteStage;

constexpr struct {
  const char* name;
  Stage stage;
} kStages[] = {{"begin", Stage::Begin},   {"opened", Stage::TempOpened}, {"written", Stage::PartWritten},
               {"synced", Stage::Synced}, {"renamed", Stage::Renamed},   {"done", Stage::Done}};

struct KillPoint {
  Stage stage = Stage::Begin;
  int64_t occurrence = 1;
};

// The stage and count of "STAGE[:N]", or the reason in `why`.
bool ParseKillPoint(const std::string& text, KillPoint& point, std::string& why) {
  const size_t colon = text.find(':');
  const std::string name = text.substr(0, colon);
  bool known = false;
  for (const auto& s : kStages) {
    if (name == s.name) {
      point.stage = s.stage;
      known = true;
    }
  }
  if (!known) {
    std::string list;
    for (const auto& s : kStages) list += std::string(list.empty() ? "" : ", ") + s.name;
    why = "no write stage named \"" + name + "\" (the stages: " + list + ")";
    return false;
  }
  if (colon == std::string::npos) return true;
  why = CheckInt("N", text.substr(colon + 1), 1, 1000000);
  if (!why.empty()) return false;
  point.occurrence = *ToInt(text.substr(colon + 1));
  return true;
}

// Dies as a crash would: no destructor, no buffer flushed but the
// session's own output.
[[noreturn]] void Die() {
  std::fflush(stdout);
  std::fflush(stderr);
  ::raise(SIGKILL);
  for (;;) {
  }
}

std::string CheckKillAtSave(const Args& a) {
  KillPoint p;
  std::string why;
  ParseKillPoint(a[0], p, why);
  return why;
}

std::string KillAtSave(Session&, const Args& a) {
  KillPoint p;
  std::string why;
  ParseKillPoint(a[0], p, why);
  plat::LocalStore::SetWriteHook([p, seen = int64_t{0}](Stage s) mutable {
    if (s == p.stage && ++seen == p.occurrence) Die();
  });
  return {};
}

}  // namespace

SESSION_STEP(
    kill, "kill", 0, 0, [](const Args&) { return std::string(); },
    [](Session&, const Args&) -> std::string { Die(); });
static const StepRegistration sessionStep_kill_at_save({"kill-at-save", "kill-at-save STAGE[:N]", 1, 1,
                                                        CheckKillAtSave, KillAtSave});

}  // namespace session
