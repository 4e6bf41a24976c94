/*
 * Records drawing calls as plain command structs in one list and paints nothing itself. Recording
 * tracks no style or pen, so whoever replays the list has to rebuild that state in order, as
 * bounds() does here. The overloads that take a shared pointer store the owner first and then
 * forward to the raw-pointer ones, since a command holds a bare bitmap pointer.
 */
#include "platform/gfx/Graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Bitmap.h"

namespace plat {
namespace {

// NaN alpha counts as 0 and other values are clamped, then rounded: 0.5 gives 127.5, stored as
// 0x80. Bits of rgb above the low 24 are dropped.
ARGB WithAlpha(uint32_t rgb, double alpha) {
  const double a = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
  return (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (rgb & 0xFFFFFFu);
}

GraphicsCommand BitmapCommand(GraphicsCommand::Op op, const Bitmap* bmp, const Matrix& m, bool repeat,
                              bool smooth) {
  GraphicsCommand c;
  c.op = op;
  c.bitmap = bmp;
  c.matrix = m;
  c.repeat = repeat;
  c.smooth = smooth;
  return c;
}

}  // namespace

// Ends the ownership taken by keep(), together with the commands that point at those bitmaps. The
// antialias setting is left as it was.
void Graphics::clear() {
  cmds_.clear();
  kept_.clear();
}

void Graphics::reserve(size_t commands) { cmds_.reserve(commands); }

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha, Caps caps) {
  // The negated test also catches NaN. A NoLine command is recorded, so an earlier line style
  // stops applying.
  if (!(thickness >= 0)) return noLine();
  GraphicsCommand c;
  c.op = GraphicsCommand::Op::LineStyle;
  c.w = thickness;
  c.color = WithAlpha(rgb, alpha);
  c.caps = caps;
  push(c);
}

void Graphics::noLine() {
  GraphicsCommand c;
  c.op = GraphicsCommand::Op::NoLine;
  push(c);
}

void Graphics::lineBitmapStyle(const Bitmap* bmp, const Matrix& m, bool repeat, bool smooth) {
  push(BitmapCommand(GraphicsCommand::Op::LineBitmapStyle, bmp, m, repeat, smooth));
}

void Graphics::lineBitmapStyle(const std::shared_ptr<const Bitmap>& bmp, const Matrix& m, bool repeat,
                               bool smooth) {
  keep(bmp);
  lineBitmapStyle(bmp.get(), m, repeat, smooth);
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
  GraphicsCommand c;
  c.op = GraphicsCommand::Op::BeginFill;
  c.color = WithAlpha(rgb, alpha);
  push(c);
}

void Graphics::beginBitmapFill(const Bitmap* bmp, const Matrix& m, bool repeat, bool smooth) {
  push(BitmapCommand(GraphicsCommand::Op::BeginBitmapFill, bmp, m, repeat, smooth));
}

void Graphics::beginBitmapFill(const std::shared_ptr<const Bitmap>& bmp, const Matrix& m, bool repeat,
                               bool smooth) {
  keep(bmp);
  beginBitmapFill(bmp.get(), m, repeat, smooth);
}

void Graphics::endFill() {
  GraphicsCommand c;
  c.op = GraphicsCommand::Op::EndFill;
  push(c);
}

void Graphics::moveTo(double x, double y) {
  GraphicsCommand c;
  c.op = GraphicsCommand::Op::MoveTo;
  c.x = x, c.y = y;
  push(c);
}

void Graphics::lineTo(double x, double y) {
  GraphicsCommand c;
  c.op = GraphicsCommand::Op::LineTo;
  c.x = x, c.y = y;
  push(c);
}

void Graphics::drawRect(double x, double y, double w, double h) {
  GraphicsCommand c;
  c.op = GraphicsCommand::Op::Rect;
  c.x = x, c.y = y, c.w = w, c.h = h;
  push(c);
}

void Graphics::drawCircle(double x, double y, double r) {
  GraphicsCommand c;
  c.op = GraphicsCommand::Op::Circle;
  c.x = x, c.y = y, c.w = std::abs(r);
  push(c);
}

void Graphics::bitmapColumns(const Bitmap* bmp, const Matrix& m, double x0, double x1, double y0, double y1,
                             bool repeat) {
  GraphicsCommand c = BitmapCommand(GraphicsCommand::Op::BitmapColumns, bmp, m, repeat, false);
  // For this command w and h hold the end coordinates x1 and y1, not a size.
  c.x = x0;
  c.y = y0;
  c.w = x1;
  c.h = y1;
  push(c);
}

// Holds each bitmap once however often it is used, by a linear search over the pointers kept so
// far.
void Graphics::keep(const std::shared_ptr<const Bitmap>& bmp) {
  if (!bmp) return;
  for (const auto& k : kept_)
    if (k == bmp) return;
  kept_.push_back(bmp);
}

Rect Graphics::bounds() const {
  using Op = GraphicsCommand::Op;
  bool line = false, fill = false;
  double half = 0;
  double px = 0, py = 0;
  Rect out;
  // Example: a line of thickness 4 from (0, 0) to (10, 0) has grow 2 and gives x -2, y -2, width
  // 14, height 4.
  auto add = [&](Rect r, double grow) {
    r = {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
    if (r.w <= 0) r.w = 1e-9;  // keep degenerate lines in the union
    if (r.h <= 0) r.h = 1e-9;
    out = out.united(r);
  };
  for (const GraphicsCommand& c : cmds_) {
    switch (c.op) {
      case Op::LineStyle:
        line = true;
        half = std::max(c.w, 1.0) / 2;
        break;
      case Op::NoLine:
        line = false;
        break;
      case Op::LineBitmapStyle:
        // A bitmap replaces only the paint, so line and half stay as they are.
        break;
      case Op::BeginFill:
      case Op::BeginBitmapFill:
        fill = true;
        break;
      case Op::EndFill:
        fill = false;
        break;
      case Op::MoveTo:
        px = c.x, py = c.y;
        break;
      case Op::LineTo:
        if (line || fill) {
          const double l = std::min(px, c.x), t = std::min(py, c.y);
          add({l, t, std::max(px, c.x) - l, std::max(py, c.y) - t}, line ? half : 0);
        }
        px = c.x, py = c.y;
        break;
      case Op::Rect:
        // Negative sizes are turned round: x 10 with w -4 covers 6 to 10.
        if (line || fill)
          add({std::min(c.x, c.x + c.w), std::min(c.y, c.y + c.h), std::abs(c.w), std::abs(c.h)},
              line ? half : 0);
        px = c.x, py = c.y;
        break;
      case Op::Circle:
        if (line || fill) add({c.x - c.w, c.y - c.w, 2 * c.w, 2 * c.w}, line ? half : 0);
        px = c.x + c.w, py = c.y;
        break;
      case Op::BitmapColumns:
        // Needs neither line nor fill and leaves the pen alone. With x 2 and w 5 the lines stand
        // at 2, 3 and 4, so the box runs from 1.5 to 4.5 after growing.
        if (c.bitmap && !c.bitmap->empty() && c.w > c.x) {
          const double t = std::min(c.y, c.h);
          add({c.x, t, std::max(0.0, c.w - 1 - c.x), std::max(c.y, c.h) - t}, 0.5);
        }
        break;
    }
  }
  return out;
}

}  // namespace plat
