#pragma once
// The one in-race HUD: made at start-up, reset at each race start and
// refreshed every tick of play. It also ties the boost flag to the
// accelerate flag of Main.
#include <memory>

namespace plat {
class Clip;
}

namespace torvane {

class HudController {
 public:
  std::shared_ptr<plat::Clip> hudMC;  // the HUD clip "hud"; race start adds it to the race page
  bool visible = false;
  bool boostEmpty = false;  // the boost meter shows empty

  HudController() = default;
  // Makes the HUD clip, wires its pause and mute buttons and hides it.
  void InitOnce();
  // The mute buttons' states from the sound settings; today nothing.
  // The icons of btn_sfxMute and btn_musicMute to the current mute states.
  void SetupMuteButtons();
  // Refreshes the HUD and shows it; while speed1 is set it also sets up1,
  // and it clears speed1 when the boost meter shows empty.
  void Update();
  // Hides the HUD, resets its per-race elements and clears left1, right1,
  // speed1 and up1.
  void InitForLevel();
  // The start lights of a rolling start; today nothing shows.
  void StartStartLights();
};

}  // namespace torvane
