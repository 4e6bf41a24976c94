/*
 * Derives a segment's direction, normal, length and bounds from its end points; after changing an
 * end, call both methods again, since only the constructor calls them.
 */
#include "items/Line.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torvane {

Line::Line(double ax0, double ay0, double ax1, double ay1) : x0(ax0), y0(ay0), x1(ax1), y1(ay1) {
  CalcNormal();
  CalcBoundingRect();
}

void Line::CalcNormal() {
  dx = x1 - x0;
  dy = y1 - y0;
  // atan2(0, 0) is 0, so a zero-length segment still gets direction (1, 0).
  dir = std::atan2(dy, dx);
  normalDir = dir - std::numbers::pi / 2;
  nx = std::cos(normalDir);
  ny = std::sin(normalDir);
  length = std::sqrt(dx * dx + dy * dy);
  udx = std::cos(dir);
  udy = std::sin(dir);
}

void Line::CalcBoundingRect() {
  const double minX = std::min(x0, x1), maxX = std::max(x0, x1);
  const double minY = std::min(y0, y1), maxY = std::max(y0, y1);
  boundingRect = {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace torvane
