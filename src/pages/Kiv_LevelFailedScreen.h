#pragma once
// The page "levelfailed": a race ended without success. A plan of the road
// in red inside mapMarker's bounds, the player's run traced over it in
// white one step a frame, a replay of the day or the calendar, and one
// interstitial advert a visit. No path of the game asks for it.
#include <memory>
#include <string>
#include <vector>

#include "pages/BasePageInstance.h"
#include "platform/base/Geometry.h"
#include "platform/display/EventSource.h"

namespace plat {
class Shape;
}  // namespace plat
namespace torvane {

class Kiv_LevelFailedScreen : public BasePageInstance {
 public:
  struct Task {
    explicit Task(std::string t) : type(std::move(t)) {}
    std::string type;
  };

  std::shared_ptr<plat::Shape> roadPlan;  // over all the clip's children while the page lives
  bool shownAd = false;
  std::vector<Task> completedList;  // "time", "place"; nothing reads it

  void InitScreen() override;
  void ExitScreen() override;
  // The clip over an opaque black picture.
  void RenderForTransition(plat::Bitmap& picture) override;
  // End of every frame: the advert, then one more step of the trace.
  void OnEnterFrame();
  // Plays the clip on from frame 1.
  void TransitionComplete();

  // The plan's rectangle: mapMarker's bounds in the clip (empty without it).
  plat::Rect PlanRect() const;

 private:
  plat::ListenerId frameListener_ = 0;
  bool traced_ = false;                            // the trace has reached the final distance
  std::shared_ptr<plat::DisplayObject> backdrop_;  // copyScreenBD under the clip in a wipe picture
};

}  // namespace torvane
