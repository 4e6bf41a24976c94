#pragma once
// Plain geometry and colour types shared by the whole platform layer.
// Coordinates: y down; angles in radians, positive is clockwise on screen.
#include <cstdint>

namespace plat {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  Rect united(const Rect& o) const;
  Rect intersected(const Rect& o) const;
  bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct IRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// 0xAARRGGBB, unpremultiplied at every API that takes or gives a colour.
using ARGB = uint32_t;

// Maps (u, v) to (a u + c v + tx, b u + d v + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Matrix Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Matrix Rotate(double radians);
  // Apply *this first, then m.
  Matrix then(const Matrix& m) const;
  Matrix inverted() const;
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  bool axisAligned() const { return b == 0 && c == 0; }
  bool translateOnly() const { return a == 1 && b == 0 && c == 0 && d == 1; }
};

// Per channel on unpremultiplied values: v' = clamp(v * mul + off, 0, 255).
struct ColorTransform {
  double rMul = 1, gMul = 1, bMul = 1, aMul = 1;
  double rOff = 0, gOff = 0, bOff = 0, aOff = 0;
  bool identity() const {
    return rMul == 1 && gMul == 1 && bMul == 1 && aMul == 1 && rOff == 0 && gOff == 0 && bOff == 0 &&
           aOff == 0;
  }
  // This transform applied first, then outer (concatenation down the tree).
  ColorTransform then(const ColorTransform& outer) const;
};

// 4x5 matrix on unpremultiplied r, g, b, a (rows r', g', b', a'; the fifth
// column is an offset in 0..255).
struct ColorMatrix {
  float m[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  static ColorMatrix Grey();
};

enum class Blend { Normal, Add };

}  // namespace plat
