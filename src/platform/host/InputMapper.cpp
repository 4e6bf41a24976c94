/*
 * Translates SDL mouse and finger events into stage contacts, remembering which are down and where
 * they were last. feed converts a position through the viewport, updates that state and then emits
 * the touch event before the pointer event. Later moves and releases are matched against the
 * stored state, so those of a press that was never accepted are dropped. The viewport depends on
 * both window and stage size and is refitted when either is set.
 */
#include "platform/host/InputMapper.h"

#include <SDL.h>

namespace plat {

void InputMapper::setWindowSize(int w, int h) {
  // A zero or negative size becomes 1, so the fit always gets a positive window size.
  windowW_ = w > 0 ? w : 1;
  windowH_ = h > 0 ? h : 1;
  viewport_ = StageViewport::Fit(windowW_, windowH_, stageW_, stageH_);
}

void InputMapper::setStageSize(int w, int h) {
  stageW_ = w;
  stageH_ = h;
  viewport_ = StageViewport::Fit(windowW_, windowH_, stageW_, stageH_);
}

// A freed slot keeps its old SDL id, so the used flag has to be checked as well.
int InputMapper::slotOf(int64_t sdlId) const {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i].used && fingers_[i].sdlId == sdlId) return i;
  return -1;
}

bool InputMapper::feed(const SDL_Event& e, const Sink& out) {
  auto mouse = [&](InputKind k) { out({k, 0, mouseX_, mouseY_, true}); };
  auto mousePos = [&](int x, int y) {
    const Point p = viewport_.toStage({static_cast<double>(x), static_cast<double>(y)});
    mouseX_ = p.x;
    mouseY_ = p.y;
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // made up from a finger
      mousePos(e.motion.x, e.motion.y);
      if (mouseDown_) mouse(InputKind::TouchMove);
      mouse(InputKind::PointerMove);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      if (e.button.button != SDL_BUTTON_LEFT) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Drops a repeated press, and also the release of a press that began on a bar, as that never
      // set mouseDown_.
      if (down == mouseDown_) return true;
      // Only presses are tested against the bars; a drag released over one must still end its
      // contact.
      if (down && !viewport_.onStage({static_cast<double>(e.button.x), static_cast<double>(e.button.y)}))
        return true;  // on a bar
      mousePos(e.button.x, e.button.y);
      mouseDown_ = down;
      mouse(down ? InputKind::TouchBegin : InputKind::TouchEnd);
      mouse(down ? InputKind::PointerDown : InputKind::PointerUp);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // made up from the mouse
      // SDL gives finger positions as fractions of the window: 0.5 across a window 800 wide is
      // 400.
      const Point window{static_cast<double>(e.tfinger.x) * windowW_,
                         static_cast<double>(e.tfinger.y) * windowH_};
      const Point stage = viewport_.toStage(window);
      const double x = stage.x, y = stage.y;
      int slot = slotOf(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (slot >= 0) return true;                   // already down
        if (!viewport_.onStage(window)) return true;  // on a bar
        bool anyDown = false;
        for (int i = 0; i < kMaxFingers && slot < 0; ++i)
          if (!fingers_[i].used) slot = i;
        // Has to be worked out before the new finger is stored, or it would count itself and never
        // become primary.
        for (const Finger& f : fingers_) anyDown = anyDown || f.used;
        if (slot < 0) return true;  // more fingers than we track
        fingers_[slot] = {e.tfinger.fingerId, true, x, y};
        const bool primary = !anyDown && !mouseDown_;
        if (primary) primaryFinger_ = slot;
        out({InputKind::TouchBegin, slot + 1, x, y, primary});
        if (primary) out({InputKind::PointerDown, slot + 1, x, y, true});
        return true;
      }
      // A finger that began on a bar or found no free slot has no entry, so its moves and release
      // end here.
      if (slot < 0) return true;
      const bool primary = slot == primaryFinger_;
      fingers_[slot].x = x, fingers_[slot].y = y;
      if (e.type == SDL_FINGERMOTION) {
        out({InputKind::TouchMove, slot + 1, x, y, primary});
        if (primary) out({InputKind::PointerMove, slot + 1, x, y, true});
      } else {
        fingers_[slot].used = false;
        out({InputKind::TouchEnd, slot + 1, x, y, primary});
        if (primary) {
          // The pointer is not handed to another finger still down; it stays free until a finger
          // lands with no other contact down.
          primaryFinger_ = -1;
          out({InputKind::PointerUp, slot + 1, x, y, true});
        }
      }
      return true;
    }
    default:
      return false;
  }
}

// Clearing the flags here also means that an SDL release arriving later for the same contact finds
// nothing down and emits no second end.
void InputMapper::releaseAll(const Sink& out) {
  if (mouseDown_) {
    mouseDown_ = false;
    out({InputKind::TouchEnd, 0, mouseX_, mouseY_, true});
    out({InputKind::PointerUp, 0, mouseX_, mouseY_, true});
  }
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!fingers_[i].used) continue;
    fingers_[i].used = false;
    const bool primary = i == primaryFinger_;
    const double x = fingers_[i].x, y = fingers_[i].y;
    out({InputKind::TouchEnd, i + 1, x, y, primary});
    if (primary) out({InputKind::PointerUp, i + 1, x, y, true});
  }
  primaryFinger_ = -1;
}

}  // namespace plat
