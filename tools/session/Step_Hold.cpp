// Session step hold: a press held on a named child for some ticks, then
// released where it began (the calendar's scroll arrows, the HUD's pedals).
#include <string>

#include "platform/display/DisplayObject.h"
#include "session/Session.h"

namespace session {
namespace {

std::string Hold(Session& s, const Args& a) {
  std::string why;
  const plat::ObjPtr obj = FindShown(a[0], why);
  if (!obj) return why;
  const plat::Point at = CentreOf(*obj);
  if (std::string e = s.PressAt(at); !e.empty()) return e;
  s.Tick(*ToInt(a[1]));
  if (std::string e = s.ReleaseAt(at); !e.empty()) return e;
  s.Tick(1);
  return {};
}

}  // namespace

SESSION_STEP(
    hold, "hold NAME TICKS", 2, 2, [](const Args& a) { return CheckInt("TICKS", a[1], 1, 100000); }, Hold);

}  // namespace session
