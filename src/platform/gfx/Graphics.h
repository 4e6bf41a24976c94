#pragma once
// A vector canvas: a recorded list of drawing commands, drawn into a bitmap
// with Bitmap::draw(const Graphics&, ...) or shown by a display-tree shape.
// Recording into a reserved (or previously used) list allocates nothing.
//
// Drawing model: a line style (solid or bitmap) strokes each lineTo, rect
// and circle; a fill (solid or repeating bitmap) fills the shapes recorded
// between beginFill and endFill (even-odd, subpaths closed); a fill is drawn
// under the strokes recorded with it; commands paint in order.
//
// Fast paths, exact to the pixel: a stroke of thickness 0 (hairline) or 1 on
// a horizontal segment from (x0, y) to (x1, y) covers row floor(y), the
// columns whose centres lie in [min(x0, x1), max(x0, x1)); a vertical one
// covers column floor(x) likewise (bitmapColumns: each of its columns so). A
// bitmap line style samples its texture
// at each pixel centre through the inverse of its matrix, nearest, repeated.
// A filled axis-aligned rectangle covers the pixels whose centres it holds;
// a repeating bitmap fill is a tiled copy. Everything else goes through cairo.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Geometry.h"

namespace plat {

class Bitmap;

enum class Caps : uint8_t { Round, None, Square };

struct GraphicsCommand {
  enum class Op : uint8_t {
    LineStyle,  // w = thickness (0 hairline), color, caps
    NoLine,
    LineBitmapStyle,  // bitmap, matrix, repeat, smooth (keeps thickness)
    BeginFill,        // color
    BeginBitmapFill,  // bitmap, matrix, repeat, smooth
    EndFill,
    MoveTo,         // x, y
    LineTo,         // x, y
    Rect,           // x, y, w, h
    Circle,         // x, y, w = radius
    BitmapColumns,  // bitmap, matrix, repeat; columns x .. w (exclusive), rows y .. h
  };
  Op op = Op::NoLine;
  Caps caps = Caps::Round;
  bool repeat = true;
  bool smooth = false;
  ARGB color = 0;  // unpremultiplied 0xAARRGGBB
  double x = 0, y = 0, w = 0, h = 0;
  const Bitmap* bitmap = nullptr;
  Matrix matrix;  // bitmap space -> canvas space
};

class Graphics {
 public:
  // Removes every command and resets the styles; keeps the capacity.
  void clear();
  void reserve(size_t commands);

  // rgb is 0xRRGGBB, alpha 0..1. Thickness 0 is a one-device-pixel hairline;
  // a negative or NaN thickness means no line.
  void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1, Caps caps = Caps::Round);
  void noLine();
  // Paints the current line style with a bitmap; matrix maps bitmap pixels
  // onto the canvas. Without a line style there is no line. The bitmap must
  // stay alive while the commands are (until clear() or the canvas dies),
  // or be given as a BitmapPtr, which the canvas keeps.
  void lineBitmapStyle(const Bitmap* bmp, const Matrix& m, bool repeat = true, bool smooth = false);
  void lineBitmapStyle(const std::shared_ptr<const Bitmap>& bmp, const Matrix& m, bool repeat = true,
                       bool smooth = false);

  void beginFill(uint32_t rgb, double alpha = 1);
  void beginBitmapFill(const Bitmap* bmp, const Matrix& m = {}, bool repeat = true, bool smooth = false);
  void beginBitmapFill(const std::shared_ptr<const Bitmap>& bmp, const Matrix& m = {}, bool repeat = true,
                       bool smooth = false);
  void endFill();

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void drawRect(double x, double y, double w, double h);
  void drawCircle(double x, double y, double r);
  // A face of textured columns: the one-pixel vertical line from (x0, y0)
  // to (x0, y1) painted with the bitmap through the matrix, and again at
  // every further column up to x1 (exclusive) with the matrix moved along,
  // so every column shows the same texels. Whatever the line style; the
  // current pen is left where it was. Rasterised row by row.
  void bitmapColumns(const Bitmap* bmp, const Matrix& m, double x0, double x1, double y0, double y1,
                     bool repeat = true);

  // Vector drawing is anti-aliased unless turned off (render quality low).
  // The fast paths never are.
  void setAntialias(bool on) { antialias_ = on; }
  bool antialias() const { return antialias_; }

  bool empty() const { return cmds_.empty(); }
  size_t size() const { return cmds_.size(); }
  size_t capacity() const { return cmds_.capacity(); }
  const std::vector<GraphicsCommand>& commands() const { return cmds_; }

  // Bounds of everything drawn, stroke widths included (canvas units); empty
  // when nothing would paint.
  Rect bounds() const;

 private:
  void push(const GraphicsCommand& c) { cmds_.push_back(c); }
  void keep(const std::shared_ptr<const Bitmap>& bmp);

  std::vector<GraphicsCommand> cmds_;
  std::vector<std::shared_ptr<const Bitmap>> kept_;
  bool antialias_ = true;
};

}  // namespace plat
