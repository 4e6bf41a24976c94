// Session steps of the HUD: key NAME [TICKS], a desktop key held for TICKS
// ticks (1 by default) and released (headless a host key event; on the
// window a real X key event sent with xdotool, to the window under the
// pointer), and the HUD's name of `set` (lights: the start lights begin, as
// a start would begin them).
#include <cctype>
#include <cmath>
#include <string>

#include "pages/HudController.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"
#include "race/Game.h"
#include "session/Session.h"

namespace session {
namespace {

// The keys the game binds, by the names SDL gives them.
constexpr const char* kKeys[] = {"Left", "Right", "Up", "Down", "Space", "Escape", "P"};

std::string CheckKey(const Args& a) {
  bool known = false;
  for (const char* k : kKeys) known = known || a[0] == k;
  if (!known) {
    std::string list;
    for (const char* k : kKeys) list += std::string(list.empty() ? "" : ", ") + k;
    return "no key named \"" + a[0] + "\" (the game's keys: " + list + ")";
  }
  return a.size() > 1 ? CheckInt("TICKS", a[1], 1, 100000) : std::string();
}

// The X key name of an SDL key name: letters and Space in lower case.
std::string XKeyName(const std::string& sdl) {
  if (sdl == "Space") return "space";
  if (sdl.size() == 1)
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(sdl[0]))));
  return sdl;
}

std::string Key(Session& s, const Args& a) {
  const int64_t ticks = a.size() > 1 ? *ToInt(a[1]) : 1;
  if (s.windowHost) {
    // Keys go to the window under the pointer.
    const plat::Point c = s.windowHost->stageToScreen({400, 240});
    std::string err = Session::RunProgram(
        {"xdotool", "mousemove", std::to_string(std::lround(c.x)), std::to_string(std::lround(c.y))});
    if (err.empty()) err = Session::RunProgram({"xdotool", "keydown", XKeyName(a[0])});
    if (!err.empty()) return err;
    s.Tick(ticks);
    err = Session::RunProgram({"xdotool", "keyup", XKeyName(a[0])});
    if (!err.empty()) return err;
    s.Tick(2);
    return {};
  }
  s.headless->injectKey(a[0], true);
  s.Tick(ticks);
  s.headless->injectKey(a[0], false);
  s.Tick(1);
  return {};
}

const SettingRegistration lights({"lights", "start: the HUD's start lights begin",
                                  [](const std::string& v) {
                                    return v == "start" ? std::string() : "lights takes \"start\"";
                                  },
                                  [](const std::string&) {
                                    if (torvane::Game::gameState != torvane::Game::gameState_Play ||
                                        !torvane::Game::hudController)
                                      return std::string("no race runs");
                                    torvane::Game::hudController->StartStartLights();
                                    return std::string();
                                  }});

}  // namespace

SESSION_STEP(key, "key NAME [TICKS]", 1, 2, CheckKey, Key);

}  // namespace session
