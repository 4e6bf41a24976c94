#pragma once
// The document class: the root display container of the game. It runs the
// whole start-up in one fixed order inside its added-to-stage notification
// (so the first page is open before the first frame), owns the screen bitmap
// every race frame ends in, installs the one per-frame callback that drives
// the game, reacts to deactivation and activation, and holds the five touch
// flags through which the HUD's buttons steer the player's car.
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "platform/display/BitmapNode.h"
#include "platform/display/Clip.h"
#include "platform/display/EventSource.h"
#include "platform/gfx/Bitmap.h"

namespace plat {
class Host;
}

namespace torvane {

class Main : public plat::Clip {
 public:
  static Main* theRoot;         // set at start-up
  static plat::Host* theStage;  // the host showing the stage
  // --- touch flags, set and cleared by the HUD's buttons ---
  static bool left1;   // steer left
  static bool right1;  // steer right
  static bool speed1;  // boost
  static bool up1;     // accelerate
  static bool down1;   // brake

  double ftime = std::numeric_limits<double>::quiet_NaN();  // frame-time factor of calcFrameTime
  double currentTime = 0;                                   // ms of the last calcFrameTime
  std::shared_ptr<plat::Bitmap> screenBD;                   // 800 x 480, opaque: every race frame ends here
  std::shared_ptr<plat::BitmapNode> screenB;                // shows screenBD; the race page adds it
  double timeForFrame = std::numeric_limits<double>::quiet_NaN();  // ms
  double fps = std::numeric_limits<double>::quiet_NaN();
  int32_t framecounter = 0;
  double secondCounter = 0;  // ms
  int32_t renderCount = 0;
  int32_t frameSkipCount = 0;
  double timeForUpdate = 0;  // ms the last update and render took
  bool adLoaded = false;

  // Step 1 of start-up: stage scaling, the added-to-stage registration,
  // the cross-promotion client.
  Main();
  ~Main() override;

  // Hands the host to the stage and makes a Main its root, which runs the
  // whole start-up before this returns. The sound output is the caller's.
  static std::shared_ptr<Main> Launch(plat::Host& host);

  // --- start-up, in the order it runs ---
  void added_to_stage();
  void init_api() {}
  void start_game();
  void start_game2();
  void InitDrawScreen();
  // Removes every child, last first.
  void ClearStage();

  // --- per frame ---
  // Sound fades, then RunLevel.
  void MainLoop();
  // UpdateGameplay of Game, then Render with screenBD.
  void RunLevel();
  void Render(plat::Bitmap& bd);

  // --- application notifications: only the global sound volume changes ---
  void handleDeactivate();
  void handleactivate();

  static void show_my_ad(int32_t n = 1) {}
  static void ad2() {}

  // Not called by the game.
  void calcFrameTime();
  void DisplayStageNames();
  static void log(std::string_view text);

 private:
  plat::ListenerId addedListener_ = 0;
  plat::ListenerId frameListener_ = 0;
};

}  // namespace torvane
