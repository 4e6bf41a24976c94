/*
 * Advances a running game tick by tick, feeds it pointer input and records what it draws. Input
 * takes one of two routes: events injected into the headless host, or xdotool moving the real
 * pointer over the window. Tick is where time advances, and it records after each tick; ClickAt
 * calls it itself, while PressAt and ReleaseAt leave that to the caller. One of the two hosts must
 * exist before any of this is used. Input methods return an empty string on success, else the
 * reason.
 */
#include "session/Session.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"

extern char** environ;

namespace session {

plat::Host& Session::host() {
  if (windowHost) return *windowHost;
  return *headless;
}

uint64_t Session::Ticks() const { return windowHost ? windowHost->ticks() : headless->ticks(); }

void Session::Tick(int64_t n) {
  // Quitting is tested before each tick, so a tick during which the host quits is still recorded,
  // and a count of zero or less does nothing.
  for (int64_t i = 0; i < n && !host().quitRequested(); ++i) {
    if (windowHost) {
      windowHost->runTicks(1);
    } else {
      headless->runTicks(1);
    }
    Record();
  }
}

void Session::Record() {
  const plat::Bitmap& stage = host().stage();
  if (framesDir) {
    // Large enough for any count: 20 digits, ".png" and the terminator take 25 bytes. Tick 42
    // gives 000042.png.
    char name[32];
    std::snprintf(name, sizeof name, "%06llu.png", static_cast<unsigned long long>(Ticks()));
    if (!stage.writePNG((*framesDir / name).string()))
      std::fprintf(stderr, "session: could not write %s\n", (*framesDir / name).c_str());
  }
  // Once the sheet is full, later frames are dropped, so the earliest ones are kept.
  if (recordSheet && !sheetPaused && sheetFrames.size() < kMaxSheetFrames) {
    plat::Bitmap thumb(kThumbW, kThumbH, false, 0xFF000000);
    thumb.draw(stage, plat::Matrix::Scale(double(kThumbW) / stage.width(), double(kThumbH) / stage.height()),
               nullptr, plat::Blend::Normal, nullptr, true);
    sheetFrames.push_back({Ticks(), std::move(thumb)});
  }
}

std::filesystem::path Session::OutPath(const std::string& name) const {
  std::filesystem::path p(name);
  if (p.is_relative()) p = out / p;
  // An error here is ignored; a folder that could not be made shows up when the output is written.
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  return p;
}

std::string Session::RunProgram(const std::vector<std::string>& argv) {
  // posix_spawnp takes non-const pointers, so they point into this copy, which must not change
  // until the call returns. argv needs at least the program's name.
  std::vector<std::string> args = argv;
  std::vector<char*> cargs;
  for (std::string& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  pid_t pid = 0;
  const int err = ::posix_spawnp(&pid, cargs[0], nullptr, nullptr, cargs.data(), environ);
  // posix_spawnp returns the error number itself, so errno is not read here.
  if (err != 0) return "could not start " + argv[0] + " (" + std::strerror(err) + ")";
  int status = 0;
  // A signal can interrupt the wait; it is repeated so the child is still reaped and its status
  // read.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return argv[0] + " failed";
  return {};
}

std::string Session::ClickAt(plat::Point p) {
  if (p.x < 0 || p.y < 0 || p.x >= plat::Host::kStageWidth || p.y >= plat::Host::kStageHeight)
    return "the point " + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + " is off the stage";
  if (windowHost) {
    const plat::Point s = windowHost->stageToScreen(p);
    const std::string err = RunProgram({"xdotool", "mousemove", std::to_string(std::lround(s.x)),
                                        std::to_string(std::lround(s.y)), "click", "1"});
    if (!err.empty()) return err;
    // Two ticks, the same as the headless route spends, give the window time to take in the real
    // events.
    Tick(2);
    return {};
  }
  using K = plat::InputKind;
  // The move comes first so the pointer is already at the point when the press arrives. The tick
  // before the release lets the game see the button held.
  for (K k : {K::PointerMove, K::TouchBegin, K::PointerDown}) headless->inject({k, 0, p.x, p.y, true});
  Tick(1);
  for (K k : {K::TouchEnd, K::PointerUp}) headless->inject({k, 0, p.x, p.y, true});
  Tick(1);
  return {};
}

std::string Session::PressAt(plat::Point p) {
  if (p.x < 0 || p.y < 0 || p.x >= plat::Host::kStageWidth || p.y >= plat::Host::kStageHeight)
    return "the point " + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + " is off the stage";
  if (windowHost) {
    const plat::Point s = windowHost->stageToScreen(p);
    return RunProgram({"xdotool", "mousemove", std::to_string(std::lround(s.x)),
                       std::to_string(std::lround(s.y)), "mousedown", "1"});
  }
  using K = plat::InputKind;
  for (K k : {K::PointerMove, K::TouchBegin, K::PointerDown}) headless->inject({k, 0, p.x, p.y, true});
  return {};
}

// Has no stage bounds test, unlike PressAt, so a drag may end off the stage.
std::string Session::ReleaseAt(plat::Point p) {
  if (windowHost) {
    const plat::Point s = windowHost->stageToScreen(p);
    return RunProgram({"xdotool", "mousemove", std::to_string(std::lround(s.x)),
                       std::to_string(std::lround(s.y)), "mouseup", "1"});
  }
  using K = plat::InputKind;
  for (K k : {K::TouchEnd, K::PointerUp}) headless->inject({k, 0, p.x, p.y, true});
  return {};
}

std::optional<int64_t> ToInt(const std::string& s) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use, so the end test turns away "12a"; a
  // value too big for 64 bits sets ec.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::optional<double> ToReal(const std::string& s) {
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also accepts "inf" and "nan", which the finite test rejects.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Both bounds are allowed: with 1 to 500, "500" passes and "501" gets the message.
std::string CheckInt(const std::string& what, const std::string& s, int64_t lo, int64_t hi) {
  const std::optional<int64_t> v = ToInt(s);
  if (!v || *v < lo || *v > hi)
    return what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", not \"" + s + "\"";
  return {};
}

}  // namespace session
