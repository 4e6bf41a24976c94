// roadstill: a still of a straight, level road dressed with billboards on
// both sides, drawn with the platform layer alone (library clips pre-rendered
// to bitmaps, scan-line textured rows, scaled sprites), to judge the road-view
// art as a race shows it.
//
//   roadstill <out.png> [theme]     themes: circuit desert snow city night coast wall
//   roadstill <dir> all             one still per theme, <dir>/road_<theme>.png
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/Renderer.h"
#include "platform/gfx/Bitmap.h"

namespace {

// The road view's projection (screen 800 x 480).
constexpr int kW = 800, kH = 480;
// The vanishing point is left of the screen's middle (400), so the road is not centred in the
// still.
constexpr double kHorizonX = 320, kHorizonY = 120, kFov = 100;
constexpr double kCameraHeight = 300;  // road units above the road
constexpr int kZStep = 10;             // view depth of one segment
constexpr int kSegments = 400;

// A null bmp means there is nothing to draw. Copies of an Art share one bitmap.
struct Art {
  plat::BitmapPtr bmp;
  int ox = 0, oy = 0;  // bitmap top-left from the registration point
};

// One clip frame (1-based) rendered into a bitmap covering its pixels.
Art Prerender(const std::string& clip, int frame) {
  static std::map<std::pair<std::string, int>, Art> cache;
  auto key = std::make_pair(clip, frame);
  // Failed lookups are cached too, so missing art is reported once per clip and frame, not once
  // per sprite.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  Art art;
  if (auto c = plat::Library::MakeClip(clip)) {
    c->gotoAndStop(frame);
    const plat::Rect b = c->bounds(c.get());
    // Rounding outwards keeps partly covered edge pixels: bounds from -10.4 to 20.2 become -11 to
    // 21, a bitmap 32 wide with ox -11.
    const int x0 = int(std::floor(b.x)), y0 = int(std::floor(b.y));
    const int x1 = int(std::ceil(b.right())), y1 = int(std::ceil(b.bottom()));
    if (x1 > x0 && y1 > y0) {
      art.bmp = std::make_shared<plat::Bitmap>(x1 - x0, y1 - y0);
      // The shift brings the top-left of the bounds to pixel 0,0; ox and oy keep it so that
      // callers can put the art back around its registration point.
      plat::Renderer::Draw(*art.bmp, *c, plat::Matrix::Translate(-x0, -y0));
      art.ox = x0;
      art.oy = y0;
    }
  }
  if (!art.bmp) std::fprintf(stderr, "roadstill: no art for %s frame %d\n", clip.c_str(), frame);
  cache[key] = art;
  return art;
}

// A sprite standing beside (or on) the road.
struct Prop {
  // Line and Themes fill these fields by position, so a change of order must be made there as
  // well.
  int segment;
  double x;  // road units from the centre line
  std::string clip;
  int frame;     // 1-based
  double scale;  // sprite scale
  bool flip;     // mirrored when on the left
};

struct Theme {
  std::string name;
  int sky;  // 1-based frame of "bg_sky_edit"
  std::string road;
  int roadFrame;  // 0-based, as the road definitions count
  std::string verge;
  // 0-based like roadFrame, and so is wallFrame: DrawRoad adds 1 to each, but passes sky as it is.
  int vergeFrame;
  std::string wall;  // left wall texture clip, "" for none
  int wallFrame = 0;
  // Half the road's width in road units. Line measures its offsets from this edge when it is
  // called, so a different width must be set before the props are added.
  double halfWidth = 650;
  std::vector<Prop> props;
};

Theme Make(std::string name, int sky, std::string road, int roadFrame, std::string verge, int vergeFrame,
           std::string wall = "", int wallFrame = 0) {
  Theme t;
  t.name = std::move(name);
  t.sky = sky;
  t.road = std::move(road);
  t.roadFrame = roadFrame;
  t.verge = std::move(verge);
  t.vergeFrame = vergeFrame;
  t.wall = std::move(wall);
  t.wallFrame = wallFrame;
  return t;
}

// Billboards from frame lists repeated along one side.
void Line(Theme& t, int side, int first, int step, int last, double offset,
          const std::vector<std::pair<int, double>>& frames, bool flip = true) {
  // k counts placed billboards, not segments, so the frame list repeats evenly whatever the step.
  // Starting at 24 with step 10 and six frames, segment 74 gets the sixth and 84 the first again.
  // The step must be positive and the list not empty.
  size_t k = 0;
  for (int s = first; s <= last; s += step, ++k) {
    const auto& [frame, scale] = frames[k % frames.size()];
    t.props.push_back({s, side * (t.halfWidth + offset), "billboardObjects", frame, scale, flip});
  }
}

std::vector<Theme> Themes() {
  std::vector<Theme> all;
  Theme c = Make("circuit", 1, "RoadDesign1", 0, "RoadDesign8", 0);
  Line(c, -1, 6, 3, 120, 180, {{38, 4}});
  Line(c, -1, 40, 60, 300, 900, {{15, 2}, {68, 2}});
  // Segments 30 to 54 in steps of 4 make seven places, so each of the seven frames appears exactly
  // once.
  Line(c, 1, 30, 4, 54, 160, {{47, 4}, {46, 4}, {45, 4}, {44, 4}, {43, 4}, {42, 4}, {41, 4}}, false);
  Line(c, 1, 24, 10, 300, 420, {{17, 2}, {1, 2}, {18, 2}, {16, 2}, {20, 2}, {2, 2}}, false);
  // The hand-placed props have x within the half-width of 650, so they stand on the road itself;
  // those left of the centre are not mirrored, because flip is false.
  c.props.push_back({34, 0, "billboardObjects", 19, 4, false});
  c.props.push_back({12, -380, "roadsign9", 2, 2, false});
  c.props.push_back({18, 300, "roadsign8", 1, 2, false});
  c.props.push_back({9, 120, "MyRoadBlock", 1, 3, false});
  c.props.push_back({10, 240, "MyRoadBlock", 2, 3, false});
  c.props.push_back({15, -100, "roadblocks", 1, 3, false});
  c.props.push_back({22, 60, "superoil", 1, 3, false});
  all.push_back(c);

  Theme d = Make("desert", 3, "RoadDesign4", 0, "RoadDesign9", 0);
  Line(d, -1, 6, 4, 200, 200, {{49, 4}});
  Line(d, -1, 10, 14, 300, 700, {{9, 2}, {8, 2}, {65, 2}, {10, 2}});
  Line(d, 1, 8, 9, 300, 350, {{10, 2}, {9, 2}, {7, 2}, {65, 2}, {9, 2}, {8, 2}});
  all.push_back(d);

  Theme s = Make("snow", 7, "RoadDesign2", 0, "RoadDesign10", 0);
  Line(s, -1, 6, 4, 200, 220, {{54, 4}});
  Line(s, -1, 9, 7, 300, 600, {{13, 2}, {14, 2}, {13, 2}, {64, 2}});
  Line(s, 1, 7, 6, 300, 350, {{13, 2}, {13, 2}, {14, 2}, {71, 2}});
  all.push_back(s);

  Theme y = Make("city", 5, "RoadDesign1", 2, "RoadDesign12", 0);
  Line(y, -1, 6, 5, 200, 200, {{21, 2}, {66, 2}});
  // This row stands at x -2050. A registration point there is left of the screen until segment 64
  // (205000 / 641 is just under 320), so nearer ones show only as far as their art reaches to the
  // right.
  Line(y, -1, 10, 12, 300, 1400, {{22, 2}, {23, 2}, {24, 2}});
  Line(y, 1, 6, 4, 200, 180, {{56, 4}});
  Line(y, 1, 9, 10, 300, 1300, {{23, 2}, {24, 2}, {22, 2}});
  all.push_back(y);

  Theme n = Make("night", 6, "RoadDesign1", 0, "RoadDesign12", 0);
  Line(n, -1, 6, 5, 200, 200, {{69, 2}});
  Line(n, -1, 12, 14, 300, 1400, {{25, 2}, {72, 2}});
  Line(n, 1, 6, 5, 200, 200, {{69, 2}});
  Line(n, 1, 9, 14, 300, 1300, {{72, 2}, {25, 2}});
  all.push_back(n);

  Theme o = Make("coast", 8, "RoadDesign3", 1, "RoadDesign9", 1);
  Line(o, -1, 6, 4, 200, 200, {{55, 4}});
  Line(o, -1, 9, 9, 300, 700, {{11, 2}, {32, 2}, {12, 2}, {70, 2}});
  Line(o, 1, 8, 8, 300, 400, {{12, 2}, {33, 2}, {11, 2}, {28, 2}});
  all.push_back(o);

  // The one theme with a wall. It runs along the left road edge, and the billboards are all on the
  // right.
  Theme w = Make("wall", 4, "RoadDesign1", 1, "RoadDesign8", 0, "RoadDesign11", 0);
  Line(w, 1, 6, 3, 200, 160, {{39, 4}, {39, 4}, {60, 4}});
  Line(w, 1, 10, 11, 300, 600, {{2, 2}, {71, 2}, {7, 2}});
  all.push_back(w);
  return all;
}

// Pixels per road unit at a view depth. The 1 keeps depth 0, the near edge of the last strip, from
// dividing by zero. Half a road of 650 units is about 714 pixels at depth 90 and 16 at depth 3990.
double Scale(double depth) { return kFov / (1 + depth); }

plat::ARGB TexelWrapped(const plat::Bitmap& t, long u, long v) {
  const long w = t.width(), h = t.height();
  // % keeps the sign of a negative operand, hence the second step: for width 256, column -1 gives
  // -1, then 255.
  return t.getPixel32(int(((u % w) + w) % w), int(((v % h) + h) % h));
}

void DrawRoad(plat::Bitmap& out, const Theme& t) {
  const Art sky = Prerender("bg_sky_edit", t.sky);
  const Art road = Prerender(t.road, t.roadFrame + 1);
  const Art verge = Prerender(t.verge, t.vergeFrame + 1);
  const Art wall = t.wall.empty() ? Art{} : Prerender(t.wall, t.wallFrame + 1);
  // Without sky, road or verge art the whole background is skipped; a missing wall only leaves out
  // the wall.
  if (!sky.bmp || !road.bmp || !verge.bmp) return;

  // Sky down to the highest road row (level ground: the farthest segment).
  const int highest = int(kHorizonY + kCameraHeight * Scale(double(kSegments - 1) * kZStep));
  // Sky rows count from the horizon, where the art's registration point sits: with oy -120, screen
  // row 0 takes bitmap row 0.
  for (int y = 0; y < std::min(highest, kH); ++y)
    for (int x = 0; x < kW; ++x)
      out.setPixel32(x, y, TexelWrapped(*sky.bmp, x, long(y - (kHorizonY + sky.oy))));

  // Strips far to near; every row of a strip takes its far segment's texture row.
  double wallEdge = 9999999;
  // Stops at 1 because each strip also needs the segment before it. Far to near matters for the
  // wall, whose columns reach up over rows already drawn.
  for (int i = kSegments - 1; i >= 1; --i) {
    const double zD = double(i) * kZStep, zN = double(i - 1) * kZStep;
    const double yD = kHorizonY + kCameraHeight * Scale(zD), yN = kHorizonY + kCameraHeight * Scale(zN);
    // A strip's bottom equals the next nearer strip's top, so rows neither overlap nor leave gaps.
    // Far strips often cover no row: 376 to 399 all start and end at 127, and row 127 is drawn by
    // segment 375.
    const int top = int(yD), bottom = int(yN);
    const double lD = kHorizonX - t.halfWidth * Scale(zD), lN = kHorizonX - t.halfWidth * Scale(zN);
    const double rD = kHorizonX + t.halfWidth * Scale(zD), rN = kHorizonX + t.halfWidth * Scale(zN);
    const long wz = long(i) * kZStep;
    // The road texture advances at half the verge's rate: segment 30 lies at 300, giving verge row
    // 44 and road row 150. The road row is read without wrapping, so road art needs 256 rows.
    const long vergeRow = wz & 255, roadRow = long(wz * 0.5) & 255;
    for (int y = std::max(top, 0); y < std::min(bottom, kH); ++y) {
      const double f = bottom > top ? double(y - top) / (bottom - top) : 0;
      const double l = lD + f * (lN - lD), r = rD + f * (rN - rD);
      for (int x = 0; x < kW; ++x) {
        if (x < l && l >= 0) {
          // Multiplying the pixel distance by the depth keeps the texture's size about constant on
          // the ground. The distance is negative on this side, so floor is needed: truncation
          // would merge columns -1 and 0 at the edge.
          out.setPixel32(x, y, TexelWrapped(*verge.bmp, long(std::floor((x - l) * zD / 256)), vergeRow));
        } else if (x >= r && r < kW) {
          out.setPixel32(x, y, TexelWrapped(*verge.bmp, long(std::floor((x - r) * zD / 256)), vergeRow));
        }
      }
      if (wall.bmp && l >= 0) {
        // The first row only records the edge and paints nothing. Each later row fills the columns
        // between the previous row's edge and its own, also across strips.
        if (wallEdge >= 999999) wallEdge = l;
        const int a = int(std::min(l, wallEdge)), b = int(std::max(l, wallEdge));
        // Each column runs from the ground row to its mirror image above the horizon: at row 200
        // it spans 40 to 200. The wall is thus twice the camera height, 600 road units.
        for (int c = std::max(a, 0); c < b && c < kW; ++c)
          for (int yy = std::max(int(2 * kHorizonY - y), 0); yy <= y && yy < kH; ++yy)
            out.setPixel32(c, yy,
                           TexelWrapped(*wall.bmp, vergeRow, long((yy - (2 * kHorizonY - y)) * zD / 256)));
        wallEdge = l;
      }
      const int tw = road.bmp->width();
      // Comes after the wall, whose columns reach down into this row right of l; the road covers
      // them again here. Its texture is stretched once across the full width.
      for (int x = std::max(int(std::ceil(l)), 0); x < std::min(r, double(kW)); ++x) {
        const int u = std::clamp(int((x - l) * tw / (r - l)), 0, tw - 1);
        out.setPixel32(x, y, road.bmp->getPixel32(u, int(roadRow)));
      }
    }
  }
}

// Sprites far to near, as the depth-sorted sprite pass draws them.
void DrawProps(plat::Bitmap& out, const Theme& t) {
  const plat::Rect screen{0, 0, double(kW), double(kH)};
  for (int i = kSegments - 1; i >= 1; --i)
    for (const Prop& p : t.props) {
      // Scanning the list once per segment gives the depth order without sorting. Props on the
      // same segment keep list order, so the later one covers the earlier where they overlap.
      // Segments outside 1 to 399 are not drawn.
      if (p.segment != i) continue;
      const Art art = Prerender(p.clip, p.frame);
      if (!art.bmp) continue;
      const double z = double(i) * kZStep, s = Scale(z);
      const bool mirror = p.flip && p.x < 0;
      double w = art.bmp->width(), h = art.bmp->height(), ox = art.ox, oy = art.oy;
      // Mirrors the span about the registration point, before scaling: a width of 100 with ox -20
      // covers -20 to 80, and mirrored -80 to 20.
      if (mirror) ox = -(w + ox);
      w *= p.scale;
      h *= p.scale;
      ox *= p.scale;
      oy *= p.scale;
      const double sx = kHorizonX + p.x * s, sy = kHorizonY + kCameraHeight * s;
      // The extra pixel keeps even the farthest sprites more than one pixel wide and high.
      const plat::Rect r{sx + ox * s, sy + oy * s, w * s + 1, h * s + 1};
      out.blitScaled(*art.bmp, r, mirror, nullptr, plat::Blend::Normal, screen);
    }
}

bool Still(const Theme& t, const std::string& path) {
  // Starts opaque black, which stays wherever nothing is drawn.
  plat::Bitmap out(kW, kH, false, 0xff000000);
  DrawRoad(out, t);
  DrawProps(out, t);
  if (!out.writePNG(path)) {
    std::fprintf(stderr, "roadstill: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: roadstill <out.png> [theme] | roadstill <dir> all\n  themes:");
    for (const Theme& t : Themes()) std::fprintf(stderr, " %s", t.name.c_str());
    std::fprintf(stderr, " (default circuit)\n");
    return 2;
  }
  const std::string out = argv[1], which = argc > 2 ? argv[2] : "circuit";
  if (which == "all") {
    std::error_code ec;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error. For a single theme the path is a file and no folder is made.
    std::filesystem::create_directories(out, ec);
    if (ec) {
      std::fprintf(stderr, "roadstill: cannot make the folder %s: %s\n", out.c_str(), ec.message().c_str());
      return 1;
    }
  }
  bool ok = true, found = false;
  for (const Theme& t : Themes()) {
    if (which == "all") {
      found = true;
      // Still comes first so that one failed write does not stop the remaining themes.
      ok = Still(t, out + "/road_" + t.name + ".png") && ok;
    } else if (t.name == which) {
      found = true;
      ok = Still(t, out);
    }
  }
  if (!found) {
    std::fprintf(stderr, "roadstill: no theme %s; themes:", which.c_str());
    for (const Theme& t : Themes()) std::fprintf(stderr, " %s", t.name.c_str());
    std::fprintf(stderr, "\n");
  }
  // Library problems are only printed; the exit code depends on the theme being known and on the
  // files being written.
  for (const std::string& p : plat::Library::Problems()) std::fprintf(stderr, "library: %s\n", p.c_str());
  return ok && found ? 0 : 1;
}
