// Session steps that run the game on: wait and set, with the first names
// `set` knows.
#include <string>

#include "race/Game.h"
#include "session/Session.h"
#include "sound/Audio.h"

namespace session {
namespace {

// An empty string means the value is good. Both mute settings use this as their check, so their
// apply functions can treat anything but "1" as 0.
std::string Flag(const std::string& v) {
  return v == "0" || v == "1" ? "" : "must be 0 or 1, not \"" + v + "\"";
}

// The upper bound is the largest int32_t, so the narrowing cast below can't lose digits.
const SettingRegistration cash({"cash", "the career's money",
                                [](const std::string& v) { return CheckInt("cash", v, 0, 2147483647); },
                                [](const std::string& v) {
                                  torvane::Game::cash = static_cast<int32_t>(*ToInt(v));
                                  return std::string();
                                }});
const SettingRegistration muteSfx({"mute_sfx", "sound effects muted (0 or 1)", Flag,
                                   [](const std::string& v) {
                                     // The audio side is changed by a toggle, so the present state
                                     // is compared first. Setting 1 while already muted compares
                                     // true with true and does nothing; toggling blindly would
                                     // unmute.
                                     if (torvane::Audio::IsMuteSFX() != (v == "1"))
                                       torvane::Audio::ToggleMuteSFX();
                                     return std::string();
                                   }});
const SettingRegistration muteMusic({"mute_music", "music muted (0 or 1)", Flag, [](const std::string& v) {
                                       if (torvane::Audio::IsMuteMusic() != (v == "1"))
                                         torvane::Audio::ToggleMuteMusic();
                                       return std::string();
                                     }});

// Finds the setting, then leaves the value to that setting's own check. An unknown name is
// answered with the list of known ones.
std::string CheckSet(const Args& a) {
  const Setting* s = SettingTable::Find(a[0]);
  if (!s) {
    std::string names;
    for (const Setting& k : SettingTable::All()) names += (names.empty() ? "" : ", ") + k.name;
    return "set knows no \"" + a[0] + "\" (it knows " + names + ")";
  }
  return s->check(a[1]);
}

}  // namespace

SESSION_STEP(
    wait, "wait T", 1, 1, [](const Args& a) { return CheckInt("T", a[0], 0, 10000000); },
    [](Session& s, const Args& a) {
      s.Tick(*ToInt(a[0]));
      return std::string();
    });
// The result of Find is used without a null test, which relies on CheckSet having refused unknown
// names first.
SESSION_STEP(set, "set NAME VALUE", 2, 2, CheckSet,
             [](Session&, const Args& a) { return SettingTable::Find(a[0])->apply(a[1]); });

}  // namespace session
