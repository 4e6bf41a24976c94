#pragma once
// The page "gamecomplete": the season is over; its three-frame continue
// button opens the result page. Nothing in the game asks for it.
#include "pages/BasePageInstance.h"

namespace torvane {

class Kiv_GameCompleteScreen : public BasePageInstance {
 public:
  static constexpr const char* kClip = "Screen_GameComplete";
  void InitScreen() override;
  void ExitScreen() override;
};

}  // namespace torvane
