#pragma once
// The page "areyousure_cleardata": yes wipes the career (as at a first
// start, every championship result -1 too), saves it and returns to the
// title, after the save notice when the save wrote nothing;
// no returns to the title. No button of the game asks for it.
// Leaving does nothing: its buttons go with its clip.
#include "pages/BasePageInstance.h"

namespace torvane {

class Kiv_AreYouSure_ClearData : public BasePageInstance {
 public:
  static constexpr const char* kClip = "Screen_ClearSave";
  void InitScreen() override;
  void ExitScreen() override {}
  void buttonYesPressed();
  void buttonNoPressed();
};

}  // namespace torvane
