// hostdemo: animates a small road scene through the platform layer (tiled
// sky, textured one-pixel road lines, scaled and tinted sprites, an additive
// glow, a rotating sprite, a half-transparent vector map) in the window host
// or the headless host. Touch points (mouse, fingers, arrow keys) show as
// rings. The frame at --freeze stays on screen, so a screenshot of the
// window can be compared with the PNG the headless run writes.
//
//   hostdemo [--headless] [--ticks N] [--freeze T] [--png FILE]
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"

using namespace plat;

namespace {

// Draws a moving road scene and shows input as rings, to exercise the drawing calls and both
// hosts. Art paints its bitmaps once in its constructor; Demo holds them with the input state and
// redraws the scene on each render. The host drives everything through callbacks that main sets
// before the run: input events update Demo, and render is given the tick count. The scene is
// worked out afresh from that count instead of being moved step by step, so equal ticks give an
// equal scene, apart from the rings.
constexpr int kW = Host::kStageWidth, kH = Host::kStageHeight;
constexpr int kHorizon = 200;

// Art drawn once at start-up with cairo on our bitmaps.
struct Art {
  // The heights of 256 match the `& 255` in render: a scroll offset that wraps from 255 to 0 lands
  // on the same place in the repeating texture. The wall scrolls sideways, and its width of 32
  // goes into 256 eight times.
  Bitmap sky{256, 200, false}, verge{64, 256, true}, road{200, 256, true}, wall{32, 256, true};
  Bitmap car{128, 80, true}, glow{64, 64, true};

  Art() {
    Paint(sky, [](cairo_t* cr) {
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 200);
      cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.45, 0.85);
      cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.88, 1.0);
      cairo_set_source(cr, p);
      cairo_paint(cr);
      cairo_pattern_destroy(p);
      cairo_set_source_rgb(cr, 1, 1, 1);
      for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 40 + i * 80, 60 + (i % 2) * 40, 18, 0, 2 * M_PI);
        cairo_arc(cr, 62 + i * 80, 55 + (i % 2) * 40, 24, 0, 2 * M_PI);
        cairo_fill(cr);
      }
      cairo_set_source_rgb(cr, 0.35, 0.55, 0.35);  // hills at the bottom edge
      cairo_move_to(cr, 0, 200);
      // One full sine period over the 256 columns, so the hills are at y = 175 on both edges and
      // the tiles join without a step.
      for (int x = 0; x <= 256; x += 8) cairo_line_to(cr, x, 175 + 12 * std::sin(x * 2 * M_PI / 256));
      cairo_line_to(cr, 256, 200);
      cairo_fill(cr);
    });
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 64; ++x) {
        const bool band = (y / 32) % 2;
        verge.setPixel32(x, y, x < 10 ? (band ? 0xFFE03030 : 0xFFF0F0F0) : (band ? 0xFF3C8C3C : 0xFF48A048));
      }
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool stripe = (y / 40) % 2 == 0 && x >= 96 && x < 104;
        const uint32_t grey = 0x60 + ((x * 7 + y * 13) % 9);
        road.setPixel32(x, y, stripe ? 0xFFF0F0F0 : 0xFF000000 | grey << 16 | grey << 8 | grey);
      }
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 32; ++x)
        wall.setPixel32(x, y, (y % 32 < 3 || (x + (y / 32) * 16) % 32 < 2) ? 0xFF505860 : 0xFF9098A8);
    Paint(car, [](cairo_t* cr) {
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
      cairo_rectangle(cr, 10, 55, 26, 22);
      cairo_rectangle(cr, 92, 55, 26, 22);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);  // white paint: the colour transform tints it
      cairo_move_to(cr, 6, 62);
      cairo_curve_to(cr, 6, 30, 30, 20, 64, 20);
      cairo_curve_to(cr, 98, 20, 122, 30, 122, 62);
      cairo_close_path(cr);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      cairo_set_source_rgb(cr, 0.3, 0.5, 0.7);
      cairo_rectangle(cr, 36, 30, 56, 16);
      cairo_fill(cr);
    });
    Paint(glow, [](cairo_t* cr) {
      // Alpha reaches 0 at radius 32, half the bitmap's width, so the additive blend shows no
      // square edge.
      cairo_pattern_t* p = cairo_pattern_create_radial(32, 32, 0, 32, 32, 32);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.4, 1);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.3, 0, 0);
      cairo_set_source(cr, p);
      cairo_paint(cr);
      cairo_pattern_destroy(p);
    });
  }

  template <class F>
  static void Paint(Bitmap& b, F f) {
    cairo_t* cr = cairo_create(b.cairoSurface());
    f(cr);
    cairo_destroy(cr);
    // Cairo may hold back drawing until a flush; pixels read directly need it done first.
    cairo_surface_flush(b.cairoSurface());
  }
};

struct Demo {
  Art art;
  Graphics road, map;
  Bitmap glowBack{kW, kH, false};
  uint64_t freeze = 90;
  struct Touch {
    bool down = false;
    double x = 0, y = 0;
  } touches[8];
  // Off the stage, so the pointer's ring stays out of sight until the first pointer event.
  double pointerX = -100, pointerY = -100;

  Demo() { road.reserve(480 * 12); }

  void input(const InputEvent& e) {
    if (e.kind == InputKind::PointerMove || e.kind == InputKind::PointerDown) pointerX = e.x, pointerY = e.y;
    if (!IsTouch(e.kind)) return;
    // Ids from 1000 up take slots 4 to 7 and lower ones 0 to 3: 1002 gives 4 + 2 = 6, and 5 gives
    // 1. Ids that meet in a slot overwrite each other, and the sum relies on ids not being
    // negative.
    const int slot = e.id >= 1000 ? 4 + (e.id - 1000) % 4 : e.id % 4;
    touches[slot] = {e.kind != InputKind::TouchEnd, e.x, e.y};
    std::printf("touch %d %s at %.0f,%.0f\n", e.id,
                e.kind == InputKind::TouchBegin ? "begin"
                : e.kind == InputKind::TouchEnd ? "end"
                                                : "move",
                e.x, e.y);
  }

  void render(Bitmap& stage, uint64_t tick) {
    // With freeze at 90, tick 150 still gives t = 90. The scene's motion below comes from t, so
    // adding a value that builds up from frame to frame would break the frozen picture.
    const double t = static_cast<double>(std::min(tick, freeze));
    const double curve = 140 * std::sin(t / 40), camZ = t * 40;

    // Sky and road: one canvas, one draw.
    road.clear();
    road.beginBitmapFill(&art.sky, Matrix::Translate(std::floor(-curve * 0.6), 0));
    road.drawRect(0, 0, kW, kHorizon);
    road.endFill();
    road.lineStyle(1, 0);
    // Marks that no row came before, so the wall starts at the second row at the earliest.
    double prevL = 9999999;
    for (int y = kHorizon; y < kH; ++y) {
      // The + 1 avoids dividing by zero on the horizon row. Depth falls from 20000 there to about
      // 198 at y = 300.
      const double z = 20000.0 / (y - kHorizon + 1);  // depth of the row
      const double s = 1.0 - (y - kHorizon) / double(kH - kHorizon);
      const double centre = kW / 2 + curve * s * s;
      const double half = 8 + (y - kHorizon) * 1.15;
      const double l = centre - half, r = centre + half;
      // Texture row for this depth, wrapped to 0..255: at y = 300 and t = 10 it is 19.8 + 400, cut
      // to 419, which becomes 163.
      const int wz = static_cast<int>(z * 0.1 + camZ) & 255;
      // Shifting by `y - wz` puts texture row wz on screen row y. The sideways scale grows as
      // depth shrinks.
      road.lineBitmapStyle(&art.verge, Matrix::Scale(256 / z * 4, 1).then(Matrix::Translate(l, y - wz)));
      road.moveTo(0, y);
      road.lineTo(l, y);
      // The negative scale mirrors the texture, so both verges run outward from the road's edge
      // alike.
      road.lineBitmapStyle(&art.verge, Matrix::Scale(-256 / z * 4, 1).then(Matrix::Translate(r, y - wz)));
      road.moveTo(r, y);
      road.lineTo(kW, y);
      const double wallL = l - 12 - (y - kHorizon) * 0.6;
      // The foot of the wall moves sideways from row to row; the gap is filled with one-pixel
      // columns, and a jump of 40 or more is left open.
      if (prevL < 999999 && std::abs(wallL - prevL) < 40) {
        const int a = static_cast<int>(std::min(wallL, prevL)), b = static_cast<int>(std::max(wallL, prevL));
        for (int c = a; c < b; ++c) {
          road.lineBitmapStyle(&art.wall,
                               Matrix::Scale(1, 256 / z).then(Matrix::Translate(c - wz, 2 * kHorizon - y)));
          road.moveTo(c, y - (y - kHorizon) * 0.5);
          road.lineTo(c, y);
        }
      }
      prevL = wallL;
      // Stretches the texture's 200 columns across the road: at y = 300 the road is 246 wide, a
      // scale of 1.23. It scrolls at half the verge's rate.
      road.lineBitmapStyle(
          &art.road, Matrix::Scale((r - l) / art.road.width(), 1)
                         .then(Matrix::Translate(l, y - (static_cast<int>(z * 0.05 + camZ / 2) & 255))));
      road.moveTo(l, y);
      road.lineTo(r, y);
    }
    stage.draw(road);

    // Cars far to near, tinted, clipped at a pretend crest line.
    static const ColorTransform paints[] = {{1, 1, 1, 1, 0, -200, -220, 0},
                                            {1, 1, 1, 1, -220, -60, 0, 0},
                                            {1, 1, 1, 1, -20, -40, -230, 0},
                                            {1, 1, 1, 1, -200, 0, -200, 0}};
    for (int i = 3; i >= 0; --i) {
      const double y = kHorizon + 30 + i * 70 + 10 * std::sin(t / 13 + i);
      const double s = 1.0 - (y - kHorizon) / double(kH - kHorizon);
      const double scale = 0.35 + (y - kHorizon) / 240.0;
      // Uses the same bend formula as the road rows, so a car follows the curve; odd cars stand
      // left of the centre and even ones right.
      const double x = kW / 2 + curve * s * s + (i % 2 ? -1 : 1) * 60 * scale;
      const Rect r{x - 64 * scale, y - 80 * scale, 128 * scale, 80 * scale};
      const Rect clip{r.x, r.y, r.w, i == 0 ? r.h * 0.6 : r.h};
      stage.blitScaled(art.car, r, i % 2 == 1, &paints[i], Blend::Normal, clip);
      const double g = 20 * scale * (1.2 + 0.3 * std::sin(t / 3 + i));
      const Rect flame{r.x + r.w * 0.2 - g / 2, r.y + r.h * 0.75 - g / 2, g, g};
      stage.blitScaled(art.glow, flame, false, nullptr, Blend::Add, flame);
    }
    // Order matters: the centre is moved to the origin first, so the glow turns about itself and
    // not about its corner.
    stage.draw(art.glow,
               Matrix::Translate(-32, -32).then(Matrix::Rotate(t / 10)).then(Matrix::Translate(740, 60)),
               nullptr, Blend::Add);
    stage.draw(art.car, Matrix::Translate(-64, -40)
                            .then(Matrix::Rotate(t / 15))
                            .then(Matrix::Scale(0.5, 0.5))
                            .then(Matrix::Translate(80, 70)));

    // A vector map at half alpha, and the touch rings.
    map.clear();
    map.lineStyle(10, 0xFFFFFF);
    for (int k = 0; k <= 40; ++k) {
      const double a = k * 2 * M_PI / 40;
      const double px = 60 + 45 * std::cos(a) + 10 * std::cos(3 * a), py = 45 + 30 * std::sin(a);
      k == 0 ? map.moveTo(px, py) : map.lineTo(px, py);
    }
    map.lineStyle(2, 0xFF0000);
    map.moveTo(105, 45);
    map.lineTo(115, 45);
    map.noLine();
    map.beginFill(0xFF00FF);
    const double a = t / 20;
    // Same formula as the outline, so the dot rides on it; a lap takes about 126 ticks.
    map.drawCircle(60 + 45 * std::cos(a) + 10 * std::cos(3 * a), 45 + 30 * std::sin(a), 4);
    map.endFill();
    const ColorTransform half{1, 1, 1, 0.5, 0, 0, 0, 0};
    stage.draw(map, Matrix::Translate(660, 360), &half);

    // The canvas is used again for the rings, so the map must be on the stage before this clear.
    map.clear();
    map.lineStyle(3, 0xFFFF00);
    for (const Touch& tp : touches)
      if (tp.down) map.drawCircle(tp.x, tp.y, 24);
    map.lineStyle(0, 0x000000);
    map.drawCircle(pointerX, pointerY, 6);
    stage.draw(map);
  }
};

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  uint64_t ticks = 150;  // five seconds
  std::string png;
  auto demo = std::make_unique<Demo>();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless") {
      headless = true;
    } else if (a == "--ticks" && i + 1 < argc) {
      ticks = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--freeze" && i + 1 < argc) {
      demo->freeze = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else {
      std::fprintf(stderr, "usage: hostdemo [--headless] [--ticks N] [--freeze T] [--png FILE]\n");
      return 2;
    }
  }

  // Declared after demo and so destroyed before it: the callbacks refer to demo.
  std::unique_ptr<Host> host;
  if (headless) {
    host = std::make_unique<HeadlessHost>();
  } else {
    std::string error;
    host = WindowHost::Create("torvane host demo", &error);
    if (!host) {
      std::fprintf(stderr, "hostdemo: %s\n", error.c_str());
      return 1;
    }
  }
  host->bindKeyToTouch("Left", {60, 420});
  host->bindKeyToTouch("Right", {180, 420});
  host->bindKeyToTouch("Up", {740, 420});
  host->onInput = [&](const InputEvent& e) { demo->input(e); };
  host->onActivation = [](bool active) { std::printf("%s\n", active ? "activate" : "deactivate"); };
  host->onRender = [&](Bitmap& stage) { demo->render(stage, host->ticks()); };
  host->onFrame = [&] {
    if (host->ticks() + 1 >= ticks) host->quit(0);  // this is the last tick
  };
  if (headless) {
    // Valid because the same flag chose the class above. With the defaults the snapshot is asked
    // for after min(90 + 1, 150) = 91 ticks.
    auto& h = static_cast<HeadlessHost&>(*host);
    // The frozen frame when it comes before the end, else the last one.
    if (!png.empty()) h.snapshotAfter(std::min(demo->freeze + 1, ticks), png);
    h.setTickLimit(ticks);
    h.run();
    if (!h.failedSnapshots().empty()) {
      std::fprintf(stderr, "hostdemo: could not write %s\n", png.c_str());
      return 1;
    }
  } else {
    host->run();
    if (!png.empty() && !host->stage().writePNG(png)) {
      std::fprintf(stderr, "hostdemo: could not write %s\n", png.c_str());
      return 1;
    }
  }
  std::printf("hostdemo: %llu ticks\n", static_cast<unsigned long long>(host->ticks()));
  return 0;
}
