#pragma once
// The pause overlay. While it is open the race neither updates nor draws.
// Today only the flag: nothing opens or shows it.
namespace torvane {

class PauseMenu {
 public:
  static bool isOpen;

  static void InitOnce() { isOpen = false; }  // Stand-in: starts closed, no overlay
  static bool IsPaused() { return isOpen; }
};

}  // namespace torvane
