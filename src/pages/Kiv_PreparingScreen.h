#pragma once
// The loading page "preparingscreen", the first page of every run. Once the
// wipe that brings it in has ended it builds its list of library graphics
// into the display cache, one a frame, moving the bar from 0 to 1, and then
// asks for the title page.
//
// A clip of big frames (the road designs' verges of 2048 x 256) would take
// longer than a frame to decode in its one build; so, besides its build,
// each tick decodes one big picture of the next few entries and holds it,
// and the build later takes the decoded pictures up. The sky's frames are
// built without their pictures: a race makes the one it draws.
#include <cstdint>
#include <memory>
#include <vector>

#include "pages/BasePageInstance.h"
#include "pages/PreparingObject.h"
#include "platform/display/EventSource.h"
#include "platform/gfx/Bitmap.h"

namespace plat {
class Clip;
}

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

  static constexpr int32_t kLookAhead = 12;             // entries after the one built that are looked at
  static constexpr double kBigPicture = 512.0 * 512.0;  // pixels of a picture worth decoding ahead
  // The pictures decoded ahead so far, in order.
  const std::vector<std::shared_ptr<const plat::Bitmap>>& DecodedAhead() const { return decodedAhead_; }

 private:
  // Decodes the next big picture of the entries after `index` (at most
  // kLookAhead after it) that are not built yet; at most one a call.
  void DecodeAhead();

  plat::ListenerId step_ = 0;
  int32_t aheadEntry_ = 0;  // the entry looked at, and its next frame (from 1)
  int32_t aheadFrame_ = 1;
  std::shared_ptr<plat::Clip> aheadClip_;
  std::vector<std::shared_ptr<const plat::Bitmap>> decodedAhead_;
};

}  // namespace torvane
