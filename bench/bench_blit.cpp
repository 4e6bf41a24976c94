// Pixel hot paths of a race frame, against memcpy as the yardstick:
//   sprite blit: a 128 x 128 sprite at 50-200 %, colour transform on, 100 per iteration
//   textured spans: full-width one-pixel lines with a bitmap line style
//   full-screen copy: 800 x 480 opaque copyPixels, and memcpy of the same 1.5 MB
// Targets: copy within 1.5x of memcpy; >= 400 M destination px/s for the
// sprite blit; >= 1.5 G px/s for textured spans (one core).
// The "allocs" counter counts operator new calls per iteration; it must be 0.
// BM_ScalarLoopYardstick shows what a trivial per-pixel loop reaches on the
// machine, for reading the per-pixel rates on a shared or slow core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "support/AllocationCounter.h"

using namespace plat;

namespace {

constexpr int kW = 800, kH = 480;

// A car-like sprite: opaque body, transparent surroundings, a soft edge.
Bitmap MakeSprite() {
  Bitmap b(128, 128, true);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const double dx = (x - 63.5) / 60, dy = (y - 63.5) / 50;
      const double r = dx * dx + dy * dy;
      if (r < 0.9)
        b.setPixel32(x, y, 0xFF000000u | ((x * 2) << 16) | ((y * 2) << 8) | 0x80);
      else if (r < 1)
        b.setPixel32(x, y, 0x80202020u);
    }
  return b;
}

Bitmap MakeTexture(int w, int h, bool transparentFormat) {
  Bitmap b(w, h, transparentFormat);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.setPixel32(x, y, 0xFF000000u | ((x * 7) & 255) << 16 | ((y * 3) & 255) << 8);
  return b;
}

void ReportAllocs(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(static_cast<long>(testsupport::Allocations()) - before),
                         benchmark::Counter::kAvgIterations);
}

void BM_SpriteBlitScaled(benchmark::State& state) {
  const Bitmap sprite = MakeSprite();
  Bitmap screen(kW, kH, false);
  const ColorTransform carCT{1, 1, 1, 1, -40, -120, -10, 0};
  const bool useCt = state.range(0) != 0;
  struct Place {
    Rect r;
    bool mirror;
  };
  std::vector<Place> places;
  long pixels = 0;
  for (int i = 0; i < 100; ++i) {
    const double s = 0.5 + 1.5 * ((i * 37) % 100) / 99.0;  // 50 % .. 200 %
    const double w = 128 * s, h = 128 * s;
    const double x = std::fmod(i * 97.3, kW - w), y = std::fmod(i * 41.7, kH - h);
    places.push_back({{x, y, w, h}, i % 3 == 0});
    pixels += std::lround(w) * std::lround(h);
  }
  const long before = static_cast<long>(testsupport::Allocations());
  for (auto _ : state) {
    for (const Place& p : places)
      screen.blitScaled(sprite, p.r, p.mirror, useCt ? &carCT : nullptr, Blend::Normal, p.r);
    benchmark::ClobberMemory();
  }
  ReportAllocs(state, before);
  state.SetItemsProcessed(state.iterations() * pixels);  // destination pixels
}
BENCHMARK(BM_SpriteBlitScaled)->Arg(1)->Arg(0)->ArgName("ct");

void BM_SpriteBlitAdditive(benchmark::State& state) {
  const Bitmap sprite = MakeSprite();
  Bitmap screen(kW, kH, false);
  const Rect r{100.3, 100.7, 128, 128};
  const long before = static_cast<long>(testsupport::Allocations());
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) screen.blitScaled(sprite, r, false, nullptr, Blend::Add, r);
    benchmark::ClobberMemory();
  }
  ReportAllocs(state, before);
  state.SetItemsProcessed(state.iterations() * 100 * 128 * 128);
}
BENCHMARK(BM_SpriteBlitAdditive);

// The road canvas: per row a left verge, a right verge and the road, each a
// one-pixel line with its own texture matrix.
void RecordRoadRows(Graphics& g, const Bitmap& verge, const Bitmap& road) {
  for (int y = 0; y < kH; ++y) {
    // Far rows (top) deep and narrow, near rows shallow and wide.
    const double z = 4000.0 / (1 + y / 8.0), l = 380 - y * 0.9, r = 420 + y * 0.9;
    const int vrow = (y * 10) & 255, rrow = (y * 5) & 255;
    g.lineBitmapStyle(&verge, Matrix::Scale(256 / z, 1).then(Matrix::Translate(l, y - vrow)));
    g.moveTo(0, y);
    g.lineTo(l, y);
    g.lineBitmapStyle(&verge, Matrix::Scale(256 / z, 1).then(Matrix::Translate(r, y - vrow)));
    g.moveTo(r, y);
    g.lineTo(kW, y);
    g.lineBitmapStyle(&road, Matrix::Scale((r - l) / road.width(), 1).then(Matrix::Translate(l, y - rrow)));
    g.moveTo(l, y);
    g.lineTo(r, y);
  }
}

// The road canvas recorded and drawn every frame.
void BM_TexturedSpans(benchmark::State& state) {
  const bool opaqueFormat = state.range(0) != 0;
  const Bitmap verge = MakeTexture(64, 256, !opaqueFormat), road = MakeTexture(200, 256, !opaqueFormat);
  Bitmap screen(kW, kH, false);
  Graphics g;
  g.reserve(480 * 9 + 8);
  auto record = [&] {
    g.clear();
    g.lineStyle(1, 0);
    RecordRoadRows(g, verge, road);
  };
  record();  // first frame sizes the list
  const long before = static_cast<long>(testsupport::Allocations());
  for (auto _ : state) {
    record();
    screen.draw(g);
    benchmark::ClobberMemory();
  }
  ReportAllocs(state, before);
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_TexturedSpans)->Arg(1)->Arg(0)->ArgName("opaque_format");

// The same spans, recorded once and drawn every iteration: the rasteriser
// alone, without the cost of recording the list.
void BM_TexturedSpansDrawOnly(benchmark::State& state) {
  const bool opaqueFormat = state.range(0) != 0;
  const Bitmap verge = MakeTexture(64, 256, !opaqueFormat), road = MakeTexture(200, 256, !opaqueFormat);
  Bitmap screen(kW, kH, false);
  Graphics g;
  g.lineStyle(1, 0);
  RecordRoadRows(g, verge, road);
  const long before = static_cast<long>(testsupport::Allocations());
  for (auto _ : state) {
    screen.draw(g);
    benchmark::ClobberMemory();
  }
  ReportAllocs(state, before);
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_TexturedSpansDrawOnly)->Arg(1)->Arg(0)->ArgName("opaque_format");

void BM_TiledSky(benchmark::State& state) {
  const Bitmap sky = MakeTexture(512, 200, true);
  Bitmap screen(kW, kH, false);
  Graphics g;
  auto record = [&] {
    g.clear();
    g.beginBitmapFill(&sky, Matrix::Translate(-123, 40));
    g.drawRect(0, 0, kW, kH);
    g.endFill();
  };
  record();
  const long before = static_cast<long>(testsupport::Allocations());
  for (auto _ : state) {
    record();
    screen.draw(g);
    benchmark::ClobberMemory();
  }
  ReportAllocs(state, before);
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_TiledSky);

void BM_FullScreenCopy(benchmark::State& state) {
  const Bitmap back(kW, kH, false, 0xFF204060);
  Bitmap screen(kW, kH, false);
  const long before = static_cast<long>(testsupport::Allocations());
  for (auto _ : state) {
    screen.copyPixels(back, {0, 0, kW, kH}, 0, 0);
    benchmark::ClobberMemory();
  }
  ReportAllocs(state, before);
  state.SetBytesProcessed(state.iterations() * kW * kH * 4);
}
BENCHMARK(BM_FullScreenCopy);

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint32_t> a(kW * kH, 0xFF204060), b(kW * kH);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 4);
}
BENCHMARK(BM_Memcpy);

// What one trip round the simplest per-pixel loop costs on this machine (one
// store, not vectorised): a shared or throttled core shows here first.
void BM_ScalarLoopYardstick(benchmark::State& state) {
  std::vector<uint32_t> row(kW);
  for (auto _ : state) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        uint32_t v = static_cast<uint32_t>(x);
        asm volatile("" : "+r"(v));
        row[x] = v;
      }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_ScalarLoopYardstick);

}  // namespace

BENCHMARK_MAIN();
