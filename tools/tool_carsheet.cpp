// carsheet: every frame of the car sprite set composed as a race draws it:
// "car_base", "car_colour" tinted to a paint colour, one damage layer, and
// turbo "flames" added at the frame's "car_engineglow" points, on an asphalt
// grey, once with no damage and once per damage level. Uses the platform
// layer and the library alone.
//
//   carsheet out.png [R G B]        paint colour, default 255 102 0
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/Renderer.h"
#include "platform/display/TextField.h"
#include "platform/gfx/Bitmap.h"
#include "support/SheetText.h"

using torvane::SheetText;

namespace {

constexpr int kCellW = 150, kCellH = 170, kPerRow = 11, kPad = 8, kHeadH = 26;
constexpr int kFrames = 32;
const char* const kDamage[] = {"", "car_damage_level1", "car_damage_level2", "car_damage_level3"};

// Draws frame (0-based) of a clip with its registration point at (x, y).
void DrawClip(plat::Bitmap& sheet, plat::Clip* clip, int frame, double x, double y,
              const plat::ColorTransform* ct) {
  if (!clip) return;
  clip->gotoAndStop(frame + 1);
  plat::Renderer::Draw(sheet, *clip, plat::Matrix::Translate(x, y), ct);
}

// A flame frame pre-rendered once, then added onto the sheet.
struct Picture {
  plat::Bitmap bmp;
  double ox = 0, oy = 0;  // top-left from the registration point
};

Picture Prerender(plat::Clip& clip, int frame) {
  clip.gotoAndStop(frame + 1);
  const plat::Rect b = clip.bounds(&clip);
  const int x0 = int(std::floor(b.x)), y0 = int(std::floor(b.y));
  const int w = std::max(1, int(std::ceil(b.right())) - x0), h = std::max(1, int(std::ceil(b.bottom())) - y0);
  Picture p{plat::Bitmap(w, h), double(x0), double(y0)};
  plat::Renderer::Draw(p.bmp, clip, plat::Matrix::Translate(-x0, -y0));
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 5) {
    std::fprintf(stderr, "usage: carsheet out.png [R G B]\n");
    return 2;
  }
  const std::string out = argv[1];
  int rgb[3] = {255, 102, 0};
  if (argc == 5)
    for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(std::atoi(argv[2 + i]), 0, 255);
  plat::ColorTransform paint;
  paint.rOff = rgb[0] - 255;
  paint.gOff = rgb[1] - 255;
  paint.bOff = rgb[2] - 255;

  auto base = plat::Library::MakeClip("car_base");
  auto colour = plat::Library::MakeClip("car_colour");
  auto glow = plat::Library::MakeClip("car_engineglow");
  auto flames = plat::Library::MakeClip("flames");
  std::vector<std::shared_ptr<plat::Clip>> damage;
  for (const char* d : kDamage) damage.push_back(*d ? plat::Library::MakeClip(d) : nullptr);
  int missing = 0;
  for (const char* n : {"car_base", "car_colour", "car_engineglow", "flames"})
    if (!plat::Library::HasClip(n)) {
      std::fprintf(stderr, "carsheet: no clip \"%s\"\n", n);
      ++missing;
    }
  if (!base || !colour) return 1;

  std::vector<Picture> flame;
  if (flames)
    for (int f = 0; f < flames->totalFrames(); ++f) flame.push_back(Prerender(*flames, f));

  const int rows = (kFrames + kPerRow - 1) / kPerRow;
  const int blockH = kHeadH + rows * kCellH + kPad;
  plat::Bitmap sheet(kPad * 2 + kPerRow * kCellW, kPad + 4 * blockH, false, 0xFF2A2E38);
  for (int d = 0; d < 4; ++d) {
    const int by = kPad + d * blockH;
    SheetText(sheet, kPad, by, d == 0 ? std::string("no damage") : std::string(kDamage[d]), 16, 0xFFFFFF);
    for (int f = 0; f < kFrames; ++f) {
      const int cx = kPad + (f % kPerRow) * kCellW, cy = by + kHeadH + (f / kPerRow) * kCellH;
      sheet.fillRect({cx + 2, cy + 2, kCellW - 4, kCellH - 4}, 0xFF5E636C);
      const double rx = cx + kCellW / 2.0, ry = cy + kCellH - 34;
      DrawClip(sheet, base.get(), f, rx, ry, nullptr);
      DrawClip(sheet, colour.get(), f, rx, ry, &paint);
      DrawClip(sheet, damage[d].get(), f, rx, ry, nullptr);
      // Flames at this frame's exhaust points, one random-looking frame each.
      if (glow && !flame.empty() && f < glow->totalFrames()) {
        glow->gotoAndStop(f + 1);
        int i = 0;
        for (const plat::ObjPtr& m : glow->children()) {
          const Picture& p = flame[(f * 3 + i++) % flame.size()];
          sheet.draw(p.bmp, plat::Matrix::Translate(rx + m->x + p.ox, ry + m->y + p.oy), nullptr,
                     plat::Blend::Add);
        }
      }
      for (int k = -4; k <= 4; ++k) {
        sheet.setPixel32(int(rx) + k, int(ry), 0xFFFF00FF);
        sheet.setPixel32(int(rx), int(ry) + k, 0xFFFF00FF);
      }
      SheetText(sheet, cx + 6, cy + kCellH - 24, std::to_string(f), 12, 0xE8ECF2);
    }
  }
  if (!sheet.writePNG(out)) {
    std::fprintf(stderr, "carsheet: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %s\n", out.c_str());
  return missing ? 1 : 0;
}
