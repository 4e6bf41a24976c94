#pragma once
// The hint pop-ups, a static holder: five gameplay hints with a shown flag
// each and the queue of hint pop-ups of a race. Nothing queues a hint, so
// in play the queue stays empty and no hint is shown; the flags are not
// saved.
#include <string>
#include <vector>

#include "pages/HintPopup.h"
#include "platform/store/StoreValue.h"

namespace plat {
class Container;
struct Event;
}  // namespace plat
namespace torvane {

class HintPopups {
 public:
  static constexpr const char* kClip = "HintPopupMC";
  static constexpr int32_t kShowTicks = 150;  // 5 seconds

  static std::vector<HintPopup> list;          // the five hints in order
  static std::vector<HintPopup> displayQueue;  // copies queued for showing
  static bool active;                          // true after InitOnce

  // An empty queue, the five hints not shown, active.
  static void InitOnce();
  static void ResetEverything() { InitOnce(); }
  // An empty queue; every race start.
  static void InitForLevel() { displayQueue.clear(); }
  // Takes every queued hint's clip off the parent (and its buttons' wiring)
  // and forgets it.
  static void ExitForLevel(plat::Container* parent);

  // --- reached by no path ---
  // Queues a copy of the first hint not yet shown for kShowTicks and marks
  // it shown; nothing when inactive or all are shown.
  static void ShowNext();
  // False for an empty queue. Otherwise the head is shown in a new clip on
  // the parent, and taken off with its button once its timer is 0; the
  // timer is never counted down here.
  static bool UpdateDisplayQueue(plat::Container& parent);
  static void buttonOKPressed(plat::Event& e);
  static void buttonNoMorePressed();
  static bool IsDisplayQueueActive() { return !displayQueue.empty(); }
  // The first hint not yet shown, or none.
  static HintPopup* GetNextNotShown();
  // {active, shown: [five flags]}.
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);

 private:
  static void TakeOff(HintPopup& hint, plat::Container* parent);
};

}  // namespace torvane
