/*
 * Builds a tick-sorted list of input, key, activation and quit entries, from direct calls or from
 * text. The helper methods and Parse all end in push, which alone decides the position of an
 * entry. Mouse calls expand into touch 0 plus pointer entries, and mouseHeld_ carries the button
 * state from one call to the next. Parse fills a local script and returns it only if no line
 * fails, so a caller never gets half a script.
 */
#include "platform/host/InputScript.h"

#include <algorithm>
#include <sstream>

namespace plat {

void InputScript::push(Entry e) {
  // Keep tick order; entries of one tick stay in the order they came.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), e.tick,
                             [](uint64_t t, const Entry& x) { return t < x.tick; });
  entries_.insert(at, std::move(e));
}

void InputScript::add(uint64_t tick, const InputEvent& e) { push({tick, Action::Input, e, {}}); }

void InputScript::touchBegin(uint64_t tick, int id, double x, double y) {
  add(tick, {InputKind::TouchBegin, id, x, y, false});
}
void InputScript::touchMove(uint64_t tick, int id, double x, double y) {
  add(tick, {InputKind::TouchMove, id, x, y, false});
}
void InputScript::touchEnd(uint64_t tick, int id, double x, double y) {
  add(tick, {InputKind::TouchEnd, id, x, y, false});
}

void InputScript::mouseDown(uint64_t tick, double x, double y) {
  mouseHeld_ = true;
  add(tick, {InputKind::TouchBegin, 0, x, y, true});
  add(tick, {InputKind::PointerDown, 0, x, y, true});
}
void InputScript::mouseMove(uint64_t tick, double x, double y) {
  // The held flag follows call order, not ticks, so a move added after mouseUp gets no touch entry
  // even if its tick is earlier.
  if (mouseHeld_) add(tick, {InputKind::TouchMove, 0, x, y, true});
  add(tick, {InputKind::PointerMove, 0, x, y, true});
}
void InputScript::mouseUp(uint64_t tick, double x, double y) {
  mouseHeld_ = false;
  add(tick, {InputKind::TouchEnd, 0, x, y, true});
  add(tick, {InputKind::PointerUp, 0, x, y, true});
}

void InputScript::key(uint64_t tick, std::string_view name, bool down) {
  push({tick, down ? Action::KeyDown : Action::KeyUp, {}, std::string(name)});
}
void InputScript::activation(uint64_t tick, bool active) {
  push({tick, active ? Action::Activate : Action::Deactivate, {}, {}});
}
void InputScript::quit(uint64_t tick) { push({tick, Action::Quit, {}, {}}); }

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
  InputScript s;
  std::istringstream in{std::string(text)};
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& why) -> std::optional<InputScript> {
    // n also counts blank and comment lines, so it matches the line number in the text.
    if (error) *error = "line " + std::to_string(n) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++n;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    std::string word;
    long long tick;
    if (!(ls >> word)) continue;  // blank
    try {
      size_t used = 0;
      tick = std::stoll(word, &used);
      // stoll stops at the first non-digit: "12x" gives 12 with used at 2, not 3, and is refused
      // here. Text with no number, or one too large, throws and ends in the catch below.
      if (used != word.size() || tick < 0) return fail("bad tick \"" + word + "\"");
    } catch (...) {
      return fail("bad tick \"" + word + "\"");
    }
    const uint64_t t = static_cast<uint64_t>(tick);
    std::string what;
    if (!(ls >> what)) return fail("missing action");
    // Only the action ignores case; key names are kept as written. The unsigned char parameter
    // matters because tolower is undefined for negative values.
    std::transform(what.begin(), what.end(), what.begin(), [](unsigned char c) { return std::tolower(c); });
    int id = 0;
    double x = 0, y = 0;
    std::string name;
    bool ok = true;
    if (what == "touchbegin" || what == "touchmove" || what == "touchend") {
      ok = static_cast<bool>(ls >> id >> x >> y);
      if (ok) {
        const InputKind k = what == "touchbegin"  ? InputKind::TouchBegin
                            : what == "touchmove" ? InputKind::TouchMove
                                                  : InputKind::TouchEnd;
        s.add(t, {k, id, x, y, false});
      }
    } else if (what == "pointerdown" || what == "pointermove" || what == "pointerup") {
      ok = static_cast<bool>(ls >> x >> y);
      if (ok) {
        const InputKind k = what == "pointerdown"   ? InputKind::PointerDown
                            : what == "pointermove" ? InputKind::PointerMove
                                                    : InputKind::PointerUp;
        // Adds the pointer entry alone; touch 0 and mouseHeld_ are left as they are, unlike with
        // mouseDown and mouseUp.
        s.add(t, {k, 0, x, y, true});
      }
    } else if (what == "tap") {
      ok = static_cast<bool>(ls >> x >> y);
      // A tap at tick 5 releases at 6; push keeps the order even if later lines still name tick 5.
      if (ok) s.mouseDown(t, x, y), s.mouseUp(t + 1, x, y);
    } else if (what == "keydown" || what == "keyup") {
      ok = static_cast<bool>(ls >> name);
      if (ok) s.key(t, name, what == "keydown");
    } else if (what == "activate" || what == "deactivate") {
      s.activation(t, what == "activate");
    } else if (what == "quit") {
      s.quit(t);
    } else {
      return fail("unknown action \"" + what + "\"");
    }
    if (!ok) return fail("missing or bad arguments for \"" + what + "\"");
    // Leftover words fail the line, so a key name has to be a single word.
    if (ls >> word) return fail("unexpected \"" + word + "\"");
  }
  return s;
}

}  // namespace plat
