/*
 * Implements the rectangle, matrix and colour arithmetic as pure functions that return new values.
 */
#include "platform/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace plat {

Rect Rect::united(const Rect& o) const {
  // An empty rectangle adds nothing, so its position cannot stretch the union.
  if (empty()) return o;
  if (o.empty()) return *this;
  const double l = std::min(x, o.x), t = std::min(y, o.y);
  const double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
  return {l, t, r - l, b - t};
}

Rect Rect::intersected(const Rect& o) const {
  const double l = std::max(x, o.x), t = std::max(y, o.y);
  const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
  if (r <= l || b <= t) return {l, t, 0, 0};
  return {l, t, r - l, b - t};
}

Matrix Matrix::Rotate(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

// Order matters: Scale(2, 2).then(Translate(3, 0)) takes x = 1 to 5, while the reverse order gives
// 8.
Matrix Matrix::then(const Matrix& m) const {
  return {m.a * a + m.c * b, m.b * a + m.d * b,          m.a * c + m.c * d,
          m.b * c + m.d * d, m.a * tx + m.c * ty + m.tx, m.b * tx + m.d * ty + m.ty};
}

Matrix Matrix::inverted() const {
  const double det = a * d - b * c;
  // A matrix that cannot be inverted yields all zeros, which maps every point to the origin.
  if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// The combined form has no clamp between the two steps.
ColorTransform ColorTransform::then(const ColorTransform& o) const {
  // outer(inner(v)) = (v * m1 + o1) * m2 + o2
  return {rMul * o.rMul,          gMul * o.gMul,          bMul * o.bMul,          aMul * o.aMul,
          rOff * o.rMul + o.rOff, gOff * o.gMul + o.gOff, bOff * o.bMul + o.bOff, aOff * o.aMul + o.aOff};
}

ColorMatrix ColorMatrix::Grey() {
  // The weights add up to 1, so white stays white and greys keep their level.
  constexpr float r = 0.3086f, g = 0.6094f, b = 0.082f;
  return {{r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0}};
}

}  // namespace plat
