// The flat, screen-space draw of the game object and the overlay kinds
// built on it (health bar, score overlay, message, help text, scrolling
// background, polygon layer). Positions in screen units, relative to the
// flat camera (Game::camera x and y) unless said otherwise. No kind of the
// race draws this way.
#include <algorithm>
#include <cmath>

#include "frame/DisplayObj.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "platform/gfx/Bitmap.h"
#include "race/Camera.h"
#include "race/Game.h"

namespace torvane {

namespace {

constexpr double kCullLeft = -200, kCullRight = 820;  // the 800-unit screen plus 20

double CameraX() { return Game::camera ? Game::camera->x : 0; }
double CameraY() { return Game::camera ? Game::camera->y : 0; }

// A frame index from a real frame; 0 for a frame that is not a number.
int32_t FrameIndex(double frame) { return Utils::ClampToInt(frame); }

// The sprite's frame at (x, y): rotated and scaled when either is not
// neutral, else a plain copy; mirrored with flip.
void DrawSprite(DisplayObj& sprite, int32_t frame, plat::Bitmap& bd, double x, double y, double s, double a,
                bool flip, bool smooth) {
  if (s != 1 || a != 0) {
    if (flip) {
      sprite.RenderAtRotScaled_Xflip(frame, bd, x, y, s, a, nullptr, smooth);
    } else {
      sprite.RenderAtRotScaled(frame, bd, x, y, s, a, nullptr, smooth);
    }
  } else if (flip) {
    sprite.RenderAtXFlip(frame, bd, x, y);
  } else {
    sprite.RenderAt(frame, bd, x, y);
  }
}

// One scrolling layer drawn twice side by side from -(p mod w).
void DrawTiled(DisplayObj& sprite, int32_t frame, plat::Bitmap& bd, double p) {
  const int32_t w = sprite.GetWidth(frame);
  if (w <= 0 || !std::isfinite(p)) {
    sprite.RenderAt(frame, bd, 0, 0);
    return;
  }
  double offset = std::fmod(p, w);
  if (offset < 0) offset += w;  // p raised by whole tile widths until not negative
  sprite.RenderAt(frame, bd, -offset, 0);
  sprite.RenderAt(frame, bd, -offset + w, 0);
}

}  // namespace

void GameObj::Render(plat::Bitmap& target) {
  bd = &target;
  if (!visible) return;
  if (flatRenderFunction) {
    flatRenderFunction();
  } else {
    RenderDispObjNormally();
  }
}

void GameObj::RenderShadow(plat::Bitmap& target) {
  bd = &target;
  if (!visible || !renderShadowFlag || !dobj) return;
  if (renderShadowFunction) {
    renderShadowFunction();
  } else {
    RenderDispObjShadow();
  }
}

void GameObj::RenderDispObjShadow(bool relative) {
  if (!bd || !dobj) return;
  const double x = relative ? xpos - CameraX() : xpos;
  const double y = relative ? ypos - CameraY() : ypos;
  dobj->RenderAtRotScaled(FrameIndex(frame), *bd, x, y, scale, dir, &shadowCT, true);
}

void GameObj::RenderDispObjNormally(bool relative) {
  if (!bd || !dobj) return;
  const double x = relative ? xpos - CameraX() : std::round(xpos);
  const double y = relative ? ypos - CameraY() : std::round(ypos);
  if (!(x >= kCullLeft && x <= kCullRight)) return;
  DrawSprite(*dobj, FrameIndex(frame), *bd, x, y, scale, dir, xflip, renderSmooth);
}

void GameObj::RenderDispObjAt(double x, double y, DisplayObj* sprite, int32_t spriteFrame,
                              const plat::ColorTransform*, double rot, double s, bool relative, bool clip) {
  if (!bd || !sprite) return;
  x = std::round(x);
  y = std::round(y);
  if (relative) {
    x -= std::round(CameraX());
    y -= std::round(CameraY());
  }
  if (clip && !(x >= kCullLeft && x <= kCullRight)) return;
  DrawSprite(*sprite, spriteFrame, *bd, x, y, s, rot, xflip, renderSmooth);
}

void GameObj::RenderHealthBar(double offsetX, double offsetY) {
  if (!bd) return;
  const double x = xpos + offsetX - CameraX() - 10;
  const double y = ypos + offsetY - CameraY();
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const int ix = Utils::ClampToInt(x), iy = Utils::ClampToInt(y);
  bd->fillRect({ix, iy, 20, 3}, 0xFF000000);
  const double share = maxHealth > 0 ? health / maxHealth : 0;
  const int red = std::isfinite(share) ? static_cast<int>(20 * std::clamp(share, 0.0, 1.0)) : 0;
  if (red > 0) bd->fillRect({ix, iy, red, 3}, 0xFFFF0000);
}

void GameObj::InitScoreOverlay() {
  updateFunction = [this] { UpdateScoreOverlay(); };
  flatRenderFunction = [this] { RenderScoreOverlay(); };
}

void GameObj::UpdateScoreOverlay() {
  yvel -= 0.002;
  ypos += yvel;
  scale += scaleVel;
  if (scale > 1) scaleVel -= scaleAcc;
  if (scale < 1) scaleVel += scaleAcc;
  scaleVel = std::clamp(scaleVel, -scaleMax, scaleMax);
  scaleMax *= 0.95;
  if (scaleMax <= 0.01) RemoveObject();
}

void GameObj::InitMessage() {
  updateFunction = [this] { UpdateMessage(); };
}

void GameObj::UpdateMessage() {
  xpos = CameraX() + 320;
  ypos = CameraY() + 100;
  if (--timer <= 0) RemoveObject();
}

void GameObj::InitHelpText() {
  updateFunction = [this] { GameObj_UpdateHelpText(); };
}

void GameObj::GameObj_UpdateHelpText() {
  switch (state) {
    case 0:
      visible = false;
      if (--timer <= 0) {
        visible = true;
        state = 1;
      }
      break;
    case 1:
      PlayAnimation();
      state = 2;
      break;
    default:
      PlayAnimation();
      break;
  }
}

void GameObj::InitBackground() {
  xpos = ypos = 0;
  frame = 0;
  updateFunction = [this] { UpdateBackground(); };
  flatRenderFunction = [this] { RenderBackground(); };
}

void GameObj::UpdateBackground() {
  xpos1 = CameraX() * 0.05;
  xpos = CameraX() * 0.2;
}

void GameObj::RenderBackground() {
  if (!bd) return;
  if (dobj2) dobj2->RenderAt(0, *bd, 0, 0);
  if (dobj1) DrawTiled(*dobj1, 0, *bd, xpos1);
  if (dobj) DrawTiled(*dobj, FrameIndex(frame), *bd, xpos);
}

void GameObj::InitPolyLayer() {
  zpos = 0;
  updateFunction = [this] { UpdatePolyLayer(); };
  flatRenderFunction = [this] { RenderPolyLayer(); };
}

void GameObj::RenderPolyLayer() {
  const plat::Bitmap* scroll = Game::scrollScreenBD.get();
  if (!bd || !scroll || scroll == bd) return;
  const int x =
      Utils::ClampToInt(std::round(Game::boundingRectangle.x)) - Utils::ClampToInt(std::round(CameraX()));
  const int y =
      Utils::ClampToInt(std::round(Game::boundingRectangle.y)) - Utils::ClampToInt(std::round(CameraY()));
  bd->copyPixels(*scroll, {0, 0, scroll->width(), scroll->height()}, x, y);
}

}  // namespace torvane
