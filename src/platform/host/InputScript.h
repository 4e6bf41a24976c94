#pragma once
// Scripted input for the headless host: events at given ticks, in stage
// pixels. Entries are delivered at the start of their tick (tick 0 is the
// first tick run), in the order they were added.
//
// Text form, one entry a line ('#' starts a comment):
//   <tick> touchbegin <id> <x> <y>      <tick> touchmove <id> <x> <y>
//   <tick> touchend <id> <x> <y>        <tick> pointerdown <x> <y>
//   <tick> pointermove <x> <y>          <tick> pointerup <x> <y>
//   <tick> tap <x> <y>        (mouse: touch 0 + pointer down, released next tick)
//   <tick> keydown <name>     <tick> keyup <name>   (keys bound to touch points)
//   <tick> deactivate         <tick> activate       <tick> quit
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/InputEvent.h"

namespace plat {

class InputScript {
 public:
  enum class Action : uint8_t { Input, KeyDown, KeyUp, Activate, Deactivate, Quit };
  struct Entry {
    uint64_t tick = 0;
    Action action = Action::Input;
    InputEvent input;  // Action::Input
    std::string key;   // KeyDown / KeyUp
  };

  void add(uint64_t tick, const InputEvent& e);
  void touchBegin(uint64_t tick, int id, double x, double y);
  void touchMove(uint64_t tick, int id, double x, double y);
  void touchEnd(uint64_t tick, int id, double x, double y);
  // The mouse: pointer events plus touch point 0, as the window host sends
  // them (a move while the button is down also moves touch 0; calls are
  // taken to come in tick order).
  void mouseDown(uint64_t tick, double x, double y);
  void mouseMove(uint64_t tick, double x, double y);
  void mouseUp(uint64_t tick, double x, double y);
  void key(uint64_t tick, std::string_view name, bool down);
  void activation(uint64_t tick, bool active);
  void quit(uint64_t tick);

  // Parses the text form; on a bad line gives none and sets error to
  // "line N: ..." when error is given.
  static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);

  // Entries sorted by tick (stable).
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  void push(Entry e);
  std::vector<Entry> entries_;
  bool mouseHeld_ = false;
};

}  // namespace plat
