#pragma once
// The session driver's core: the game started as the game's main starts it
// (headless, or on the window host), ticks that record frames, sheets and
// sound as asked, and the table of steps. Each step lives in a
// tools/session/Step_*.cpp of its own and registers itself with
// SESSION_STEP, so a new step is a new file:
//
//   SESSION_STEP(wait, "wait T", 1, 1,
//       [](const Args& a) { return CheckCount(a[0], 0); },
//       [](Session& s, const Args& a) { s.Tick(ToInt(a[0])); return std::string(); });
//
// A check runs before the game starts (a bad argument stops the session
// with exit 2); a run returns "" or the reason it failed (exit 1).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/Kiv_LevelSelect.h"
#include "platform/audio/WavWriter.h"
#include "platform/base/Geometry.h"
#include "platform/gfx/Bitmap.h"

namespace plat {
class DisplayObject;
using ObjPtr = std::shared_ptr<DisplayObject>;
class Host;
class HeadlessHost;
class WindowHost;
}  // namespace plat

namespace torvane {
class GameObj;
class Main;
}  // namespace torvane

namespace session {

using Args = std::vector<std::string>;

class Session {
 public:
  bool window = false;              // on the window host, real pointer events
  std::filesystem::path out = ".";  // relative output paths are under it
  std::unique_ptr<plat::HeadlessHost> headless;
  std::unique_ptr<plat::WindowHost> windowHost;
  std::shared_ptr<torvane::Main> game;

  plat::Host& host();
  // Runs n ticks; after each, the frame goes to the frames folder and the
  // sheet as asked. Stops early when the host quits.
  void Tick(int64_t n = 1);
  uint64_t Ticks() const;
  // The path of an output, made under `out` unless absolute; its folder is
  // created.
  std::filesystem::path OutPath(const std::string& name) const;

  // A tap at a stage point: headless, touch point 0 and the pointer down on
  // one tick and up on the next; on the window, a real pointer click sent
  // with xdotool. "" or the reason it failed.
  std::string ClickAt(plat::Point stage);
  // A press, or its release, at a stage point, without ticks: headless,
  // touch point 0 and the pointer; on the window, real pointer events.
  std::string PressAt(plat::Point stage);
  std::string ReleaseAt(plat::Point stage);
  // Runs a program with its arguments (no shell) and waits; "" or why not.
  static std::string RunProgram(const std::vector<std::string>& argv);

  // --- recorded output ---
  std::optional<std::filesystem::path> framesDir;  // a PNG of every frame
  struct Thumb {
    uint64_t tick;
    plat::Bitmap picture;
  };
  bool recordSheet = false;        // some step makes a sheet
  bool sheetPaused = false;        // between sheet pause and sheet resume: no frames kept
  std::vector<Thumb> sheetFrames;  // the frames since the last sheet (the first kMaxSheetFrames), small
  plat::WavWriter wav;             // the sound output while open (headless)
  std::string wavPath;

  static constexpr int kThumbW = 200, kThumbH = 120;
  static constexpr size_t kMaxSheetFrames = 3000;

 private:
  void Record();
};

// --- the step table ---
struct StepDef {
  std::string name;
  std::string usage;
  size_t minArgs = 0, maxArgs = 0;
  std::function<std::string(const Args&)> check;  // "" or the reason
  std::function<std::string(Session&, const Args&)> run;
};

// A table of named entries filled by registrations in the step files.
template <class Entry>
class NamedTable {
 public:
  static void Add(Entry e) { Entries().push_back(std::move(e)); }
  static const Entry* Find(std::string_view name) {
    for (const Entry& e : Entries())
      if (e.name == name) return &e;
    return nullptr;
  }
  static const std::vector<Entry>& All() { return Entries(); }

 private:
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
};

template <class Entry>
struct Registration {
  explicit Registration(Entry e) { NamedTable<Entry>::Add(std::move(e)); }
};

using StepTable = NamedTable<StepDef>;
using StepRegistration = Registration<StepDef>;

#define SESSION_STEP(id, usage, minArgs, maxArgs, check, run) \
  static const ::session::StepRegistration sessionStep_##id({#id, usage, minArgs, maxArgs, check, run})

// --- the names `set` knows, each registered beside its subject ---
struct Setting {
  std::string name;
  std::string meaning;
  std::function<std::string(const std::string&)> check;  // "" or the reason
  std::function<std::string(const std::string&)> apply;  // "" or the reason
};

using SettingTable = NamedTable<Setting>;
using SettingRegistration = Registration<Setting>;

// --- what is shown (Step_Pages.cpp) ---
// The named child (dotted path) of whatever is shown on the root
// container, topmost first: the pause overlay, the current page's clip and
// the HUD over its race page. None, with the reason in `why`, when nothing
// shown has it or it draws nothing.
plat::ObjPtr FindShown(const std::string& path, std::string& why);
// The centre of an object's bounds on the stage.
plat::Point CentreOf(const plat::DisplayObject& obj);

// --- the calendar (Step_Cell.cpp) ---
// Day N's cell (N in calendar order, from 1) on the current calendar page;
// none, with the reason in `why`, when the calendar is not shown or has no
// cell for it.
const torvane::Kiv_LevelSelect::Cell* CalendarCell(const std::string& day, std::string& why);

// --- the field (Step_Field.cpp) ---
// The AI car of racer number K, or with `ahead` the racing AI car nearest
// ahead of the player; none, with the reason in `why`.
torvane::GameObj* FindAICar(const std::string& k, std::string& why);
// "" when k names an AI car as FindAICar reads it (a number or `ahead`).
std::string CheckAICar(const std::string& k);

// --- argument helpers ---
// A whole number, or none.
std::optional<int64_t> ToInt(const std::string& s);
std::optional<double> ToReal(const std::string& s);
// "" when s is a whole number in lo..hi, else the reason.
std::string CheckInt(const std::string& what, const std::string& s, int64_t lo, int64_t hi);

}  // namespace session
