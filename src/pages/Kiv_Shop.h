#pragma once
// The garage, page "shop": the player's car in its paint with its car
// sponsor's logo, fifteen paint swatches (free), the six upgrade slots with
// their levels and prices (paid at once, no confirmation), the cash, a cash
// button, and continue, which writes the save slot and opens the calendar
// (after the save notice when the save wrote nothing).
// The page keeps no state of its own: every refresh reads the car record,
// the paint table and the cash.
#include <cstdint>

#include "pages/BasePageInstance.h"

namespace plat {
class DisplayObject;
}

namespace torvane {

class Kiv_Shop : public BasePageInstance {
 public:
  static constexpr const char* kClip = "upgradesScreen";
  static constexpr int32_t numSwatches = 15;
  static constexpr int32_t cheatCash = 99999;
  static constexpr int32_t maxUpgradeLevel = 10;

  void InitScreen() override;
  void ExitScreen() override;
  // When the page change has finished: the clip plays from frame 1.
  void TransitionComplete();

  // --- controls ---
  // With the car owned: save, then the animated change to the calendar
  // (after the notice of a save that wrote nothing).
  void buttonContinuePressed();
  // 99999 more cash, held at the 32-bit limit.
  void buttonCheatPressed();
  // Paint colour 0..14 (swatch n is colour n - 1).
  void SwatchPressed(int32_t colorIndex);
  // Slot 0..5: with the car owned, below the top level and the price at
  // most the cash, pays and raises the level; otherwise nothing.
  void UpgradePressed(int32_t slot);

  // The car picture, the upgrade slots, the swatches and the money text.
  void Refresh();
  void RefreshCar();
  void RefreshUpgrades();
  void RefreshSwatches();

  // Paints a white drawing in paint colour 0..15: multipliers 1, offsets
  // the colour less 255.
  static void Tint(plat::DisplayObject& obj, int32_t colorIndex);
};

}  // namespace torvane
