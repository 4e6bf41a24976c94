#pragma once
// The race page "gamescreen": being made starts the race of the chosen day,
// being left stops it. Its clip is an empty container holding the screen
// bitmap that the per-frame loop renders the race into, with the HUD over
// it once the race has started.
#include "pages/BasePageInstance.h"

namespace torvane {

class Kiv_GameScreen : public BasePageInstance {
 public:
  // Black screen bitmap into a new container, the race started, one update
  // and one render, so the page's first picture is the race's first frame.
  void InitScreen() override;
  // The race stopped (music plays on) and the screen bitmap taken out.
  void ExitScreen() override;
};

}  // namespace torvane
