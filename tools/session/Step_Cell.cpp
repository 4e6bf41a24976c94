// Session step cell: the calendar's arrows held until day N's cell stands
// fully inside the grid's window, then a tap at the cell's centre.
#include <string>

#include "career/LevelItemInfos.h"
#include "pages/BasePage_Manger.h"
#include "pages/Kiv_LevelSelect.h"
#include "platform/display/Clip.h"
#include "session/Session.h"

namespace session {
namespace {

using torvane::Kiv_LevelSelect;

// Most ticks an arrow is held: the whole grid at the slower arrow's 5 a tick.
constexpr int kMaxScrollTicks = 200;

// -1: above the window, 1: below it, 0: inside.
int Offset(const plat::Rect& r) {
  if (r.y < Kiv_LevelSelect::kMaskTop) return -1;
  if (r.y + r.h > Kiv_LevelSelect::kMaskBottom) return 1;
  return 0;
}

std::string Cell(Session& s, const Args& a) {
  std::string why;
  const Kiv_LevelSelect::Cell* cell = CalendarCell(a[0], why);
  if (!cell) return why;
  auto* page = dynamic_cast<Kiv_LevelSelect*>(torvane::BasePage_Manger::currentScreen.get());

  const int side = Offset(cell->clip->bounds(nullptr));
  if (side != 0) {
    const auto& arrow = side < 0 ? page->scrollArrowButton : page->scrollDownArrowButton;
    const plat::Point at = CentreOf(*arrow);
    if (std::string e = s.PressAt(at); !e.empty()) return e;
    for (int t = 0; t < kMaxScrollTicks && Offset(cell->clip->bounds(nullptr)) == side; ++t) s.Tick(1);
    if (std::string e = s.ReleaseAt(at); !e.empty()) return e;
    s.Tick(1);
    if (Offset(cell->clip->bounds(nullptr)) != 0)
      return "day " + a[0] + "'s cell cannot be scrolled fully into the calendar's window";
  }
  return s.ClickAt(CentreOf(*cell->clip));
}

}  // namespace

const Kiv_LevelSelect::Cell* CalendarCell(const std::string& day, std::string& why) {
  if (torvane::BasePage_Manger::CurrentName() != "levelselect") {
    why = "the calendar is not the current page (\"" + torvane::BasePage_Manger::CurrentName() + "\")";
    return nullptr;
  }
  auto* page = dynamic_cast<Kiv_LevelSelect*>(torvane::BasePage_Manger::currentScreen.get());
  int64_t n = *ToInt(day);
  const torvane::LevelItemInfoPart* part = nullptr;
  for (const auto& group : torvane::LevelItemInfos::list)
    for (const auto& d : group->days)
      if (--n == 0) part = d.get();
  const Kiv_LevelSelect::Cell* cell = page ? page->CellOfDay(part) : nullptr;
  if (!cell || !cell->clip->visible) {
    why = "day " + day + " has no cell on the calendar";
    return nullptr;
  }
  return cell;
}

SESSION_STEP(
    cell, "cell N", 1, 1, [](const Args& a) { return CheckInt("the day", a[0], 1, 41); }, Cell);

}  // namespace session
