#pragma once
// Small bounds helpers of the display tree.
#include <algorithm>
#include <optional>

#include "platform/base/Geometry.h"
#include "platform/gfx/Graphics.h"

namespace plat {

// The axis-aligned box of r through m.
inline Rect TransformRect(const Rect& r, const Matrix& m) {
  const Point p[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.x, r.bottom()}),
                      m.apply({r.right(), r.bottom()})};
  double l = p[0].x, t = p[0].y, rr = p[0].x, b = p[0].y;
  for (const Point& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    b = std::max(b, q.y);
  }
  return {l, t, rr - l, b - t};
}

// Bounds of a canvas through m; none when it paints nothing.
inline std::optional<Rect> GraphicsBoundsUnder(const Graphics& g, const Matrix& m) {
  if (g.empty()) return std::nullopt;
  Rect b = g.bounds();
  // A degenerate edge (a zero-width fill) has no extent.
  if (b.w < 1e-6) b.w = 0;
  if (b.h < 1e-6) b.h = 0;
  if (b.w <= 0 && b.h <= 0) return std::nullopt;
  return TransformRect(b, m);
}

}  // namespace plat
