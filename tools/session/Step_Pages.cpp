// Session steps of the pages: day, click, page and open.
#include <algorithm>
#include <string>

#include "career/GameVars.h"
#include "career/LevelItemInfos.h"
#include "pages/BasePage_Manger.h"
#include "pages/HudController.h"
#include "platform/display/Clip.h"
#include "platform/host/Host.h"
#include "race/Game.h"
#include "race/Main.h"
#include "session/Session.h"

namespace session {
namespace {

// The limit in ticks for `day`, and for `page` when no T is given.
constexpr int64_t kDefaultPageWait = 600;

// An exact, case-sensitive match, so a misspelt name is reported as such and not as a page that
// never came.
std::string CheckPage(const std::string& name) {
  for (const char* p : torvane::BasePage_Manger::kPageNames)
    if (name == p) return {};
  return "no page named \"" + name + "\"";
}

// Ticks until the page is current, at most `limit` ticks.
std::string WaitForPage(Session& s, const std::string& name, int64_t limit) {
  // The name is tested before each tick: a page already current costs no ticks, and a limit of 0
  // only asks. With a limit of 600 the page is tested once more after the 600th tick. A quit
  // request ends the wait early.
  for (int64_t t = 0; torvane::BasePage_Manger::CurrentName() != name; ++t) {
    if (t >= limit || s.host().quitRequested())
      return "\"" + name + "\" not current after " + std::to_string(limit) + " ticks (current: \"" +
             torvane::BasePage_Manger::CurrentName() + "\")";
    s.Tick(1);
  }
  return {};
}

// The calendar's n-th day (1 is the first), in calendar order.
std::string Day(Session& s, const Args& a) {
  // n counts down across the groups as if they were one list. With two groups of five days, day 7
  // leaves n at 2 after the first group and reaches 0 on the second day of the next.
  int64_t n = *ToInt(a[0]);
  for (const auto& group : torvane::LevelItemInfos::list) {
    for (const auto& day : group->days) {
      if (--n == 0) {
        // Both globals take raw pointers while the list keeps ownership, so they hold only as long
        // as the list's entries do. Group and day are set together, before the transition starts.
        torvane::GameVars::currentLevelItemInfo = group.get();
        torvane::GameVars::currentLevelItemInfoPart = day.get();
        torvane::BasePage_Manger::StartTransition("gamescreen");
        return WaitForPage(s, "gamescreen", kDefaultPageWait);
      }
    }
  }
  // Reached when N passes the check's fixed limit of 41 but the calendar holds fewer days.
  return "the calendar has no day " + a[0];
}

std::string ClickName(Session& s, const std::string& path) {
  std::string why;
  const plat::ObjPtr obj = FindShown(path, why);
  return obj ? s.ClickAt(CentreOf(*obj)) : why;
}

}  // namespace

// Gathers the containers to search, front one first, then returns the first usable match. On
// failure the result is null and `why` holds the reason.
plat::ObjPtr FindShown(const std::string& path, std::string& why) {
  std::vector<plat::Container*> roots;
  const auto& hud = torvane::Game::hudController ? torvane::Game::hudController->hudMC : nullptr;
  if (torvane::Game::main) {
    const auto& shown = torvane::Game::main->children();
    // Goes from the last child to the first, so when two visible children hold the same name the
    // later one wins.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
      plat::Container* c = (*it)->asContainer();
      if (!c || !(*it)->visible) continue;
      if (hud && hud->parent() == c) roots.push_back(hud.get());  // the HUD over its race page
      roots.push_back(c);
    }
  }
  for (plat::Container* root : roots) {
    plat::ObjPtr obj = root->find(path);
    // A hidden or off-stage match doesn't end the search; the next root may have one that is
    // shown.
    if (!obj || !obj->visible || !obj->onStage()) continue;
    // A shown object with empty bounds does end it, since there is no area whose centre could be
    // clicked.
    if (obj->bounds(nullptr).empty()) {
      why = "\"" + path + "\" draws nothing to click";
      return nullptr;
    }
    return obj;
  }
  why = "no \"" + path + "\" on the current page (\"" + torvane::BasePage_Manger::CurrentName() +
        "\"), the HUD or the pause overlay";
  return nullptr;
}

// Taken from the bounds with no reference object, the same ones FindShown tests: x = 100 and w =
// 50 give 125.
plat::Point CentreOf(const plat::DisplayObject& obj) {
  const plat::Rect r = obj.bounds(nullptr);
  return {r.x + r.w / 2, r.y + r.h / 2};
}

SESSION_STEP(
    day, "day N", 1, 1, [](const Args& a) { return CheckInt("the day", a[0], 1, 41); }, Day);
SESSION_STEP(
    click, "click X Y | click NAME", 1, 2,
    [](const Args& a) {
      // A name can't be checked ahead, because whether it is shown depends on the page at the time
      // the step runs.
      if (a.size() == 1) return std::string();
      std::string e = CheckInt("X", a[0], 0, 799);
      return e.empty() ? CheckInt("Y", a[1], 0, 479) : e;
    },
    [](Session& s, const Args& a) {
      if (a.size() == 1) return ClickName(s, a[0]);
      return s.ClickAt({double(*ToInt(a[0])), double(*ToInt(a[1]))});
    });
SESSION_STEP(
    page, "page NAME [T]", 1, 2,
    [](const Args& a) {
      std::string e = CheckPage(a[0]);
      return e.empty() && a.size() > 1 ? CheckInt("T", a[1], 0, 10000000) : e;
    },
    [](Session& s, const Args& a) {
      return WaitForPage(s, a[0], a.size() > 1 ? *ToInt(a[1]) : kDefaultPageWait);
    });
SESSION_STEP(
    open, "open PAGE [RETURN]", 1, 2,
    [](const Args& a) {
      std::string e = CheckPage(a[0]);
      return e.empty() && a.size() > 1 ? CheckPage(a[1]) : e;
    },
    [](Session&, const Args& a) {
      // Unlike `day`, this returns without waiting for the page; a `page` step after it does the
      // waiting.
      torvane::BasePage_Manger::StartTransition(a[0], {}, a.size() > 1 ? a[1] : "");
      return std::string();
    });

}  // namespace session
