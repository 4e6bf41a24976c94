/*
 * Answers geometric questions about an ordered point list: bounds, containment, nearness, length,
 * and positions along it by length, by equal share per span or on a Catmull-Rom spline. The points
 * are the source of all results, and the cached rectangle and lengths are not refreshed when
 * points change. PointInPoly and GetInterpolatedPoint1 therefore rebuild the cache they use, while
 * readers of the cached fields must call the matching calculation first.
 */
#include "items/EdLine.h"

#include <algorithm>
#include <cmath>

#include "frame/Utils.h"
#include "items/Collision.h"
#include "items/ObjectParameters.h"
#include "items/PolyMaterials.h"
#include "platform/gfx/Bitmap.h"

namespace torvane {

namespace {

// An index brought into 0..n-1 by one turn, then kept there.
int32_t LoopOnce(int32_t k, int32_t n) {
  // With n = 4, -1 becomes 3 and 5 becomes 1. The clamp needs n to be at least 1, which the
  // spline's minimum of four points ensures.
  if (k < 0) k += n;
  if (k > n - 1) k -= n;
  return std::clamp(k, 0, n - 1);
}

}  // namespace

EdLine::EdLine() {
  classType = "line";
  const std::string first = PolyMaterials::GetNameByIndex(0);
  // Without an installed registry the line still receives its own line_material entry below; only
  // the list of choices goes unregistered.
  if (ObjectParameters* registry = ObjectParameters::Installed()) {
    registry->AddParam("line_material", "list", first, PolyMaterials::GetMaterialNameList());
  }
  objParameters.Add("line_material", first);
  centrex = 0;
  centrey = 0;
}

void EdLine::inflateRectByPoint(plat::Rect& r, const plat::Point& p) {
  double d = p.x - r.x;
  if (d < 0) {
    r.x += d;
    // Widening by the same amount keeps the right edge in place: x = 10, w = 5 and a point at 7
    // give x = 7, w = 8, still ending at 15.
    r.w -= d;
  } else if (d > r.w) {
    r.w = d;
  }
  d = p.y - r.y;
  if (d < 0) {
    r.y += d;
    r.h -= d;
  } else if (d > r.h) {
    r.h = d;
  }
}

plat::Point EdLine::CalculateCentre() const {
  double sx = 0, sy = 0;
  for (const plat::Point& p : points) {
    sx += p.x;
    sy += p.y;
  }
  const double n = static_cast<double>(points.size());
  // The mean is returned only; centrex and centrey are not updated.
  return {sx / n, sy / n};
}

plat::Point* EdLine::GetPoint(int32_t i) {
  if (i < 0 || i >= GetNumPoints()) return nullptr;
  // Points into the vector, so AddPoint or SetPointArray can invalidate it.
  return &points[static_cast<size_t>(i)];
}

// Keeps the id, unlike EdJoint::Clone, but leaves out index and the caches, which start unset in
// the copy.
EdLine EdLine::Clone() const {
  EdLine c;
  c.classType = classType;
  c.id = id;
  c.type = type;
  c.fill = fill;
  c.fillScaleX = fillScaleX;
  c.fillScaleY = fillScaleY;
  c.centrex = centrex;
  c.centrey = centrey;
  c.fixed = fixed;
  c.primitiveType = primitiveType;
  c.points = points;
  c.objParameters = objParameters.Clone();
  return c;
}

void EdLine::CalcBoundingRectangle() {
  if (points.empty()) {
    boundingRectangle.reset();
    return;
  }
  // Starting at 1 by 1 sets the least size: a horizontal line still gets a height of 1.
  plat::Rect r{points[0].x, points[0].y, 1, 1};
  for (const plat::Point& p : points) inflateRectByPoint(r, p);
  boundingRectangle = r;
}

bool EdLine::PointInPoly(double x, double y) {
  // Two points enclose no area, so nearness to the line stands in for containment.
  if (points.size() == 2) return PointOnLine(x, y, 2);
  CalcBoundingRectangle();
  if (!boundingRectangle || !boundingRectangle->contains(x, y)) return false;
  const size_t n = points.size();
  int crossings = 0;
  for (size_t k = 0; k < n; ++k) {
    // The corners are cut to whole numbers towards zero, while the tested point keeps its
    // fraction.
    plat::Point a{std::trunc(points[k].x), std::trunc(points[k].y)};
    plat::Point b{std::trunc(points[(k + 1) % n].x), std::trunc(points[(k + 1) % n].y)};
    // Ordering the ends by y lets one range test serve spans running up or down.
    if (b.y < a.y) std::swap(a, b);
    if (a.y <= y && y <= b.y) {
      // A horizontal span gives NaN here and counts nothing.
      const double xc = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
      // Counts spans to the right of the point. In a square from (0,0) to (10,10), the point (5,5)
      // passes only the side at x = 10, and one crossing is odd, hence inside.
      if (x < xc) ++crossings;
    }
  }
  return crossings % 2 == 1;
}

bool EdLine::PointOnLine(double x, double y, double tolerance) const {
  const size_t n = points.size();
  for (size_t k = 0; k < n; ++k) {
    const plat::Point& a = points[k];
    const plat::Point& b = points[(k + 1) % n];
    const double t = Collision::ClosestPointOnLine(a.x, a.y, b.x, b.y, x, y);
    // The shared closest point must be read before the next span overwrites it.
    if (t >= 0 && t <= 1 &&
        Utils::DistBetweenPoints(x, y, Collision::closestX, Collision::closestY) < tolerance) {
      return true;
    }
  }
  return false;
}

bool EdLine::PointInConvexPoly(double x, double y) const {
  const size_t n = points.size();
  for (size_t k = 0; k < n; ++k) {
    const plat::Point& a = points[k];
    const plat::Point& b = points[(k + 1) % n];
    if (Utils::DotProduct(b.x - a.x, b.y - a.y, b.x - x, b.y - y) < 0) return false;
  }
  return true;
}

double EdLine::CalculateLength(bool looped) {
  // Cleared before the early return, so too few points leave both lists empty instead of stale.
  segmentLengths.clear();
  segmentRatios.clear();
  const size_t n = points.size();
  if (n <= 1) return 0;
  const size_t spans = looped ? n : n - 1;
  double total = 0;
  for (size_t k = 0; k < spans; ++k) {
    const plat::Point& a = points[k];
    const plat::Point& b = points[(k + 1) % n];
    const double len = Utils::DistBetweenPoints(a.x, a.y, b.x, b.y);
    segmentLengths.push_back(len);
    total += len;
  }
  // For (0,0), (3,0), (3,4) left open, the lengths 3 and 4 give shares 3/7 and 4/7. If all points
  // coincide the shares are NaN, and GetInterpolatedPoint1 then finds no span.
  for (double len : segmentLengths) segmentRatios.push_back((1 / total) * len);
  return total;
}

void EdLine::CalculateCatmullRomLength() {
  if (points.size() < 4) {
    catmullRomLength = 0;
    return;
  }
  std::vector<plat::Point> samples;
  for (double t = 0; t < 1; t += 0.025) samples.push_back(GetPointOnCatmullRom(t, true));
  double len = 0;
  for (size_t k = 0; k + 2 < samples.size(); ++k) {
    // Adds straight chords between samples, so the result approximates the curve.
    len += Utils::DistBetweenPoints(samples[k].x, samples[k].y, samples[k + 1].x, samples[k + 1].y);
  }
  catmullRomLength = len;
}

plat::Point EdLine::PointOnCurve(double u, const plat::Point& p0, const plat::Point& p1,
                                 const plat::Point& p2, const plat::Point& p3) {
  auto f = [u](double a, double b, double c, double d) {
    // The curve runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only bend it. Values 0, 10, 20, 30
    // at u = 0.5 give 15.
    return 0.5 * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u +
                  (-a + 3 * b - 3 * c + d) * u * u * u);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

plat::Point EdLine::GetPointOnCatmullRom(double t, bool looped) const {
  const int32_t n = GetNumPoints();
  if (n < 4) return {0, 0};
  double s = n * t;
  // Keeps t = 1 in the last span, where u becomes 1, instead of starting a span that doesn't
  // exist.
  if (s >= n) s = n - 1;
  // Outside 0..1 the end spans are extended.
  const int32_t i = std::isfinite(s) ? static_cast<int32_t>(std::clamp(s, 0.0, n - 1.0)) : 0;
  int32_t k0, k1, k2, k3;
  if (looped) {
    k0 = LoopOnce(i - 1, n), k1 = i, k2 = LoopOnce(i + 1, n), k3 = LoopOnce(i + 2, n);
  } else {
    // An open line repeats its end points as neighbours. The last of the n spans thus starts and
    // ends at the last point, which four points first reach at t = 0.75.
    k0 = std::max(i - 1, 0), k1 = i, k2 = std::min(i + 1, n - 1), k3 = std::min(i + 2, n - 1);
  }
  const double start = (1.0 / n) * i;
  const double end = (1.0 / n) * (i + 1);
  // Example: five points at t = 0.5 give i = 2, a span from 0.4 to 0.6 and u = 0.5.
  const double u = (1 / (end - start)) * (t - start);
  return PointOnCurve(u, points[k0], points[k1], points[k2], points[k3]);
}

void EdLine::DrawCatmullRom(plat::Bitmap& bd, uint32_t colour, double dx, double dy) const {
  if (points.size() < 4) return;
  for (double t = 0; t < 1; t += 0.001) {
    const plat::Point p = GetPointOnCatmullRom(t, true);
    const double x = p.x + dx, y = p.y + dy;
    // Converting a double beyond the range of int is undefined, so such samples are skipped.
    if (std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e9 && std::fabs(y) < 1e9) {
      bd.setPixel32(static_cast<int>(x), static_cast<int>(y), colour);
    }
  }
}

plat::Point EdLine::GetInterpolatedPoint1(double t, bool looped) {
  CalculateLength(looped);
  const size_t n = points.size();
  double c = 0;
  for (size_t k = 0; k < segmentRatios.size(); ++k) {
    const double r = segmentRatios[k];
    if (c <= t && t <= c + r) {
      const plat::Point& a = points[k];
      const plat::Point& b = points[(k + 1) % n];
      if (r == 0) return a;  // a span of coinciding points: its start, not 0/0
      // With (0,0), (3,0), (3,4) open and t = 0.5, the second span starts at 3/7 and the result is
      // (3, 0.5), half of the length 7.
      return {Utils::ScaleTo(a.x, b.x, c, c + r, t), Utils::ScaleTo(a.y, b.y, c, c + r, t)};
    }
    c += r;
  }
  // Reached when t lies outside the covered range or there are no spans.
  return {0, 0};
}

plat::Point EdLine::GetInterpolatedPoint(double t, bool looped, bool spline) const {
  if (spline) return GetPointOnCatmullRom(t, looped);
  const int32_t n = GetNumPoints();
  if (n == 0) return {0, 0};
  const int32_t m = looped ? n : n - 1;
  // A single open point has no span, and 1.0 / m below would divide by zero.
  if (m == 0) return points[0];
  if (!std::isfinite(t)) return {0, 0};
  t = std::clamp(t, 0.0, 1.0);
  const double share = 1.0 / m;
  const int32_t i = static_cast<int32_t>(std::floor(m * t));
  // At t = 1 the index equals m; the modulo then picks the last point of an open line or point 0
  // of a looped one, and t sits at that span's start.
  const plat::Point& a = points[static_cast<size_t>(i % n)];
  const plat::Point& b = points[static_cast<size_t>((i + 1) % n)];
  const double lo = i * share, hi = (i + 1) * share;
  return {Utils::ScaleTo(a.x, b.x, lo, hi, t), Utils::ScaleTo(a.y, b.y, lo, hi, t)};
}

}  // namespace torvane
