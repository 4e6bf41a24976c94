#pragma once
// The pause overlay. While it is open the race neither updates nor draws.
namespace torvane {

class PauseMenu {
 public:
  static bool isOpen;

  static void InitOnce() { isOpen = false; }  // starts closed
  static bool IsPaused() { return isOpen; }
};

}  // namespace torvane
