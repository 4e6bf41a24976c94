// Session step marks: day N's cell on the calendar shows exactly the marks
// named (locked, new, gold, or none), as a player sees them.
#include <array>
#include <cstring>
#include <string>

#include "platform/display/Clip.h"
#include "session/Session.h"

namespace session {
namespace {

constexpr std::array<const char*, 3> kMarks = {"locked", "new", "gold"};

// The cell's child that draws a mark.
const char* ChildOf(const char* mark) { return std::strcmp(mark, "new") == 0 ? "newItem" : mark; }

std::string CheckMarks(const Args& a) {
  if (std::string e = CheckInt("the day", a[0], 1, 41); !e.empty()) return e;
  for (size_t i = 1; i < a.size(); ++i) {
    bool known = a[i] == "none";
    for (const char* m : kMarks) known = known || a[i] == m;
    if (!known) return "no mark named \"" + a[i] + "\" (locked, new, gold or none)";
  }
  return {};
}

std::string Marks(Session&, const Args& a) {
  std::string why;
  const auto* cell = CalendarCell(a[0], why);
  if (!cell) return why;
  std::string shown, wanted;
  for (const char* m : kMarks) {
    const plat::ObjPtr child = cell->clip->byName(ChildOf(m));
    if (child && child->visible) shown += std::string(shown.empty() ? "" : " ") + m;
    for (size_t i = 1; i < a.size(); ++i)
      if (a[i] == m) wanted += std::string(wanted.empty() ? "" : " ") + m;
  }
  if (shown == wanted) return {};
  return "day " + a[0] + " shows " + (shown.empty() ? "no marks" : shown) + ", not " +
         (wanted.empty() ? "no marks" : wanted);
}

}  // namespace

SESSION_STEP(marks, "marks N none|MARK...", 2, 4, CheckMarks, Marks);

}  // namespace session
