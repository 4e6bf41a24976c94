#pragma once
// The desktop host on SDL2: a resizable window (800 x 480 at start) showing
// the stage through a streaming texture, scaled by one factor to fit and
// centred with black bars (StageViewport); 30 ticks a second on the real
// clock. Mouse is the pointer and touch point 0; fingers are touch points
// 1..; keys bound with bindKeyToTouch press touch points; focus and
// minimise give activation changes; closing the window quits.
//
// With TORVANE_FRAME_LOG naming a file, each tick appends a line to it:
// the tick's number, its time in milliseconds (input, update, drawing and
// presenting) and the tick label ("12 4.31 title"). Only a regular file (or
// a new one) is taken; a failed write is told once on standard error.
#include <memory>
#include <string>

#include "platform/base/OutputFile.h"
#include "platform/host/Host.h"
#include "platform/host/InputMapper.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;

namespace plat {

class WindowHost : public Host {
 public:
  // Opens the window; gives null and sets error when SDL or the window
  // fails, or when there is no display (SDL chose its offscreen or dummy
  // driver without SDL_VIDEODRIVER asking for it).
  static std::unique_ptr<WindowHost> Create(const std::string& title, std::string* error = nullptr);
  // A message box on the desktop, with no window of ours; waits until it is
  // closed. False, and nothing shown, when there is no display.
  static bool ShowMessage(const std::string& title, const std::string& text);
  ~WindowHost() override;

  int run() override;
  // Runs up to n ticks paced at 30 a second (fewer on quit); for tools.
  uint64_t runTicks(uint64_t n);
  // Unpaced, ticks run back to back (tests, measurements).
  void setPaced(bool paced) { paced_ = paced; }

  // Where a stage point lies on the desktop, in screen pixels, as the
  // window is placed and sized now (tools that send real pointer events).
  Point stageToScreen(Point stage) const;

  void showCursor(bool visible) override;
  void setHandCursor(bool hand) override;

 protected:
  void present() override;

 private:
  WindowHost() = default;
  void pollEvents();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  InputMapper mapper_;
  bool focused_ = true, minimised_ = false;
  bool paced_ = true;
  OutputFile frameLog_{"the frame log"};  // opt-in, see above
};

}  // namespace plat
