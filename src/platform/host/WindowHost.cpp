/*
 * Runs the game in an SDL window. Before each tick it drains SDL's event queue: the input mapper
 * gets the first look at an event and turns what it takes into queued input, and the rest change
 * keys, focus, window size or the quit request. The loop then runs the tick and waits for a
 * deadline on the real clock. Drawing copies the stage into a texture and scales that to the
 * window. The destructor frees the SDL objects, also for a creation that fails half way.
 */
#include "platform/host/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/Clock.h"
#include "platform/host/StageViewport.h"

namespace plat {

namespace {

// SDL's drivers that show nothing: with no display it falls back to
// offscreen. Only a user who asks for one gets a window there.
bool ShowsNothing(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// An empty SDL_VIDEODRIVER counts as unset, so it does not let a driver that shows nothing
// through.
bool DriverChosenByUser() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  return chosen && *chosen;
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Create(const std::string& title, std::string* error) {
  auto fail = [&](const char* what) -> std::unique_ptr<WindowHost> {
    // SDL's message is copied here, before the half-made host is destroyed and its clean-up makes
    // further SDL calls.
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  // We own the mouse <-> touch mapping; ask SDL not to synthesise either
  // (the mapper also drops what it still makes up).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video");
  // Made only after SDL has started, because the destructor shuts the subsystems down again. From
  // here an early return frees just what exists, since unset pointers stay null.
  std::unique_ptr<WindowHost> h(new WindowHost());
  if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothing(driver) && !DriverChosenByUser()) {
    if (error) *error = std::string("no display (SDL's video driver is \"") + driver + "\")";
    return nullptr;
  }
  h->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStageWidth,
                                kStageHeight, SDL_WINDOW_RESIZABLE);
  if (!h->window_) return fail("window");
  h->renderer_ = SDL_CreateRenderer(h->window_, -1, 0);
  if (!h->renderer_) h->renderer_ = SDL_CreateRenderer(h->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!h->renderer_) return fail("renderer");
  h->texture_ = SDL_CreateTexture(h->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kStageWidth, kStageHeight);
  if (!h->texture_) return fail("texture");
  SDL_SetRenderDrawColor(h->renderer_, 0, 0, 0, 255);  // the bars beside the stage
  int w = kStageWidth, hh = kStageHeight;
  SDL_GetWindowSize(h->window_, &w, &hh);
  h->mapper_.setWindowSize(w, hh);
  h->mapper_.setStageSize(kStageWidth, kStageHeight);
  h->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  h->hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  if (const char* log = std::getenv("TORVANE_FRAME_LOG"); log && *log && !h->frameLog_.Open(log)) {
    std::fprintf(stderr, "torvane: TORVANE_FRAME_LOG: cannot write %s (%s); there is no frame log\n", log,
                 h->frameLog_.Error().c_str());
  }
  return h;
}

bool WindowHost::ShowMessage(const std::string& title, const std::string& text) {
  // SDL counts subsystem starts, so this start and the quit below leave the video of a host that
  // is already running in place.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool shown = false;
  if (!ShowsNothing(SDL_GetCurrentVideoDriver()))
    shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown;
}

// Frees in reverse order of making: the texture belongs to the renderer, and the renderer to the
// window.
WindowHost::~WindowHost() {
  frameLog_.Close();
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowHost::pollEvents() {
  const auto sink = [this](const InputEvent& ev) { queueInput(ev); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (mapper_.feed(e, sink)) continue;
    switch (e.type) {
      case SDL_QUIT:
        quit(0);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key gives one press and one release.
        if (!e.key.repeat) keyChanged(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        minimised_ = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        minimised_ = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            mapper_.setWindowSize(e.window.data1, e.window.data2);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            mapper_.releaseAll(sink);  // button-up events may never arrive now
            releaseKeys();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            quit(0);
            break;
        }
        break;
    }
    // Worked out after an event and not once per poll, so a loss and a return of focus in the same
    // poll both reach setActive.
    setActive(focused_ && !minimised_);
  }
}

uint64_t WindowHost::runTicks(uint64_t n) {
  uint64_t done = 0;
  double deadline = Clock::NowMs();
  while (done < n && !quitRequested()) {
    pollEvents();
    if (quitRequested()) break;
    const double start = frameLog_.IsOpen() ? Clock::NowMs() : 0;
    runTick();
    if (frameLog_.IsOpen())
      frameLog_.Print("%llu %.2f %s\n", static_cast<unsigned long long>(ticks()), Clock::NowMs() - start,
                      tickLabel());
    ++done;
    if (!paced_) continue;
    // The deadline moves by whole ticks from the last deadline, not from now, so the fractions cut
    // off for SDL_Delay do not add up. A tick late by less than kTickMs skips the wait, and the
    // next wait is shorter.
    deadline += kTickMs;
    const double now = Clock::NowMs();
    if (now < deadline) {
      SDL_Delay(static_cast<Uint32>(deadline - now));
    } else if (now > deadline + kTickMs) {
      deadline = now;  // a slow tick slows the game; no burst to catch up
    }
  }
  return done;
}

// Uses the window's size and not the renderer's output size, since desktop positions are counted
// in window units.
Point WindowHost::stageToScreen(Point stage) const {
  int x = 0, y = 0, w = kStageWidth, h = kStageHeight;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  const Point in = StageViewport::Fit(w, h).toWindow(stage);
  return {x + in.x, y + in.y};
}

int WindowHost::run() {
  while (!quitRequested()) runTicks(UINT64_MAX);
  return exitCode_;
}

void WindowHost::present() {
  SDL_UpdateTexture(texture_, nullptr, stage().data(), stage().stride());
  // In the renderer's own pixels, which a high-density display makes more
  // than the window's.
  int w = kStageWidth, h = kStageHeight;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const IRect r = StageViewport::Fit(w, h).rect();
  const SDL_Rect to{r.x, r.y, r.w, r.h};
  // Clears the whole target with the black set in Create; without it old pixels could stay in the
  // bars after a resize.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &to);
  SDL_RenderPresent(renderer_);
}

void WindowHost::showCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void WindowHost::setHandCursor(bool hand) {
  // A cursor SDL could not make is null; the current one then stays.
  if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

}  // namespace plat
