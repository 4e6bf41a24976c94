#pragma once
// The result page "levelcomplete", opened at once when a race ends: the
// panel of the day's kind filled by the day, the save notice when the
// race's save wrote nothing, then, when this run raised the day's best
// grade, the pass (or gold) pop-up and after it, when the day awarded a car
// sponsor, the sponsor pop-up. With nothing to announce
// it asks for the calendar as soon as it is current, so the panel is seen
// only in that wipe. Opened with no day chosen it shows no panel and goes
// on to the calendar. Leaving shows a ready interstitial, or asks for one.
#include <memory>
#include <string>

#include "pages/BasePageInstance.h"

namespace plat {
class BitmapNode;
}
namespace torvane {

class Kiv_LevelComplete : public BasePageInstance {
 public:
  static constexpr const char* kPassedText = "You have PASSED the event. try for a GOLD award.";
  static constexpr const char* kGoldText = "Great, you won GOLD!";
  // The six panels of `inner`, one per kind of day.
  static constexpr const char* kPanels[] = {"race",  "championship", "overtaking",
                                            "gates", "grudge",       "MyRoadBlocks"};

  void InitScreen() override;
  void ExitScreen() override;
  // Game::copyScreenBD under the clip, then the clip.
  void RenderForTransition(plat::Bitmap& picture) override;
  // Once, when current: the notice of a booking that was not saved, then
  // (Announce) the pass pop-up, or straight on to the calendar.
  void TransitionComplete();
  void Announce();

  // --- button reactions ---
  void buttonContinuePressed();  // the garage
  void buttonTryAgainPressed();  // the same day again
  void buttonMorePressed();      // the store page
  void buttonPopupContinuePressed();
  void buttonSponsorContinuePressed();
  void buttonMenuPressed();  // wired to no button

  // "Prize money is now worth 2x the original amount" for a multiplier of 2.
  static std::string SponsorText(double multiplier);

 private:
  void ToCalendar();
  std::shared_ptr<plat::BitmapNode> backdrop_;  // under the clip for a wipe picture
};

}  // namespace torvane
