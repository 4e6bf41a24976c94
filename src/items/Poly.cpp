/*
 * Builds a path edge by edge and samples a smooth curve through its points. Closing the path adds
 * an edge but no point, and the curve reads only the point list, so it never follows the closing
 * edge. The curve length is a stored result: after adding points, CalculateCatmullRomLength has to
 * run again to bring it up to date.
 */
#include "items/Poly.h"

#include <algorithm>
#include <cmath>

#include "frame/Utils.h"
#include "platform/gfx/Bitmap.h"

namespace torvane {

namespace {

// The smallest rectangle holding both.
plat::Rect Union(const plat::Rect& a, const plat::Rect& b) {
  const double l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

}  // namespace

Poly::Poly(std::string n, int32_t t, double x, double y) : type(t), name(std::move(n)) {
  pointList.push_back({x, y});
}

// The results point into the caller's list and last only until that list reallocates or is
// destroyed.
std::vector<const Poly*> Poly::FindAllByType(int32_t t, const std::vector<Poly>& list) {
  std::vector<const Poly*> out;
  for (const Poly& p : list) {
    if (p.type == t) out.push_back(&p);
  }
  return out;
}

const Poly* Poly::FindByName(std::string_view n, const std::vector<Poly>& list) {
  for (const Poly& p : list) {
    if (p.name == n) return &p;
  }
  return nullptr;
}

int32_t Poly::FindIndexByName(std::string_view n, const std::vector<Poly>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == n) return static_cast<int32_t>(i);
  }
  return -1;
}

Poly Poly::MakeSplineFromPointList(const std::vector<plat::Point>& points) {
  const plat::Point start = points.empty() ? plat::Point{0, 0} : points.front();
  // The constructor stores the first point and each edge adds its end, so four points give three
  // edges and the same four points.
  Poly p("", polytype_PATH, start.x, start.y);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    p.AddLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  }
  p.Finish(false);
  p.CalculateCatmullRomLength();
  return p;
}

void Poly::AddLine(double x0, double y0, double x1, double y1) {
  lineList.emplace_back(x0, y0, x1, y1);
  pointList.push_back({x1, y1});
  const plat::Rect& r = lineList.back().boundingRect;
  // The first edge's rectangle is taken alone; merging it with an empty one at (0, 0) would
  // stretch the bounds to the origin.
  boundingRectangle = boundingRectangle ? Union(*boundingRectangle, r) : r;
}

void Poly::Finish(bool close) {
  if (close && !lineList.empty()) {
    // Copies, because emplace_back may move the edges that references would point to.
    const Line last = lineList.back();
    const Line first = lineList.front();
    lineList.emplace_back(last.x1, last.y1, first.x0, first.y0);
    boundingRectangle = Union(*boundingRectangle, lineList.back().boundingRect);
  }
  closed = close;
}

void Poly::OffsetFromStartPoint() {
  if (pointList.empty()) return;
  // A copy, because the loop sets the first point to (0, 0) at once and a reference would then
  // shift nothing else.
  const plat::Point s = pointList.front();
  for (plat::Point& p : pointList) p = {p.x - s.x, p.y - s.y};
  for (Line& l : lineList) {
    l.x0 -= s.x;
    l.y0 -= s.y;
    l.x1 -= s.x;
    l.y1 -= s.y;
  }
}

void Poly::CalculateCatmullRomLength() {
  if (pointList.size() < 4) {
    catmullRomLength = 0;
    return;
  }
  std::vector<plat::Point> samples;
  // The length is approximated by straight distances between samples 0.025 of t apart.
  for (double t = 0; t < 1; t += 0.025) samples.push_back(GetPointOnCatmullRom(t));
  double len = 0;
  for (size_t k = 0; k + 2 < samples.size(); ++k) {
    len += Utils::DistBetweenPoints(samples[k].x, samples[k].y, samples[k + 1].x, samples[k + 1].y);
  }
  catmullRomLength = len;
}

plat::Point Poly::PointOnCurve(double u, const plat::Point& p0, const plat::Point& p1, const plat::Point& p2,
                               const plat::Point& p3) {
  auto f = [u](double a, double b, double c, double d) {
    // Gives b at u = 0 and c at u = 1; a and d only shape the bend. Values 0, 1, 2, 3 at u = 0.5
    // give 1.5.
    return 0.5 * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u +
                  (-a + 3 * b - 3 * c + d) * u * u * u);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

plat::Point Poly::GetPointOnCatmullRom(double t) const {
  const int32_t n = GetNumPoints();
  if (n < 4) return {0, 0};
  const double spans = n - 1;
  const double s = spans * t;
  // Outside 0..1 the end spans are extended.
  const int32_t i = std::isfinite(s) ? static_cast<int32_t>(std::clamp(s, 0.0, spans)) : 0;
  // Clamping repeats the first or last point where a neighbour is missing, so the end spans also
  // have four points to work with.
  const auto at = [&](int32_t k) { return pointList[static_cast<size_t>(std::clamp(k, 0, n - 1))]; };
  const double a = (1 / spans) * i;
  const double b = (1 / spans) * (i + 1);
  // Position within span i. With 5 points and t = 0.375, s is 1.5, i is 1, a is 0.25 and b is 0.5,
  // so u is 0.5, midway between points 1 and 2 in parameter.
  const double u = (1 / (b - a)) * (t - a);
  return PointOnCurve(u, at(i - 1), at(i), at(i + 1), at(i + 2));
}

void Poly::DrawCatmullRom(plat::Bitmap& bd, uint32_t colour, double ox, double oy) const {
  if (pointList.size() < 4) return;
  for (double t = 0; t < 1; t += 0.001) {
    const plat::Point p = GetPointOnCatmullRom(t);
    const double x = p.x + ox, y = p.y + oy;
    // Non-finite or huge positions are skipped, since casting them to int would be undefined.
    if (std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e9 && std::fabs(y) < 1e9) {
      bd.setPixel32(static_cast<int>(x), static_cast<int>(y), colour);
    }
  }
}

const Line* Poly::GetLine(int32_t index) const {
  if (index < 0 || index >= GetNumLines()) return nullptr;
  return &lineList[static_cast<size_t>(index)];
}

plat::Point Poly::GetPoint(int32_t index) const {
  if (index < 0 || index >= GetNumPoints()) return {0, 0};
  return pointList[static_cast<size_t>(index)];
}

plat::Point Poly::GetPointNormal(int32_t index) const {
  const Line* l = GetLine(index);
  // An open path has one edge fewer than points, so its last point gets (0, 0).
  return l ? plat::Point{l->nx, l->ny} : plat::Point{0, 0};
}

}  // namespace torvane
