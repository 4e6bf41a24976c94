#pragma once
// The in-race pause overlay, a static holder. Opening it puts the clip
// "pauseScreen" on top of the root container; while it is up the race
// neither updates nor draws, while sound, pages and input go on. Type 1
// (the HUD's pause button) offers continue, replay, quit and the store;
// type 2 (a wrecked car) has no continue; while continue is offered, the
// desktop's pause keys (Escape and P) press it. A child the art lacks is
// named in the debug log and skipped.
#include <cstdint>
#include <memory>

namespace plat {
class Clip;
struct Event;
}  // namespace plat

namespace torvane {

class PauseMenu {
 public:
  // Every child of "pauseScreen" the overlay uses.
  static constexpr const char* kChildren[] = {"btn_continue", "btn_replay", "btn_quit",
                                              "btnMore",      "txt1",       "txt2"};
  // Where the cross-promotion banner goes inside the overlay (px).
  static constexpr double kBannerX = 400, kBannerY = 90, kBannerW = 350, kBannerH = 350;

  static bool active;                          // the overlay is up
  static std::shared_ptr<plat::Clip> pauseMC;  // the overlay clip while it is up

  static void InitOnce() { active = false; }
  // Opens the overlay; callers make sure it is not up already.
  static void Pause(int32_t type = 1);
  static bool IsPaused() { return active; }
  // Closes the overlay: the clip leaves the root container with its banner.
  static void Unpause();

  // The overlay's buttons.
  // The race goes on at the next tick where it stopped.
  static void pressed_buttonContinue(plat::Event& e);
  // The day starts afresh on the same race page: nothing graded or saved.
  static void pressed_buttonRestartLevel(plat::Event& e);
  // The animated change to the title, which stops the race.
  static void pressed_buttonQuit(plat::Event& e);
  // Opens the store's address; the overlay stays up.
  static void buttonUpgradePressed(plat::Event& e);
  static void pressed_buttonHelp(plat::Event&) {}
};

}  // namespace torvane
