// Renders a contact sheet of the asset library: every clip, every frame as
// the display-object cache pre-renders it, each with its frame number, label
// and registration point (magenta cross) on a checkerboard, to PNG.
//
//   contactsheet [--root DIR] [--clip NAME]... [--max PX] out.png
//
// --root DIR reads the library from DIR instead of the embedded assets
// (every file under DIR stands in for "assets/<path>"), so art can be
// reviewed before it is built in. Prints the build time of every clip.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/DisplayObj.h"
#include "platform/base/Embedded.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/Renderer.h"
#include "platform/display/TextField.h"
#include "platform/gfx/Bitmap.h"
#include "support/SheetText.h"

using namespace torvane;

namespace {

constexpr int kSheetW = 1600;
constexpr int kMaxSheetH = 32767;  // the largest picture cairo makes
constexpr int kPad = 10;

// One requested clip and the outcome of building it. obj stays null when the library gives no clip
// for the name; the entry is kept all the same, so the sheet can show the name as MISSING.
struct Built {
  std::string name;
  std::unique_ptr<DisplayObj> obj;
  double ms = 0;
};

// Registers each regular file below root under "assets/" plus its path relative to root.
// generic_string keeps forward slashes on every platform, and the binary stream keeps image bytes
// unchanged.
void OverrideFromDir(const std::filesystem::path& root) {
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string rel = std::filesystem::relative(e.path(), root).generic_string();
    plat::Embedded::Override("assets/" + rel, ss.str());
  }
}

// Fills the area with 8-pixel squares, the last column and row cut to fit: a width of 20 gives
// squares of 8, 8 and 4, so nothing spills past the frame's edge.
void Checker(plat::Bitmap& sheet, int x, int y, int w, int h) {
  for (int yy = 0; yy < h; yy += 8)
    for (int xx = 0; xx < w; xx += 8) {
      const bool dark = ((xx / 8) + (yy / 8)) % 2;
      sheet.fillRect({x + xx, y + yy, std::min(8, w - xx), std::min(8, h - yy)},
                     dark ? 0xFFB8BCC4 : 0xFFD8DCE2);
    }
}

// The frame scaled by s with its top-left at (x, y), smoothed.
void Blit(plat::Bitmap& sheet, const plat::Bitmap& src, double x, double y, double s) {
  cairo_t* cr = cairo_create(sheet.cairoSurface());
  // Translating before scaling keeps x and y in sheet pixels; the other way round they would be
  // multiplied by s.
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, src.cairoSurface(), 0, 0);
  // The filter belongs to the source pattern, so it can only be set once the source surface is in
  // place. Reduced frames are smoothed; at full size the pixels are copied as they are.
  cairo_pattern_set_filter(cairo_get_source(cr), s < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  // cairo requires a flush before a surface's pixels are touched by anything other than cairo.
  cairo_surface_flush(sheet.cairoSurface());
}

void Cross(plat::Bitmap& sheet, int x, int y) {
  for (int d = -5; d <= 5; ++d) {
    sheet.setPixel32(x + d, y, 0xFFFF00FF);
    sheet.setPixel32(x, y + d, 0xFFFF00FF);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, root;
  std::vector<std::string> only;
  int maxCell = 220;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (a == "--clip" && i + 1 < argc) {
      only.push_back(argv[++i]);
    } else if (a == "--max" && i + 1 < argc) {
      // atoi gives 0 for text that is not a number, which the lower bound turns into 32.
      maxCell = std::max(32, std::atoi(argv[++i]));
    } else if (!a.empty() && a[0] != '-') {
      // The last plain argument wins. An option without its value falls through to the usage
      // message, because it begins with a dash.
      out = a;
    } else {
      std::fprintf(stderr, "usage: contactsheet [--root DIR] [--clip NAME]... [--max PX] out.png\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: contactsheet [--root DIR] [--clip NAME]... [--max PX] out.png\n");
    return 2;
  }
  if (!root.empty()) {
    if (!std::filesystem::is_directory(root)) {
      std::fprintf(stderr, "contactsheet: %s is not a directory\n", root.c_str());
      return 1;
    }
    OverrideFromDir(root);
  }
  // Has to follow the overrides and come before the clip names are read, so that both names and
  // clips reflect the files under --root.
  plat::Library::Reload();
  std::vector<std::string> names = only.empty() ? plat::Library::ClipNames() : only;

  std::vector<Built> built;
  double total = 0;
  for (const std::string& n : names) {
    Built b;
    b.name = n;
    // The time covers making the clip and building its DisplayObj together.
    const auto t0 = std::chrono::steady_clock::now();
    if (auto clip = plat::Library::MakeClip(n))
      b.obj = std::make_unique<DisplayObj>(clip, 1.0, 0, nullptr, n);
    b.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    total += b.ms;
    std::printf("%-28s %4d frames %8.2f ms\n", n.c_str(), b.obj ? b.obj->GetNumFrames() : 0, b.ms);
    built.push_back(std::move(b));
  }
  std::printf("%zu clips built in %.1f ms\n", built.size(), total);
  for (const std::string& p : plat::Library::Problems()) std::printf("problem: %s\n", p.c_str());

  // Lay out: one block per clip, cells wrapping at the sheet width.
  const int cellW = maxCell + 2 * kPad, captionH = 30, headH = 30;
  struct Cell {
    int x, y;
  };
  // A wider sheet when the clips would not fit the picture format's height.
  int sheetW = kSheetW;
  int y = 0;
  // Indexed like built, then by frame; the drawing loop relies on cells[c][f] existing for every
  // frame of a clip.
  std::vector<std::vector<Cell>> cells(built.size());
  std::vector<int> heads(built.size());
  // Repeats the whole layout at double the width while it is too tall: 1600, 3200 and so on up to
  // 25600, where another doubling would pass the limit.
  for (;;) {
    y = kPad;
    for (auto& c : cells) c.clear();
    for (size_t c = 0; c < built.size(); ++c) {
      heads[c] = y;
      y += headH;
      int x = kPad, rowH = 0;
      const int n = built[c].obj ? built[c].obj->GetNumFrames() : 0;
      for (int f = 0; f < n; ++f) {
        const DisplayObj& d = *built[c].obj;
        // Sizes are raised to at least 1 so that an empty frame cannot cause a division by zero.
        const double w = std::max(1, d.GetWidth(f)), h = std::max(1, d.GetHeight(f));
        // Shrinks to fit but never enlarges. With maxCell 220 a 440x110 frame gets s = 0.5, is
        // drawn at 220x55 and needs a cell 55 + 30 + 20 = 105 high.
        const double s = std::min(1.0, maxCell / std::max(w, h));
        const int ch = int(std::ceil(h * s)) + captionH + 2 * kPad;
        // With the default 240-pixel cells a 1600-pixel sheet holds six in a row, at x = 10 to
        // 1210; a seventh at 1450 would end at 1690.
        if (x + cellW > sheetW) {
          x = kPad;
          y += rowH;
          rowH = 0;
        }
        cells[c].push_back({x, y});
        rowH = std::max(rowH, ch);
        x += cellW;
      }
      // Wrapping adds only finished rows, so the last one is added here. A missing clip has rowH 0
      // and takes just its heading and the padding.
      y += rowH + kPad;
    }
    if (y <= kMaxSheetH || sheetW * 2 > kMaxSheetH) break;
    sheetW *= 2;
  }
  const int sheetH = std::max(y, 60);
  plat::Bitmap sheet(sheetW, sheetH, false, 0xFF2A2E38);
  for (size_t c = 0; c < built.size(); ++c) {
    const Built& b = built[c];
    char head[256];
    std::snprintf(head, sizeof head, "%s  (%d frames, %.1f ms)%s", b.name.c_str(),
                  b.obj ? b.obj->GetNumFrames() : 0, b.ms, b.obj ? "" : "  MISSING");
    SheetText(sheet, kPad, heads[c], head, 16, b.obj ? 0xFFFFFF : 0xFF6060);
    if (!b.obj) continue;
    const DisplayObj& d = *b.obj;
    for (int f = 0; f < d.GetNumFrames(); ++f) {
      const Cell cell = cells[c][f];
      // Size and scale must be worked out exactly as in the layout pass, or pictures and captions
      // outgrow the cells reserved for them.
      const double w = std::max(1, d.GetWidth(f)), h = std::max(1, d.GetHeight(f));
      const double s = std::min(1.0, maxCell / std::max(w, h));
      const int bw = int(std::ceil(w * s)), bh = int(std::ceil(h * s));
      // Centred across the cell but aligned to its top, so the frames of a row share an upper
      // edge.
      const int bx = cell.x + kPad + (maxCell - bw) / 2, by = cell.y + kPad;
      Checker(sheet, bx, by, bw, bh);
      if (const plat::Bitmap* bmp = d.GetBitmapData(f)) Blit(sheet, *bmp, bx, by, s);
      // The registration point: the bitmap pixel (-xoffset, -yoffset).
      Cross(sheet, int(std::lround(bx - d.GetXOffset(f) * s)), int(std::lround(by - d.GetYOffset(f) * s)));
      // The frame number counted from 0, as DisplayObj takes it, then counted from 1.
      std::string cap = std::to_string(f) + " (" + std::to_string(f + 1) + ")";
      const std::string label = d.GetLabelAtThisFrame(f);
      if (!label.empty()) cap += " \"" + label + "\"";
      if (!d.GetBitmapData(f)) cap += " empty";
      // The frame's own size, before any reduction to fit the cell.
      cap += "  " + std::to_string(d.GetWidth(f)) + "x" + std::to_string(d.GetHeight(f));
      SheetText(sheet, cell.x + kPad, by + bh + 4, cap, 11, 0xDDE3EE);
    }
  }
  if (!sheet.writePNG(out)) {
    std::fprintf(stderr, "contactsheet: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d)\n", out.c_str(), sheetW, sheetH);
  // Missing clips and library problems are only reported; they do not change the exit status.
  return 0;
}
