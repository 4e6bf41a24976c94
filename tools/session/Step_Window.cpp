// Session steps of the window itself: close, the close request a window
// manager sends (tools' closewindow), then ticks until the game quits; and
// resize W H, the window moved to the screen's corner and sized W x H.
#include <filesystem>
#include <string>

#include "platform/host/Host.h"
#include "session/Session.h"

namespace session {
namespace {

constexpr int64_t kQuitTicks = 60;

std::string Close(Session& s, const Args&) {
  if (!s.window) return "close needs the window (--window)";
  const std::filesystem::path tool =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "closewindow";
  if (std::string e = Session::RunProgram({tool.string(), "torvane"}); !e.empty()) return e;
  for (int64_t t = 0; t < kQuitTicks && !s.host().quitRequested(); ++t) s.Tick(1);
  return s.host().quitRequested() ? std::string()
                                  : "the game did not quit within " + std::to_string(kQuitTicks) + " ticks";
}

std::string Resize(Session& s, const Args& a) {
  if (!s.window) return "resize needs the window (--window)";
  // Through (1, 1): SDL hears of a move only to a place other than the last
  // one the X server told it of, and a window no manager placed was told of
  // none, so (0, 0) at once would leave SDL taking the window where it was.
  if (std::string e = Session::RunProgram({"xdotool", "search", "--name", "^torvane$", "windowmove", "1", "1",
                                           "windowmove", "0", "0", "windowsize", a[0], a[1]});
      !e.empty())
    return e;
  s.Tick(10);  // the size change reaches the host
  return {};
}

}  // namespace

SESSION_STEP(
    resize, "resize W H", 2, 2,
    [](const Args& a) {
      std::string e = CheckInt("W", a[0], 100, 4096);
      return e.empty() ? CheckInt("H", a[1], 100, 4096) : e;
    },
    Resize);
SESSION_STEP(
    close, "close", 0, 0, [](const Args&) { return std::string(); }, Close);

}  // namespace session
