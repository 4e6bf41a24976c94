#pragma once
// The loading page "preparingscreen", the first page of every run. Once the
// wipe that brings it in has ended it builds its list of library graphics
// into the display cache, one a frame, moving the bar from 0 to 1, and then
// asks for the title page. The sky's frames and the road designs' textures
// are built without their pictures: a race makes those it draws.
#include <cstdint>
#include <vector>

#include "pages/BasePageInstance.h"
#include "pages/PreparingObject.h"
#include "platform/display/EventSource.h"

namespace torvane {

class Kiv_PreparingScreen : public BasePageInstance {
 public:
  // The 38 entries: the road designs stand in it twice.
  std::vector<PreparingObject> list;
  int32_t index = 0;  // the next entry to build

  Kiv_PreparingScreen();
  void InitScreen() override;
  void ExitScreen() override {}
  // Registers the per-frame step; the bar back at 0.
  void OnTransitionComplete();
  // One entry built a frame; after the last, the title.
  void UpdatePreparingScreen();
  // loadBar's horizontal scale at index / (list length - 1).
  void PreparingScreenSetBar();

 private:
  plat::ListenerId step_ = 0;
};

}  // namespace torvane
