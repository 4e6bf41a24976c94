/*
 * Blits, copies, tests and recolours premultiplied pixels, and lends the same memory to cairo for
 * drawing and PNG files. A draw from another bitmap splits on its matrix: an axis-aligned one
 * becomes a rectangle for ScaledBlit, which maps columns once per strip and feeds whole rows to
 * loops that step down from AVX2 to SSE to single pixels; the rest go through AffineBlit pixel by
 * pixel. Blending works on the stored premultiplied words, while the calls that take or give a
 * colour convert on the way. The cached cairo surface points into px_, so it is valid only for
 * that buffer.
 */
#include "platform/gfx/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/OutputFile.h"
#include "platform/gfx/BitmapPixel.h"
#include "platform/gfx/GraphicsRasterizer.h"
#include "platform/gfx/PixelAvx2.h"

namespace plat {
namespace {

using pixel::ColorLut;
using pixel::Over;

// A multiple of 8, so ColumnPlan has exactly one base entry for each full step of eight columns.
constexpr int kChunk = 512;  // destination columns handled per pass (stack buffers)

// Floor of v held to 0..n-1, for n of at least 1. The negated test sends NaN to 0 along with
// negatives, and both checks come before the cast because converting a double outside the range of
// int is undefined. With n = 4, both 3.9 and 4.0 give 3, which absorbs rounding at the far edge of
// a rectangle.
int FloorClamp(double v, int n) {
  if (!(v > 0)) return 0;
  if (v >= n) return n - 1;
  return static_cast<int>(v);
}

// Blends one premultiplied pixel. Alpha 255 replaces the target and alpha 0 leaves it alone, so
// only alphas 1 to 254 pay for Over.
template <Blend B>
inline void Put(uint32_t& d, uint32_t s) {
  if constexpr (B == Blend::Normal) {
    const uint32_t a = s >> 24;
    if (a == 255)
      d = s;
    else if (a)
      d = Over(s, d);
  } else {
    if (s) d = pixel::AddSat(s, d);
  }
}

// A column map prepared for the vector loops: each step of eight columns
// reads the 16 texels from base[step] on, rel giving each column's place
// among them. Only when every step fits (texture at least 16 wide, no step
// spanning 16 texels or more).
struct ColumnPlan {
  // Stays false when build is not called, as happens without AVX2; base and rel mean nothing until
  // it is true.
  bool usable = false;
  int base[kChunk / 8];
  int rel[kChunk];

  // cols must rise or fall steadily, as the map in ScaledBlit does. A last group of fewer than 8
  // columns gets no entry, because the narrower loops read cols directly.
  void build(const int* cols, int n, int sw) {
    usable = sw >= 16;
    for (int b = 0; usable && b + 8 <= n; b += 8) {
      // In a steady map the two ends of a step bound the columns between them; a mirrored map
      // falls, hence min and max.
      const int lo = std::min(cols[b], cols[b + 7]), hi = std::max(cols[b], cols[b + 7]);
      if (hi - lo >= 16) usable = false;
      // Pulls the 16-texel window back from the right end so that it stays inside the row. With sw
      // = 20 and columns 10 to 17, at is 4 and rel runs from 6 to 13; even column 19 would give
      // only 15.
      const int at = std::min(lo, sw - 16);
      base[b / 8] = at;
      for (int k = 0; k < 8; ++k) rel[b + k] = cols[b + k] - at;
    }
  }
};

// Passes fn the start index and the eight texels of each full step. The planned fetch takes
// offsets from plan.base, the other takes plain columns, so plan must have been built from these
// same cols, n and sw.
template <typename Fn>
__attribute__((target("avx2"), always_inline)) inline void EachFetch8(const uint32_t* s, const int* cols,
                                                                      const ColumnPlan& plan, int n, int sw,
                                                                      Fn&& fn) {
  if (plan.usable) {
    for (int i = 0; i + 8 <= n; i += 8)
      fn(i, pixel::FetchPlanned8(s, plan.base[i / 8],
                                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(plan.rel + i))));
  } else {
    for (int i = 0; i + 8 <= n; i += 8)
      fn(i, pixel::Fetch8(s, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + i)), sw));
  }
}

// The AVX2 row loops below do 8 pixels a step and return how many they did;
// the SSE loops finish the row from there.
template <Blend B>
__attribute__((target("avx2"))) int GatherRowAvx2(uint32_t* __restrict d, const uint32_t* __restrict s,
                                                  const int* __restrict cols, const ColumnPlan& plan, int n,
                                                  int sw) {
  EachFetch8(
      s, cols, plan, n, sw, [d](int i, __m256i v) __attribute__((target("avx2"), always_inline)) {
        B == Blend::Normal ? pixel::Over8(d + i, v) : pixel::Add8(d + i, v);
      });
  // The count that EachFetch8 covered, n rounded down to a multiple of 8: 29 gives 24.
  return n & ~7;
}

// For pixels already laid out one per destination column, such as the output of TransformRow, so
// no column map is needed.
template <Blend B>
__attribute__((target("avx2"))) int LinearRowAvx2(uint32_t* __restrict d, const uint32_t* __restrict s,
                                                  int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i v = pixel::Load8(s + i);
    B == Blend::Normal ? pixel::Over8(d + i, v) : pixel::Add8(d + i, v);
  }
  return i;
}

// Stores without blending, so one transformed row can serve several destination rows.
__attribute__((target("avx2"))) int TransformRowAvx2(uint32_t* __restrict out, const uint32_t* __restrict s,
                                                     const int* __restrict cols, const ColumnPlan& plan,
                                                     int n, int sw, const pixel::PixelTransform& pt) {
  EachFetch8(
      s, cols, plan, n, sw, [ out, &pt ](int i, __m256i v) __attribute__((target("avx2"), always_inline)) {
        pixel::Store8(out + i, pixel::Transform8(pt, v));
      });
  return n & ~7;
}

// Gathered texels through the transform, blended straight into the row.
template <Blend B>
__attribute__((target("avx2"))) int TintRowAvx2(uint32_t* __restrict d, const uint32_t* __restrict s,
                                                const int* __restrict cols, const ColumnPlan& plan, int n,
                                                int sw, const pixel::PixelTransform& pt) {
  EachFetch8(
      s, cols, plan, n, sw, [ d, &pt ](int i, __m256i v) __attribute__((target("avx2"), always_inline)) {
        v = pixel::Transform8(pt, v);
        B == Blend::Normal ? pixel::Over8(d + i, v) : pixel::Add8(d + i, v);
      });
  return n & ~7;
}

// Destination row from gathered source texels: 4 at a time, then the rest.
template <Blend B>
void GatherRow(uint32_t* __restrict d, const uint32_t* __restrict s, const int* __restrict cols,
               const ColumnPlan& plan, int n, int sw, bool avx2) {
  // Each loop goes on from the i that the one before left. With n = 31, AVX2 does 0 to 23, the
  // 4-wide loop 24 to 27 and Put the last three; without AVX2 the 4-wide loop starts at 0.
  int i = avx2 ? GatherRowAvx2<B>(d, s, cols, plan, n, sw) : 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i v = pixel::Gather4(s, cols + i);
    B == Blend::Normal ? pixel::Over4(d + i, v) : pixel::Add4(d + i, v);
  }
  for (; i < n; ++i) Put<B>(d[i], s[cols[i]]);
}

template <Blend B>
void LinearRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n, bool avx2) {
  int i = avx2 ? LinearRowAvx2<B>(d, s, n) : 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i v = pixel::Load4(s + i);
    B == Blend::Normal ? pixel::Over4(d + i, v) : pixel::Add4(d + i, v);
  }
  for (; i < n; ++i) Put<B>(d[i], s[i]);
}

// Destination row from gathered texels through the transform, in one pass.
template <Blend B>
void TintRow(uint32_t* __restrict d, const uint32_t* __restrict s, const int* __restrict cols,
             const ColumnPlan& plan, int n, int sw, const pixel::PixelTransform& pt, bool avx2) {
  // The transform is applied to the source texel before the blend, so it does not touch what the
  // target already holds.
  int i = avx2 ? TintRowAvx2<B>(d, s, cols, plan, n, sw, pt) : 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i v = pt.apply4(pixel::Gather4(s, cols + i));
    B == Blend::Normal ? pixel::Over4(d + i, v) : pixel::Add4(d + i, v);
  }
  for (; i < n; ++i) Put<B>(d[i], pt.apply(s[cols[i]]));
}

// Gathers and transforms one source row into out.
void TransformRow(uint32_t* __restrict out, const uint32_t* __restrict s, const int* __restrict cols,
                  const ColumnPlan& plan, int n, int sw, const pixel::PixelTransform& pt, bool avx2) {
  int i = avx2 ? TransformRowAvx2(out, s, cols, plan, n, sw, pt) : 0;
  for (; i + 4 <= n; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), pt.apply4(pixel::Gather4(s, cols + i)));
  for (; i < n; ++i) out[i] = pt.apply(s[cols[i]]);
}

// Axis-aligned nearest-neighbour blit of src onto the real rectangle r:
// destination pixel (x, y), when its centre lies in r and the clip, shows
// source texel floor((x + 0.5 - r.x) * srcW / r.w) (mirrored: counted from
// the right), likewise in y.
void ScaledBlit(Bitmap& dst, const Bitmap& src, const Rect& r, bool mirrorX, bool mirrorY,
                const ColorTransform* ct, Blend blend, const Rect* clip) {
  // The negated tests also turn away NaN sizes, and the divisions by r.w and r.h below rely on
  // them. The row helpers take __restrict pointers, so src and dst must be different bitmaps.
  if (src.empty() || dst.empty() || !(r.w > 0) || !(r.h > 0)) return;
  double l = r.x, rt = r.right(), t = r.y, b = r.bottom();
  // The clip narrows only the span to paint; r stays whole, so clipping hides pixels without
  // shifting the texels that the others show.
  if (clip) {
    l = std::max(l, clip->x), rt = std::min(rt, clip->right());
    t = std::max(t, clip->y), b = std::min(b, clip->bottom());
  }
  int x0, x1, y0, y1;
  pixel::CentreSpan(l, rt, dst.width(), x0, x1);
  pixel::CentreSpan(t, b, dst.height(), y0, y1);
  if (x0 >= x1 || y0 >= y1) return;

  pixel::PixelTransform pt;
  pt.prepare(ct);
  const int sw = src.width(), sh = src.height();
  const double sx = sw / r.w, sy = sh / r.h;
  const bool additive = blend == Blend::Add;
  const bool avx2 = pixel::HasAvx2();
  // Shrunk or at size, every row reads a new source row: transformed and
  // blended in one pass. Stretched, a source row repeats and is
  // transformed once into a buffer.
  const bool fused = sy >= 1;

  int cols[kChunk];
  uint32_t tmp[kChunk];
  ColumnPlan plan;
  // Wide spans are painted in vertical strips, so that cols and tmp keep a fixed size on the
  // stack. Each strip runs through all its rows before the next one starts.
  for (int cx = x0; cx < x1; cx += kChunk) {
    const int n = std::min(kChunk, x1 - cx);
    for (int i = 0; i < n; ++i) {
      // A 4-texel row drawn at r.x = 10 with r.w = 8 has sx = 0.5, so pixel 13 gives 3.5 * 0.5 =
      // 1.75, texel 1, or 4 - 1 - 1 = 2 when mirrored.
      const int c = FloorClamp((cx + i + 0.5 - r.x) * sx, sw);
      cols[i] = mirrorX ? sw - 1 - c : c;
    }
    if (avx2) plan.build(cols, n, sw);
    // tmp holds the columns of one strip only, so the remembered row must be forgotten at each new
    // strip; -1 matches no real row.
    int lastRow = -1;
    for (int y = y0; y < y1; ++y) {
      int sr = FloorClamp((y + 0.5 - r.y) * sy, sh);
      if (mirrorY) sr = sh - 1 - sr;
      const uint32_t* srow = src.row(sr);
      uint32_t* drow = dst.row(y) + cx;
      if (pt.active && fused) {
        additive ? TintRow<Blend::Add>(drow, srow, cols, plan, n, sw, pt, avx2)
                 : TintRow<Blend::Normal>(drow, srow, cols, plan, n, sw, pt, avx2);
      } else if (pt.active) {
        if (sr != lastRow) {  // rows repeated by an upscale are transformed once
          TransformRow(tmp, srow, cols, plan, n, sw, pt, avx2);
          lastRow = sr;
        }
        // Runs for every row even when tmp is reused, since each destination row has its own
        // pixels to blend with.
        additive ? LinearRow<Blend::Add>(drow, tmp, n, avx2) : LinearRow<Blend::Normal>(drow, tmp, n, avx2);
      } else {
        additive ? GatherRow<Blend::Add>(drow, srow, cols, plan, n, sw, avx2)
                 : GatherRow<Blend::Normal>(drow, srow, cols, plan, n, sw, avx2);
      }
    }
  }
}

// Any affine matrix: each destination pixel samples the texel under the
// inverse-mapped pixel centre.
void AffineBlit(Bitmap& dst, const Bitmap& src, const Matrix& m, const ColorTransform* ct, Blend blend,
                const Rect* clip) {
  const Matrix im = m.inverted();
  // With all four linear terms zero, every pixel would map to a single source point, so nothing is
  // drawn.
  if (im.a == 0 && im.b == 0 && im.c == 0 && im.d == 0) return;
  const double sw = src.width(), sh = src.height();
  // The bounding box of the mapped corners limits the scan. For a rotated or skewed image it also
  // takes in pixels outside the image, which the test on u and v drops.
  const Point p[4] = {m.apply({0, 0}), m.apply({sw, 0}), m.apply({0, sh}), m.apply({sw, sh})};
  double l = p[0].x, rt = p[0].x, t = p[0].y, b = p[0].y;
  for (const Point& q : p)
    l = std::min(l, q.x), rt = std::max(rt, q.x), t = std::min(t, q.y), b = std::max(b, q.y);
  if (clip) {
    l = std::max(l, clip->x), rt = std::min(rt, clip->right());
    t = std::max(t, clip->y), b = std::min(b, clip->bottom());
  }
  int x0, x1, y0, y1;
  pixel::CentreSpan(l, rt, dst.width(), x0, x1);
  pixel::CentreSpan(t, b, dst.height(), y0, y1);
  // An identity transform counts as none, which saves both building the table and a lookup per
  // pixel.
  const bool useLut = ct && !ct->identity();
  ColorLut lut;
  if (useLut) lut.build(*ct);
  const int iw = src.width(), ih = src.height();
  for (int y = y0; y < y1; ++y) {
    uint32_t* drow = dst.row(y);
    const double cy = y + 0.5;
    for (int x = x0; x < x1; ++x) {
      const double cx = x + 0.5;
      const double u = std::floor(im.a * cx + im.c * cy + im.tx),
                   v = std::floor(im.b * cx + im.d * cy + im.ty);
      // u and v are floored first, so -0.3 becomes -1 and is skipped, where a bare cast would make
      // it 0 and repeat the edge texel. Testing the doubles before the casts keeps values too
      // large for int out, and NaN fails the test too.
      if (!(u >= 0 && u < iw && v >= 0 && v < ih)) continue;
      uint32_t s = src.row(static_cast<int>(v))[static_cast<int>(u)];
      if (useLut) s = lut.apply(s);
      blend == Blend::Add ? Put<Blend::Add>(drow[x], s) : Put<Blend::Normal>(drow[x], s);
    }
  }
}

}  // namespace

uint32_t Bitmap::Premultiply(ARGB c) { return pixel::Premultiply(c); }
ARGB Bitmap::Unpremultiply(uint32_t p) { return pixel::Unpremultiply(p); }

// Negative sizes count as 0, and one zero side makes both zero, so an empty bitmap holds no pixels
// and reports 0 by 0. An opaque bitmap gets alpha 255 whatever fill says.
Bitmap::Bitmap(int w, int h, bool transparent, ARGB fill)
    : w_(std::max(0, w)), h_(std::max(0, h)), transparent_(transparent) {
  if (w_ == 0 || h_ == 0) w_ = h_ = 0;
  if (!transparent_) fill |= 0xFF000000u;
  px_.assign(static_cast<size_t>(w_) * h_, pixel::Premultiply(fill));
}

// Stops at the first pixel that isn't solid. Success clears transparent_, which changes later
// writes: setPixel32 and fillRect then force alpha to 255, and copyPixels drops the alpha of a
// transparent source. An empty transparent bitmap gives false.
bool Bitmap::markOpaqueIfSo() {
  if (!transparent_) return true;
  if (empty()) return false;
  for (const uint32_t p : px_)
    if ((p >> 24) != 255) return false;
  transparent_ = false;
  return true;
}

// The colour is rebuilt from the premultiplied store, so one set with a low alpha may come back
// changed: at alpha 2 a stored channel has only the levels 0, 1 and 2.
ARGB Bitmap::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return pixel::Unpremultiply(px_[static_cast<size_t>(y) * w_ + x]);
}

void Bitmap::setPixel32(int x, int y, ARGB c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  if (!transparent_) c |= 0xFF000000u;
  px_[static_cast<size_t>(y) * w_ + x] = pixel::Premultiply(c);
}

void Bitmap::fillRect(const IRect& r, ARGB c) {
  if (!transparent_) c |= 0xFF000000u;
  const uint32_t p = pixel::Premultiply(c);
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  // Summed in 64 bits because x = 10 with w = INT_MAX would overflow an int; here it is just cut
  // to w_.
  const int x1 = static_cast<int>(std::min<int64_t>(w_, int64_t{r.x} + r.w));
  const int y1 = static_cast<int>(std::min<int64_t>(h_, int64_t{r.y} + r.h));
  // std::fill needs a start that isn't past its end. Rows need no such check, as the loop
  // condition covers them.
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) std::fill(row(y) + x0, row(y) + x1, p);
}

void Bitmap::copyPixels(const Bitmap& src, const IRect& srcRect, int dx, int dy) {
  // Clip the source rectangle to the source, then to the target.
  int64_t sx = srcRect.x, sy = srcRect.y, w = srcRect.w, h = srcRect.h, tx = dx, ty = dy;
  // sx is negative here, so the width shrinks and the target moves right: x = -3, w = 10, dx = 5
  // become sx = 0, w = 7, tx = 8. sx is cleared last because the two steps before it use it.
  if (sx < 0) w += sx, tx -= sx, sx = 0;
  if (sy < 0) h += sy, ty -= sy, sy = 0;
  w = std::min<int64_t>(w, src.w_ - sx), h = std::min<int64_t>(h, src.h_ - sy);
  // The target's left and top edges cut the same way, but move the source start instead: tx = -2
  // takes 2 off w and adds 2 to sx.
  if (tx < 0) w += tx, sx -= tx, tx = 0;
  if (ty < 0) h += ty, sy -= ty, ty = 0;
  w = std::min<int64_t>(w, w_ - tx), h = std::min<int64_t>(h, h_ - ty);
  if (w <= 0 || h <= 0) return;

  const bool convert = !transparent_ && src.transparent_;  // opaque target: alpha dropped
  const bool bottomUp = &src == this && ty > sy;           // overlapping self-copy
  // A width equal to both bitmaps leaves tx and sx at 0, so the rows lie back to back in each and
  // one memmove covers them, overlap included.
  if (!convert && w == w_ && w == src.w_) {                // whole rows: one block
    std::memmove(row(static_cast<int>(ty)), src.row(static_cast<int>(sy)), static_cast<size_t>(w * h) * 4);
    return;
  }
  for (int64_t i = 0; i < h; ++i) {
    // Copying downwards within one bitmap starts at the last row, so no source row is overwritten
    // before it is read. Sideways overlap inside a row is left to memmove.
    const int64_t k = bottomUp ? h - 1 - i : i;
    const uint32_t* s = src.row(static_cast<int>(sy + k)) + sx;
    uint32_t* d = row(static_cast<int>(ty + k)) + tx;
    if (convert) {
      // Unpremultiplying first keeps translucent colours from darkening: half-transparent red,
      // stored as 0x80800000, becomes 0xFFFF0000 and not 0xFF800000.
      for (int64_t x = 0; x < w; ++x) d[x] = pixel::Unpremultiply(s[x]) | 0xFF000000u;
    } else {
      std::memmove(d, s, static_cast<size_t>(w) * 4);
    }
  }
}

void Bitmap::draw(const Bitmap& src, const Matrix& m, const ColorTransform* ct, Blend blend, const Rect* clip,
                  bool /*smooth*/) {
  if (src.empty() || empty()) return;
  if (m.axisAligned()) {
    if (m.a == 0 || m.d == 0) return;
    const double w = m.a * src.w_, h = m.d * src.h_;
    // A negative scale extends left or up from the translation, so the corner moves and the size
    // turns positive. With a = -2, tx = 100 and a source 30 wide, w is -60 and r covers 40 to 100,
    // mirrored.
    const Rect r{w < 0 ? m.tx + w : m.tx, h < 0 ? m.ty + h : m.ty, std::abs(w), std::abs(h)};
    ScaledBlit(*this, src, r, m.a < 0, m.d < 0, ct, blend, clip);
  } else {
    AffineBlit(*this, src, m, ct, blend, clip);
  }
}

void Bitmap::blitScaled(const Bitmap& src, const Rect& dst, bool mirrorX, const ColorTransform* ct,
                        Blend blend, const Rect& clip) {
  // Mirroring comes from the flag alone: unlike in draw, a negative width or height paints
  // nothing.
  ScaledBlit(*this, src, dst, mirrorX, false, ct, blend, &clip);
}

void Bitmap::draw(const Graphics& g, const Matrix& m, const ColorTransform* ct, const Rect* clip) {
  GraphicsRasterizer::Draw(*this, g, m, ct, clip);
}

// With alphaMin 0 every pixel inside the bitmap counts, clear ones too; outside the bitmap the
// answer is false whatever alphaMin is.
bool Bitmap::hitTest(int x, int y, uint8_t alphaMin) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
  return (px_[static_cast<size_t>(y) * w_ + x] >> 24) >= alphaMin;
}

bool Bitmap::hitTest(Point at, uint8_t alphaMin, const Bitmap& other, Point otherAt, uint8_t otherMin) const {
  if (empty() || other.empty()) return false;
  // Positions snap down to whole pixels, also below zero: -0.5 becomes -1, where a cast alone
  // would give 0.
  const int64_t ax = static_cast<int64_t>(std::floor(at.x)), ay = static_cast<int64_t>(std::floor(at.y));
  const int64_t bx = static_cast<int64_t>(std::floor(otherAt.x)),
                by = static_cast<int64_t>(std::floor(otherAt.y));
  // The overlap in shared coordinates. A bitmap 10 wide at 0 and another at 6 meet in columns 6 to
  // 9, which are columns 0 to 3 of the second if it is that wide. Without overlap the loops don't
  // run.
  const int64_t l = std::max(ax, bx), t = std::max(ay, by);
  const int64_t r = std::min(ax + w_, bx + other.w_), b = std::min(ay + h_, by + other.h_);
  for (int64_t y = t; y < b; ++y) {
    const uint32_t* p = row(static_cast<int>(y - ay));
    const uint32_t* q = other.row(static_cast<int>(y - by));
    for (int64_t x = l; x < r; ++x)
      if ((p[x - ax] >> 24) >= alphaMin && (q[x - bx] >> 24) >= otherMin) return true;
  }
  return false;
}

void Bitmap::applyColorMatrix(const ColorMatrix& cm, const IRect& r) {
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int x1 = static_cast<int>(std::min<int64_t>(w_, int64_t{r.x} + r.w));
  const int y1 = static_cast<int>(std::min<int64_t>(h_, int64_t{r.y} + r.h));
  const float* m = cm.m;
  // k is where the row of five for one output channel starts: factors for red, green, blue and
  // alpha, then an offset on the 0 to 255 scale.
  auto out = [m](int k, float cr, float cg, float cb, float ca) {
    return pixel::ClampRound(m[k] * cr + m[k + 1] * cg + m[k + 2] * cb + m[k + 3] * ca + m[k + 4]);
  };
  // A matrix whose colours each take their own channel alone and keep alpha
  // maps an opaque pixel channel by channel: one table each, made of the
  // same sums (their other terms are zero whatever the other channels).
  const bool perChannel = m[1] == 0 && m[2] == 0 && m[3] == 0 && m[5] == 0 && m[7] == 0 && m[8] == 0 &&
                          m[10] == 0 && m[11] == 0 && m[13] == 0 && m[15] == 0 && m[16] == 0 && m[17] == 0 &&
                          m[18] == 1 && m[19] == 0;
  uint8_t tr[256], tg[256], tb[256];
  if (perChannel) {
    for (int v = 0; v < 256; ++v) {
      const float f = static_cast<float>(v);
      // Only the channel's own factor and the offset count here, so f can stand in for the other
      // colours. With m[0] = 0.5 and m[4] = 20, tr[100] is 70.
      tr[v] = out(0, f, f, f, 255), tg[v] = out(5, f, f, f, 255), tb[v] = out(10, f, f, f, 255);
    }
  }
  for (int y = y0; y < y1; ++y) {
    uint32_t* p = row(y);
    for (int x = x0; x < x1; ++x) {
      // At alpha 255 the premultiplied and plain channels are equal, so stored bytes can index the
      // tables. Other pixels need the full path even when the matrix is per channel.
      if (perChannel && (p[x] >> 24) == 255) {
        const uint32_t c = p[x];
        p[x] = 0xFF000000u | (uint32_t{tr[(c >> 16) & 255]} << 16) | (uint32_t{tg[(c >> 8) & 255]} << 8) |
               tb[c & 255];
        continue;
      }
      const ARGB c = pixel::Unpremultiply(p[x]);
      const float cr = (c >> 16) & 255, cg = (c >> 8) & 255, cb = c & 255, ca = c >> 24;
      // Clear pixels aren't skipped, since the offset m[19] can give them alpha.
      uint32_t na = transparent_ ? out(15, cr, cg, cb, ca) : 255;
      p[x] = pixel::Premultiply((na << 24) | (uint32_t{out(0, cr, cg, cb, ca)} << 16) |
                                (uint32_t{out(5, cr, cg, cb, ca)} << 8) | out(10, cr, cg, cb, ca));
    }
  }
}

// Clears the pointer after releasing it, so a second reset does nothing. Copy assignment comes
// through here because the old surface may point at a pixel buffer that the copy replaces.
void Bitmap::SurfaceCache::reset() {
  if (s) cairo_surface_destroy(s);
  s = nullptr;
}

// The bitmap keeps its own reference, so callers must not destroy the result or use it after the
// bitmap is gone.
cairo_surface_t* Bitmap::cairoSurface() const {
  if (empty()) return nullptr;
  if (!cairo_.s) {
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(px_.data()));
    cairo_.s = cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, w_, h_, stride());
  }
  // Done on every call, not just the first, because the blitter writes px_ without telling cairo,
  // which could otherwise go on using what it has cached.
  cairo_surface_mark_dirty(cairo_.s);
  return cairo_.s;
}

namespace {

// Turns a failed write into a cairo status, which makes the PNG writer stop and return that status
// to writePNG.
cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<OutputFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool Bitmap::writePNG(const std::string& path, std::string* error) const {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (empty()) return fail("the bitmap is empty");
  OutputFile file;
  if (!file.Open(path)) return fail(file.Error());
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(px_.data()));
  // Uses a separate surface from the cached one, so that an opaque bitmap can be labelled RGB24
  // and saved without an alpha channel.
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      bytes, transparent_ ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w_, h_, stride());
  const cairo_status_t status = cairo_surface_write_to_png_stream(s, WriteBytes, &file);
  cairo_surface_destroy(s);
  const bool closed = file.Close();
  // The file's own reason comes first, as cairo would report the same failure only as a general
  // write error.
  if (!file.Error().empty()) return fail(file.Error());
  if (status != CAIRO_STATUS_SUCCESS) return fail(cairo_status_to_string(status));
  return closed;
}

namespace {

// Takes over the caller's reference and releases it on every path, error surfaces included, so
// callers can pass a cairo create call straight in.
std::optional<Bitmap> FromCairoSurface(cairo_surface_t* s) {
  std::optional<Bitmap> out;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    const cairo_format_t f = cairo_image_surface_get_format(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    if ((f == CAIRO_FORMAT_ARGB32 || f == CAIRO_FORMAT_RGB24) && data && w > 0 && h > 0) {
      const bool opaque = f == CAIRO_FORMAT_RGB24;
      out.emplace(w, h, !opaque);
      for (int y = 0; y < h; ++y) {
        // Copied row by row because cairo's stride may be wider than w * 4.
        std::memcpy(out->row(y), data + static_cast<size_t>(y) * stride, static_cast<size_t>(w) * 4);
        if (opaque)
          for (int x = 0; x < w; ++x) out->row(y)[x] |= 0xFF000000u;
      }
    }
  }
  cairo_surface_destroy(s);
  return out;
}

// A read position over bytes owned by the caller, which must stay alive until decoding ends.
struct ByteReader {
  std::string_view bytes;
  size_t pos = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<ByteReader*>(closure);
  // All or nothing: with 10 bytes left, a request for 20 fails without moving pos. Since pos never
  // passes the size, the unsigned subtraction can't wrap.
  if (r->bytes.size() - r->pos < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes.data() + r->pos, length);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<Bitmap> Bitmap::ReadPNG(const std::string& path) {
  // cairo answers a missing or broken file with an error surface rather than null, and
  // FromCairoSurface turns that into no value.
  return FromCairoSurface(cairo_image_surface_create_from_png(path.c_str()));
}

std::optional<Bitmap> Bitmap::DecodePNG(std::string_view bytes) {
  ByteReader r{bytes};
  return FromCairoSurface(cairo_image_surface_create_from_png_stream(ReadBytes, &r));
}

}  // namespace plat
