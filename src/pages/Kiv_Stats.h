#pragma once
// The page "statsscreen": every career statistic's name and value, one a
// line, and a continue button back to the return page it was asked with.
// No button of the game asks for it.
#include "pages/BasePageInstance.h"

namespace torvane {

class Kiv_Stats : public BasePageInstance {
 public:
  static constexpr const char* kClip = "Screen_Stats";
  void InitScreen() override;
  void ExitScreen() override;
};

}  // namespace torvane
