/*
 * Hands out particle slots in index order, runs each claimed slot's step and paints what is
 * visible. Once the ring is full, a claim overwrites the slot claimed longest ago. Update and
 * drawing both walk the whole ring and skip inactive slots, so ending a particle needs no removal.
 * InitOnce has to run first, because Add has nothing to give while the list is empty.
 */
#include "items/Particles.h"

#include <cmath>

#include "frame/DisplayObj.h"
#include "frame/Utils.h"
#include "platform/gfx/Bitmap.h"

namespace torvane {

int32_t Particles::max = 0;
std::vector<Particle> Particles::list;
int32_t Particles::nextIndex = 0;
double Particles::gravity = 2;
int32_t Particles::currentLevelIndex = 0;
plat::Bitmap* Particles::scrollScreenBD = nullptr;
plat::Point Particles::scrollScreenOrigin;

void Particles::InitOnce(int32_t count) {
  max = count > 0 ? count : 0;
  list.assign(static_cast<size_t>(max), Particle{});
  nextIndex = 0;
}

void Particles::Reset() {
  nextIndex = 0;
  for (Particle& p : list) p.active = false;
}

Particle* Particles::Add(double x, double y) {
  if (list.empty()) return nullptr;
  Particle& p = list[static_cast<size_t>(nextIndex)];
  // With max 3 the slots go 0, 1, 2, 0.
  nextIndex = nextIndex + 1 >= max ? 0 : nextIndex + 1;
  p.active = true;
  p.timer = 0;
  p.alpha = 1;
  p.alphaAdd = 0;
  p.visible = true;
  p.xpos = x;
  p.ypos = y;
  p.angle = 0;
  p.psize = 1;
  p.dobj = nullptr;
  return &p;
}

void Particles::Update() {
  for (Particle& p : list) {
    if (p.active && p.updateFunction) (p.*p.updateFunction)();
  }
}

namespace {

// Whole pixels of a drawing position; false when it lies far outside any bitmap.
bool PixelOf(double v, int& out) {
  // The negated test also rejects NaN, and the bound keeps the cast to int defined.
  if (!(std::fabs(v) < 1e9)) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

void Particles::Render(plat::Bitmap& target, double cameraX, double cameraY) {
  for (Particle& p : list) {
    if (!p.active || !p.visible) continue;
    const double x = p.xpos - cameraX, y = p.ypos - cameraY;
    if (p.dobj) {
      // A frame still NaN is drawn as frame 0, since casting it would be undefined.
      const int32_t f = std::isfinite(p.frame) ? static_cast<int32_t>(p.frame) : 0;
      if (p.angle == 0 && p.alpha == 1) {
        p.dobj->RenderAt(f, target, x, y);
      } else {
        p.dobj->RenderAtRotScaled(f, target, x, y, 1, p.angle);
      }
      continue;
    }
    int px, py;
    if (!PixelOf(x, px) || !PixelOf(y, py)) continue;
    switch (p.psize) {
      case 1:
        target.setPixel32(px, py, p.color);
        break;
      case 2:
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 2; ++i) target.setPixel32(px + i, py + j, p.color);
        break;
      case 3: {
        // The alpha byte is ORed in, so it comes through unchanged only when the top byte of color
        // is 0.
        const uint32_t c = p.color | (Utils::NumberToUint(p.alpha) << 24);
        for (int j = -1; j <= 1; ++j)
          for (int i = -1; i <= 1; ++i) target.setPixel32(px + i, py + j, c);
        break;
      }
      default:
        break;
    }
  }
}

int32_t Particles::CountActive() {
  int32_t n = 0;
  for (const Particle& p : list) n += p.active ? 1 : 0;
  return n;
}

}  // namespace torvane
