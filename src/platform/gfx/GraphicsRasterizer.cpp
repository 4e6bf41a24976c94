/*
 * Replays a recorded command list onto a bitmap, alternating between fill groups and runs of
 * strokes. Thin level or upright lines, lone axis-aligned rectangles and most column faces are
 * written straight into pixel memory; other shapes become cairo paths on a surface over the same
 * memory. Strokes bound for cairo are collected and painted late, so they must be flushed before
 * pixels are written directly or the line style changes, or the paint order would break. Line
 * style and pen carry over from one group to the next.
 */
#include "platform/gfx/GraphicsRasterizer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BitmapPixel.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/TextureSpan.h"

namespace plat {
namespace {

using Op = GraphicsCommand::Op;

enum class Paint : uint8_t { None, Solid, Texture };

// A command's style resolved for the target. A solid colour already has the colour transform in
// it, while texels get theirs when they are painted, so a solid must not be transformed again.
struct Style {
  Paint paint = Paint::None;
  ARGB color = 0;  // Solid: unpremultiplied, colour transform applied
  const Bitmap* bmp = nullptr;
  Matrix m;  // Texture: bitmap -> target pixels
  bool repeat = true, smooth = false;
  double width = 0;  // lines: thickness in target pixels (0 hairline)
  Caps caps = Caps::Round;
};

// Matrix::inverted, inline: the same arithmetic, so the same texels.
inline Matrix Inverse(const Matrix& m) {
  const double det = m.a * m.d - m.b * m.c;
  // A matrix that can't be inverted gives all zeros, so every pixel samples texel (0, 0) and
  // nothing is divided by zero.
  if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
  const double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
  return {ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
}

// Positive remainder of v by n (n > 0), in [0, n): truncating it floors it.
inline double WrapReal(double v, double n) { return pixel::Wrap(v, n); }
inline int WrapInt(int64_t v, int n) {
  if (v >= 0 && v < n) return static_cast<int>(v);  // the usual case, without a division
  // The remainder keeps the sign of v: -1 by 8 leaves -1, which becomes 7.
  int64_t r = v % n;
  return static_cast<int>(r < 0 ? r + n : r);
}

// State for a single draw call. It keeps references and pointers to the caller's arguments, so it
// must not outlive them.
class Raster {
 public:
  Raster(Bitmap& t, const Graphics& g, const Matrix& m, const ColorTransform* ct, const Rect* clip)
      : t_(t), g_(g), m_(m), clip_(clip) {
    // An identity transform is treated as none, which leaves ct_ null and the plain copy paths
    // open.
    if (ct && !ct->identity()) {
      ct_ = ct;
      pt_.prepare(ct);
    }
    identity_ = m.translateOnly() && m.tx == 0 && m.ty == 0;
    const double det = m.a * m.d - m.b * m.c;
    // Stroke widths grow by the square root of the area scale: stretching x by 4 and y by 1
    // doubles them.
    scale_ = std::sqrt(std::abs(det));
    double l = 0, r = t.width(), top = 0, b = t.height();
    if (clip)
      l = std::max(l, clip->x), r = std::min(r, clip->right()), top = std::max(top, clip->y),
      b = std::min(b, clip->bottom());
    // Direct writes stay inside this half-open range of pixel centres. A clip from 2.5 to 6 gives
    // columns 2 to 5. Cairo gets the clip rectangle itself instead.
    pixel::CentreSpan(l, r, t.width(), cx0_, cx1_);
    pixel::CentreSpan(top, b, t.height(), cy0_, cy1_);
  }
  ~Raster() { endCairo(); }

  void run();

 private:
  // ---- styles ----
  ARGB transformColor(ARGB c) const {
    // The transform works on premultiplied pixels, hence the conversion there and back.
    return ct_ ? pixel::Unpremultiply(pt_.apply(pixel::Premultiply(c))) : c;
  }
  void setLine(const GraphicsCommand& c);
  void setLineBitmap(const GraphicsCommand& c);
  Style fillStyle(const GraphicsCommand& c) const;

  // ---- strokes ----
  // Strokes [begin, end) up to the first begin-fill; returns where it stopped.
  size_t strokeCommands(size_t begin, size_t end);
  void lineTo(Point a, Point b);  // canvas units
  bool fastLine(Point a, Point b);
  void hSpan(int y, double xa, double xb, const Style& s);
  void vSpan(int x, double ya, double yb, const Style& s);
  void columns(const GraphicsCommand& c);
  void flushStroke();

  // ---- fills ----
  size_t fillGroup(size_t i);  // returns the index after the group
  bool fastRectFill(const Style& s, const GraphicsCommand& rect);
  void cairoFill(const Style& s, size_t begin, size_t end);

  // ---- pixels ----
  void spanPixels(uint32_t* d, int n, int x0, int y, const Style& s);
  template <bool Lut>
  void texturedRow(uint32_t* d, int n, int x0, int y, const Style& s);

  // ---- cairo ----
  cairo_t* cairo();
  void endCairo();
  void setCairoSource(const Style& s);
  void closeSource();

  Bitmap& t_;
  const Graphics& g_;
  Matrix m_;
  const Rect* clip_;
  const ColorTransform* ct_ = nullptr;
  pixel::PixelTransform pt_;
  double scale_ = 1;
  bool identity_ = false;
  int cx0_ = 0, cx1_ = 0, cy0_ = 0, cy1_ = 0;  // pixel range inside target and clip

  Style line_;
  // Set by a line style and cleared by NoLine; a bitmap style alone can't turn the line on.
  bool lineOn_ = false;
  // In canvas units, before the matrix, unlike pathEnd_, which is in target pixels.
  Point pen_;

  // Made on first need, so a list that takes only the direct paths creates no context.
  cairo_t* cr_ = nullptr;
  bool pathOpen_ = false;  // a cairo stroke path is being collected
  Point pathEnd_;
  // Set only between setCairoSource and closeSource, and only for textures.
  cairo_pattern_t* pattern_ = nullptr;
  std::optional<Bitmap> tinted_;  // cairo textures under a colour transform
};

void Raster::run() {
  const auto& cmds = g_.commands();
  size_t i = 0;
  const size_t n = cmds.size();
  // Each turn moves i forward: fillGroup returns at least i + 1, and strokeCommands stops only at
  // a begin-fill, which is not what it is started on here.
  while (i < n) {
    const Op op = cmds[i].op;
    if (op == Op::BeginFill || op == Op::BeginBitmapFill) {
      i = fillGroup(i);
      continue;
    }
    i = strokeCommands(i, n);  // up to the next fill group
  }
  // The last collected stroke has no later command to flush it.
  flushStroke();
}

void Raster::setLine(const GraphicsCommand& c) {
  // Starting from a fresh style drops any bitmap set on the previous line.
  line_ = Style{};
  line_.paint = Paint::Solid;
  line_.color = transformColor(c.color);
  line_.width = c.w * scale_;
  line_.caps = c.caps;
  lineOn_ = true;
}

void Raster::setLineBitmap(const GraphicsCommand& c) {
  if (!lineOn_) return;
  if (!c.bitmap || c.bitmap->empty()) {
    // The line stays on with its width and caps, so a later bitmap style can make it visible
    // again.
    line_.paint = Paint::None;
    return;
  }
  line_.paint = Paint::Texture;
  line_.bmp = c.bitmap;
  // Bitmap to canvas first, then canvas to target; the order of the product matters.
  line_.m = identity_ ? c.matrix : c.matrix.then(m_);
  line_.repeat = c.repeat;
  line_.smooth = c.smooth;
}

// A missing or empty bitmap gives Paint::None: the group then has no fill, but its strokes are
// still drawn.
Style Raster::fillStyle(const GraphicsCommand& c) const {
  Style s;
  if (c.op == Op::BeginFill) {
    s.paint = Paint::Solid;
    s.color = transformColor(c.color);
  } else if (c.bitmap && !c.bitmap->empty()) {
    s.paint = Paint::Texture;
    s.bmp = c.bitmap;
    s.m = c.matrix.then(m_);
    s.repeat = c.repeat;
    s.smooth = c.smooth;
  }
  return s;
}

size_t Raster::strokeCommands(size_t begin, size_t end) {
  const auto& cmds = g_.commands();
  for (size_t i = begin; i < end; ++i) {
    const GraphicsCommand& c = cmds[i];
    switch (c.op) {
      case Op::LineStyle:
        // flushStroke reads line_, so the collected path has to be painted before the style is
        // replaced.
        flushStroke();
        setLine(c);
        break;
      case Op::NoLine:
        flushStroke();
        lineOn_ = false;
        break;
      case Op::LineBitmapStyle:
        flushStroke();
        setLineBitmap(c);
        break;
      case Op::MoveTo:
        // No flush is needed: lineTo sees that the new start differs from the path's end and
        // begins a new subpath.
        pen_ = {c.x, c.y};
        break;
      case Op::LineTo:
        lineTo(pen_, {c.x, c.y});
        pen_ = {c.x, c.y};
        break;
      case Op::Rect:
      case Op::Circle:
        if (lineOn_ && line_.paint != Paint::None) {
          cairo_t* cr = cairo();
          if (c.op == Op::Rect) {
            const Point p[4] = {m_.apply({c.x, c.y}), m_.apply({c.x + c.w, c.y}),
                                m_.apply({c.x + c.w, c.y + c.h}), m_.apply({c.x, c.y + c.h})};
            cairo_move_to(cr, p[0].x, p[0].y);
            for (int k = 1; k < 4; ++k) cairo_line_to(cr, p[k].x, p[k].y);
            cairo_close_path(cr);
          } else {
            // The matrix is in force only while the path is built. Cairo keeps the points in
            // device space, so the later stroke has an even width even when the circle is
            // stretched.
            cairo_save(cr);
            cairo_matrix_t cm{m_.a, m_.b, m_.c, m_.d, m_.tx, m_.ty};
            cairo_transform(cr, &cm);
            // Without this, cairo would draw a line from the current point to the start of the
            // arc.
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y, c.w, 0, 2 * M_PI);
            cairo_close_path(cr);
            cairo_restore(cr);
          }
          pathOpen_ = true;
          // NaN equals nothing, so the next lineTo starts a new subpath and doesn't continue from
          // the closed shape.
          pathEnd_ = {std::nan(""), 0};
        }
        pen_ = c.op == Op::Rect ? Point{c.x, c.y} : Point{c.x + c.w, c.y};
        break;
      case Op::BitmapColumns:
        // The face is written directly to the pixels, so strokes recorded before it must already
        // be there.
        flushStroke();
        columns(c);
        break;
      case Op::BeginFill:
      case Op::BeginBitmapFill:
        return i;
      case Op::EndFill:
        break;
    }
  }
  return end;
}

// The columns of a bitmapColumns face, row by row: the texels are those the
// one-pixel vertical lines would take (see vSpan), each row of the face a
// run of its columns. Other canvas matrices draw the lines one by one.
void Raster::columns(const GraphicsCommand& c) {
  if (!c.bitmap || c.bitmap->empty() || !(c.w > c.x)) return;
  Style s;
  s.paint = Paint::Texture;
  s.bmp = c.bitmap;
  s.repeat = c.repeat;
  s.width = scale_;
  const Bitmap& tex = *c.bitmap;
  const Matrix im = Inverse(c.matrix);
  // Keeps the conversions to int below in range and turns away infinite ends.
  if (!(std::fabs(c.x) < 1e9 && std::fabs(c.w) < 1e9)) return;
  const int first = static_cast<int>(std::floor(c.x));
  // A face from 2.5 to 5 has ceil(2.5) = 3 columns, which are 2, 3 and 4.
  const int n = static_cast<int>(std::min(std::ceil(c.w - c.x), 65536.0));  // a face wider is cut
  // Going row by row needs an unmoved canvas, a repeating bitmap without skew or rotation, and
  // finite ends. Otherwise each column is drawn as a line of its own, with the current line style
  // set aside meanwhile.
  if (!identity_ || !c.repeat || im.b != 0 || im.c != 0 || !std::isfinite(c.y) || !std::isfinite(c.h)) {
    const Style keep = line_;
    const bool keepOn = lineOn_;
    lineOn_ = true;
    for (int k = 0; k < n; ++k) {
      line_ = s;
      const Matrix mk = c.matrix.then(Matrix::Translate(k, 0));
      line_.m = identity_ ? mk : mk.then(m_);
      lineTo({c.x + k, c.y}, {c.x + k, c.h});
      // A column that went to cairo must be painted now, because the next one puts another matrix
      // in line_.
      flushStroke();
    }
    line_ = keep;
    lineOn_ = keepOn;
    return;
  }
  // Columns inside the target and the clip.
  const int x0 = std::max(first, cx0_);
  const int x1 = static_cast<int>(std::min<int64_t>(cx1_, int64_t{first} + n));
  int y0, y1;
  pixel::CentreSpan(std::min(c.y, c.h), std::max(c.y, c.h), t_.height(), y0, y1);
  y0 = std::max(y0, cy0_), y1 = std::min(y1, cy1_);
  if (x0 >= x1 || y0 >= y1) return;
  // Each column's texture column, as its own line's inverse gives it.
  const int tw = tex.width(), th = tex.height();
  const double cy = y0 + 0.5;
  constexpr int kRun = 1024;
  // Wide faces go in chunks so that this table can live on the stack: 2500 columns make runs of
  // 1024, 1024 and 452.
  int cols[kRun];
  // The step is a fraction of the texture height that wraps on overflow. With im.d -1 and height 4
  // it is 3/4, which lands one row back each time.
  const uint64_t dv = pixel::WrapStep(im.d, th);
  const uint32_t h = static_cast<uint32_t>(th);
  // A colour transform can change alpha, so even an opaque texture can't be copied unchecked under
  // one.
  const bool opaque = !tex.transparent() && !ct_;
  for (int from = x0; from < x1; from += kRun) {
    const int len = std::min(kRun, x1 - from);
    bool same = true;
    uint64_t tv0 = 0;
    for (int i = 0; i < len; ++i) {
      // Column k's matrix is the first's moved k to the right: the same
      // linear part, so the inverse differs in its offset only (the
      // arithmetic of Matrix::then and Inverse, term for term).
      const int k = from + i - first;
      const Matrix& m = c.matrix;
      const double tx = 1 * m.tx + 0 * m.ty + k, ty = 0 * m.tx + 1 * m.ty + 0;
      const double cx = from + i + 0.5;
      // cx and tx both grow by one per column, so u is constant apart from rounding. It is still
      // worked out for each column, because rounding at a texel edge can choose the neighbour.
      const double u = im.a * cx + im.c * cy + -(im.a * tx + im.c * ty);
      cols[i] = WrapInt(static_cast<int64_t>(WrapReal(u, tw)), tw);
      same = same && cols[i] == cols[0];
      // im.b is 0 on this path, so v is the same for every column and the first one serves the
      // whole chunk.
      if (i == 0) tv0 = pixel::WrapFraction(im.b * cx + im.d * cy + -(im.b * tx + im.d * ty), th);
    }
    uint64_t tv = tv0;
    for (int y = y0; y < y1; ++y, tv += dv) {
      const uint32_t* src = tex.row(static_cast<int>(pixel::WrapIndex(tv, h)));
      uint32_t* d = t_.row(y) + from;
      // When the chunk uses one texture column, each row is a single colour.
      if (opaque && same) {
        std::fill(d, d + len, src[cols[0]]);
        continue;
      }
      for (int i = 0; i < len; ++i) {
        uint32_t p = src[cols[i]];
        if (opaque) {
          d[i] = p;
          continue;
        }
        if (ct_) p = pt_.apply(p);
        const uint32_t a = p >> 24;
        if (a == 255)
          d[i] = p;
        else if (a)
          d[i] = pixel::Over(p, d[i]);
      }
    }
  }
}

void Raster::lineTo(Point a, Point b) {
  if (!lineOn_ || line_.paint == Paint::None) return;
  const Point da = m_.apply(a), db = m_.apply(b);
  // Tested after the matrix, so a line that the canvas turns level still qualifies.
  if (fastLine(da, db)) return;
  cairo_t* cr = cairo();
  // Segments that meet share a subpath and get a round join; a jump of the pen starts a new one.
  if (!pathOpen_ || pathEnd_.x != da.x || pathEnd_.y != da.y) cairo_move_to(cr, da.x, da.y);
  cairo_line_to(cr, db.x, db.y);
  pathOpen_ = true;
  pathEnd_ = db;
}

bool Raster::fastLine(Point a, Point b) {
  // The small tolerance lets a width of 1 pass despite rounding in scale_.
  if (line_.width > 1 + 1e-9) return false;
  // A zero-length segment ends up here too. Its span holds no pixel centre, so nothing is painted,
  // whatever the caps.
  if (a.y == b.y) {
    // Reported as handled, so the line is dropped and never reaches cairo.
    if (!std::isfinite(a.y)) return true;
    flushStroke();
    // Clamped before the conversion, as a huge value would not fit an int. Row 7.9 becomes 7, and
    // anything above the target becomes -1, which hSpan rejects.
    hSpan(static_cast<int>(std::max(-1.0, std::min(std::floor(a.y), 1e9))), a.x, b.x, line_);
    return true;
  }
  if (a.x == b.x) {
    if (!std::isfinite(a.x)) return true;
    flushStroke();
    vSpan(static_cast<int>(std::max(-1.0, std::min(std::floor(a.x), 1e9))), a.y, b.y, line_);
    return true;
  }
  return false;
}

void Raster::hSpan(int y, double xa, double xb, const Style& s) {
  if (y < cy0_ || y >= cy1_) return;
  int x0, x1;
  // Direction doesn't matter: 2 to 5 and 5 to 2 both cover columns 2, 3 and 4. A segment going on
  // from 5 starts at column 5, so translucent lines don't blend twice where they meet.
  pixel::CentreSpan(std::min(xa, xb), std::max(xa, xb), t_.width(), x0, x1);
  x0 = std::max(x0, cx0_), x1 = std::min(x1, cx1_);
  if (x0 >= x1) return;
  spanPixels(t_.row(y) + x0, x1 - x0, x0, y, s);
}

void Raster::vSpan(int x, double ya, double yb, const Style& s) {
  if (x < cx0_ || x >= cx1_) return;
  int y0, y1;
  pixel::CentreSpan(std::min(ya, yb), std::max(ya, yb), t_.height(), y0, y1);
  y0 = std::max(y0, cy0_), y1 = std::min(y1, cy1_);
  if (y0 >= y1) return;
  const int w = t_.width();
  uint32_t* d = t_.row(y0) + x;
  if (s.paint == Paint::Solid) {
    // A result of 0 is fully transparent and paints nothing.
    const uint32_t p = pixel::Premultiply(s.color);
    if ((p >> 24) == 255) {
      for (int y = y0; y < y1; ++y, d += w) *d = p;
    } else if (p) {
      for (int y = y0; y < y1; ++y, d += w) *d = pixel::Over(p, *d);
    }
    return;
  }
  // Texture down one column: (u, v) at each pixel centre through the inverse.
  const Bitmap& tex = *s.bmp;
  const Matrix im = Inverse(s.m);
  const int tw = tex.width(), th = tex.height();
  const double cx = x + 0.5, cy = y0 + 0.5;
  const double u = im.a * cx + im.c * cy + im.tx, v = im.b * cx + im.d * cy + im.ty;
  const bool opaque = !tex.transparent() && !ct_;
  // With im.c 0, u doesn't depend on y, so the column is fixed and only the row is stepped.
  if (im.c == 0 && s.repeat) {  // one texture column
    const int col = WrapInt(static_cast<int64_t>(WrapReal(u, tw)), tw);
    uint64_t tv = pixel::WrapFraction(v, th);
    const uint64_t dv = pixel::WrapStep(im.d, th);
    const uint32_t* base = tex.data() + col;
    const uint32_t h = static_cast<uint32_t>(th);
    for (int y = y0; y < y1; ++y, d += w, tv += dv) {
      uint32_t p = base[static_cast<size_t>(pixel::WrapIndex(tv, h)) * tw];
      if (opaque) {
        *d = p;
      } else {
        if (ct_) p = pt_.apply(p);
        const uint32_t a = p >> 24;
        if (a == 255)
          *d = p;
        else if (a)
          *d = pixel::Over(p, *d);
      }
    }
    return;
  }
  for (int y = y0; y < y1; ++y, d += w) {
    const double py = y + 0.5;
    // Computed afresh for each pixel centre, so no error builds up. Flooring comes before
    // wrapping: -0.3 becomes -1, which in a width of 8 is texel 7.
    double tu = std::floor(im.a * cx + im.c * py + im.tx), tv = std::floor(im.b * cx + im.d * py + im.ty);
    if (s.repeat) {
      tu = WrapReal(tu, tw), tv = WrapReal(tv, th);
    } else if (!(tu >= 0 && tu < tw && tv >= 0 && tv < th)) {
      // Without repeat, pixels beyond the texture keep what they had.
      continue;
    }
    uint32_t p = tex.row(static_cast<int>(tv))[static_cast<int>(tu)];
    if (ct_) p = pt_.apply(p);
    *d = (p >> 24) == 255 ? p : pixel::Over(p, *d);
  }
}

// Paints n pixels of row y from column x0 with the style (solid or texture).
void Raster::spanPixels(uint32_t* d, int n, int x0, int y, const Style& s) {
  if (s.paint == Paint::Solid) {
    const uint32_t p = pixel::Premultiply(s.color);
    if ((p >> 24) == 255) {
      std::fill(d, d + n, p);
    } else if (p) {
      for (int i = 0; i < n; ++i) d[i] = pixel::Over(p, d[i]);
    }
  } else if (s.paint == Paint::Texture) {
    // The transform is tested once per span, not once per pixel.
    ct_ ? texturedRow<true>(d, n, x0, y, s) : texturedRow<false>(d, n, x0, y, s);
  }
}

template <bool Lut>
void Raster::texturedRow(uint32_t* __restrict d, int n, int x0, int y, const Style& s) {
  const Bitmap& tex = *s.bmp;
  const Matrix im = Inverse(s.m);
  const int tw = tex.width(), th = tex.height();
  const double cx = x0 + 0.5, cy = y + 0.5;
  const double u = im.a * cx + im.c * cy + im.tx, v = im.b * cx + im.d * cy + im.ty;
  // With im.b 0, v doesn't depend on x, so the whole span reads one texture row.
  if (im.b == 0 && s.repeat) {  // one texture row
    const uint32_t* __restrict src = tex.row(WrapInt(static_cast<int64_t>(WrapReal(v, th)), th));
    if (!Lut && tw == 1 && !tex.transparent()) {  // one opaque texel a row: a fill
      std::fill(d, d + n, src[0]);
      return;
    }
    if (!Lut && im.a == 1) {  // unscaled: tiled runs
      // Runs end at the texture's right edge: 10 pixels from column 3 of a texture 4 wide are
      // copied as 1, 4, 4 and 1.
      int col = WrapInt(static_cast<int64_t>(WrapReal(u, tw)), tw);
      for (int i = 0; i < n;) {
        const int run = std::min(n - i, tw - col);
        if (!tex.transparent()) {
          std::memcpy(d + i, src + col, static_cast<size_t>(run) * 4);
        } else {
          int k = 0;
          // Four pixels at a time with the same rounding as Over, then up to three singly, so the
          // split doesn't show.
          for (; k + 4 <= run; k += 4) pixel::Over4(d + i + k, pixel::Load4(src + col + k));
          for (; k < run; ++k) {
            const uint32_t p = src[col + k];
            d[i + k] = (p >> 24) == 255 ? p : pixel::Over(p, d[i + k]);
          }
        }
        i += run;
        col = 0;
      }
      return;
    }
    uint64_t t = pixel::WrapFraction(u, tw);
    pixel::TextureSpan::Run(d, src, static_cast<uint32_t>(tw), n, t, pixel::WrapStep(im.a, tw),
                            tex.transparent(), Lut ? &pt_ : nullptr);
    return;
  }
  for (int i = 0; i < n; ++i) {
    const double px = x0 + i + 0.5;
    double tu = std::floor(im.a * px + im.c * cy + im.tx), tv = std::floor(im.b * px + im.d * cy + im.ty);
    if (s.repeat) {
      tu = WrapReal(tu, tw), tv = WrapReal(tv, th);
    } else if (!(tu >= 0 && tu < tw && tv >= 0 && tv < th)) {
      continue;
    }
    uint32_t p = tex.row(static_cast<int>(tv))[static_cast<int>(tu)];
    if constexpr (Lut) p = pt_.apply(p);
    const uint32_t a = p >> 24;
    if (a == 255)
      d[i] = p;
    else if (a)
      d[i] = pixel::Over(p, d[i]);
  }
}

// A fill group: from a begin-fill command to the next begin-fill, end-fill
// or the end of the list. The fill is painted first, then the group's strokes.
size_t Raster::fillGroup(size_t i) {
  const auto& cmds = g_.commands();
  // Strokes recorded before the group belong under its fill.
  flushStroke();
  const Style fill = fillStyle(cmds[i]);
  size_t end = i + 1;
  int rects = 0, others = 0;
  size_t rectAt = 0;
  for (; end < cmds.size(); ++end) {
    const Op op = cmds[end].op;
    if (op == Op::BeginFill || op == Op::BeginBitmapFill || op == Op::EndFill) break;
    // Only a lone rectangle can skip cairo, since under the even-odd rule a second one could cut a
    // hole in it. A moveTo adds no area and isn't counted.
    if (op == Op::Rect) ++rects, rectAt = end;
    if (op == Op::LineTo || op == Op::Circle) ++others;
  }
  if (fill.paint != Paint::None) {
    if (!(rects == 1 && others == 0 && fastRectFill(fill, cmds[rectAt]))) cairoFill(fill, i + 1, end);
  }
  // The same commands are replayed for their strokes, even when there was no fill. This pass is
  // also what moves pen_.
  strokeCommands(i + 1, end);
  // An end-fill is consumed here, while a begin-fill is left for run() to open the next group.
  return end < cmds.size() && cmds[end].op == Op::EndFill ? end + 1 : end;
}

bool Raster::fastRectFill(const Style& s, const GraphicsCommand& r) {
  if (!m_.axisAligned()) return false;
  if (s.paint == Paint::Texture && !(s.repeat && s.m.axisAligned())) return false;
  // Two opposite corners are enough when edges stay parallel to the axes; the minimum and maximum
  // below allow for mirroring and negative sizes.
  const Point a = m_.apply({r.x, r.y}), b = m_.apply({r.x + r.w, r.y + r.h});
  int x0, x1, y0, y1;
  pixel::CentreSpan(std::min(a.x, b.x), std::max(a.x, b.x), t_.width(), x0, x1);
  pixel::CentreSpan(std::min(a.y, b.y), std::max(a.y, b.y), t_.height(), y0, y1);
  x0 = std::max(x0, cx0_), x1 = std::min(x1, cx1_), y0 = std::max(y0, cy0_), y1 = std::min(y1, cy1_);
  for (int y = y0; y < y1 && x0 < x1; ++y) spanPixels(t_.row(y) + x0, x1 - x0, x0, y, s);
  // True even when everything was clipped away, so the caller doesn't try cairo as well.
  return true;
}

void Raster::cairoFill(const Style& s, size_t begin, size_t end) {
  const auto& cmds = g_.commands();
  cairo_t* cr = cairo();
  cairo_new_path(cr);
  // Works on a copy, because the stroke pass must start from the same pen position.
  Point pen = pen_;
  bool open = false;  // current subpath has a start point
  for (size_t i = begin; i < end; ++i) {
    const GraphicsCommand& c = cmds[i];
    if (c.op == Op::MoveTo) {
      if (open) cairo_close_path(cr);
      open = false;
      pen = {c.x, c.y};
    } else if (c.op == Op::LineTo) {
      // The subpath is begun by its first line, so a moveTo with nothing after it adds no path.
      if (!open) {
        const Point p = m_.apply(pen);
        cairo_move_to(cr, p.x, p.y);
        open = true;
      }
      pen = {c.x, c.y};
      const Point p = m_.apply(pen);
      cairo_line_to(cr, p.x, p.y);
    } else if (c.op == Op::Rect || c.op == Op::Circle) {
      if (open) cairo_close_path(cr);
      open = false;
      cairo_save(cr);
      cairo_matrix_t cm{m_.a, m_.b, m_.c, m_.d, m_.tx, m_.ty};
      cairo_transform(cr, &cm);
      if (c.op == Op::Rect) {
        cairo_rectangle(cr, c.x, c.y, c.w, c.h);
        pen = {c.x, c.y};
      } else {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y, c.w, 0, 2 * M_PI);
        cairo_close_path(cr);
        pen = {c.x + c.w, c.y};
      }
      cairo_restore(cr);
    }
  }
  if (open) cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setCairoSource(s);
  cairo_fill(cr);
  closeSource();
}

void Raster::flushStroke() {
  if (!pathOpen_) return;
  pathOpen_ = false;
  cairo_t* cr = cr_;
  // Cairo paints nothing at width 0, so a hairline is drawn one pixel wide. No matrix is in force
  // here, so widths are in target pixels.
  cairo_set_line_width(cr, line_.width > 0 ? line_.width : 1.0);
  cairo_set_line_cap(cr, line_.caps == Caps::Round  ? CAIRO_LINE_CAP_ROUND
                         : line_.caps == Caps::None ? CAIRO_LINE_CAP_BUTT
                                                    : CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setCairoSource(line_);
  cairo_stroke(cr);
  closeSource();
}

cairo_t* Raster::cairo() {
  if (cr_) return cr_;
  cr_ = cairo_create(t_.cairoSurface());
  if (clip_) {
    cairo_rectangle(cr_, clip_->x, clip_->y, clip_->w, clip_->h);
    cairo_clip(cr_);
  }
  cairo_set_antialias(cr_, g_.antialias() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_new_path(cr_);
  return cr_;
}

// Flushing makes sure that what cairo drew is in the bitmap's memory before the caller reads it.
void Raster::endCairo() {
  if (!cr_) return;
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_flush(t_.cairoSurface());
}

void Raster::setCairoSource(const Style& s) {
  cairo_t* cr = cr_;
  if (s.paint == Paint::Solid) {
    const ARGB c = s.color;
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0,
                          (c >> 24) / 255.0);
    return;
  }
  const Bitmap* tex = s.bmp;
  // The copy makes its own cairo surface, first asked for below, after its texels are final. It
  // has to stay in place until closeSource lets go of the pattern.
  if (ct_) {  // rare: transform the texture's texels once
    tinted_.emplace(*tex);
    for (int y = 0; y < tinted_->height(); ++y) {
      uint32_t* p = tinted_->row(y);
      const uint32_t* q = tex->row(y);
      for (int x = 0; x < tinted_->width(); ++x) p[x] = pt_.apply(q[x]);
    }
    tex = &*tinted_;
  }
  pattern_ = cairo_pattern_create_for_surface(tex->cairoSurface());
  // Cairo's pattern matrix maps target to texture, the reverse of Style::m.
  const Matrix im = s.m.inverted();
  cairo_matrix_t pm{im.a, im.b, im.c, im.d, im.tx, im.ty};
  cairo_pattern_set_matrix(pattern_, &pm);
  cairo_pattern_set_extend(pattern_, s.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
  cairo_pattern_set_filter(pattern_, s.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, pattern_);
}

void Raster::closeSource() {
  if (!pattern_) return;
  // The context holds its own reference to the pattern. Setting another source releases it, so
  // tinted_ can be replaced later.
  cairo_set_source_rgba(cr_, 0, 0, 0, 0);
  cairo_pattern_destroy(pattern_);
  pattern_ = nullptr;
}

}  // namespace

void GraphicsRasterizer::Draw(Bitmap& target, const Graphics& g, const Matrix& m, const ColorTransform* ct,
                              const Rect* clip) {
  // An empty target has no cairo surface to draw on.
  if (target.empty() || g.empty()) return;
  // Its destructor ends the cairo work when this function returns, after run() has painted the
  // last stroke.
  Raster r(target, g, m, ct, clip);
  r.run();
}

}  // namespace plat
