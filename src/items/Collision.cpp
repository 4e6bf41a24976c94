/*
 * Computes distances, projections, segment crossings and convex containment for the templates in
 * the header and for other geometry code. Results with more than one number go into static fields
 * that each later call overwrites, so a caller must read them before it asks again.
 * ClosestPointOnLine is the base: Dist2ToLine calls it and measures to the clamped point, and
 * DistToLine takes the root.
 */
#include "items/Collision.h"

namespace torvane {

const Line* Collision::PolyCollision_LineHit = nullptr;
Main* Collision::main = nullptr;
int32_t Collision::stats_numIntersections = 0;
int32_t Collision::stats_numBBTests = 0;
int32_t Collision::stats_numPolyCollisionTests = 0;
double Collision::closestX = 0;
double Collision::closestY = 0;
double Collision::closestInfiniteX = 0;
double Collision::closestInfiniteY = 0;
double Collision::IntersectionX = 0;
double Collision::IntersectionY = 0;
// Both lists borrow their pointers, so MakeLists must run again before a sweep once pool objects
// are gone.
std::vector<GameObj*> Collision::ProjectileList;
std::vector<GameObj*> Collision::PhysObjList;

bool Collision::PointInConvexPoly(double px, double py, const std::vector<Line>& edges) {
  for (const Line& l : edges) {
    if ((l.x0 - px) * l.nx + (l.y0 - py) * l.ny < 0) return false;
  }
  return true;
}

double Collision::DistBetweenPoints(double x0, double y0, double x1, double y1) {
  return std::sqrt(Dist2BetweenPoints(x0, y0, x1, y1));
}

double Collision::Dist2BetweenPoints(double x0, double y0, double x1, double y1) {
  return (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
}

double Collision::ClosestPointOnLine(double x0, double y0, double x1, double y1, double px, double py) {
  const double dx = x1 - x0, dy = y1 - y0;
  // For the segment (0,0)-(10,0) and the point (15,3), t is 1.5: the infinite point is (15,0), the
  // clamped one (10,0).
  const double t = ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy);
  closestInfiniteX = x0 + dx * t;
  closestInfiniteY = y0 + dy * t;
  // NaN stays NaN (a zero-length segment): callers testing 0 <= t <= 1 see no hit.
  const double tc = std::isnan(t) ? t : std::clamp(t, 0.0, 1.0);
  closestX = x0 + dx * tc;
  closestY = y0 + dy * tc;
  return t;
}

bool Collision::LineLineIntersection(const Line& a, const Line& b) {
  const double ma = (a.y1 - a.y0) / (a.x1 - a.x0);
  const double ca = a.y0 - ma * a.x0;
  const double mb = (b.y1 - b.y0) / (b.x1 - b.x0);
  const double cb = b.y0 - mb * b.x0;
  // Equates the two slope forms: y = x and y = 10 - x give (0 - 10) / (-1 - 1) = 5.
  const double x = (ca - cb) / (mb - ma);
  const double y = ma * (cb - ca) / (ma - mb) + ca;
  // A NaN or infinite crossing lies in no rectangle.
  if (a.boundingRect.contains(x, y) && b.boundingRect.contains(x, y)) {
    IntersectionX = x;
    IntersectionY = y;
    return true;
  }
  return false;
}

double Collision::DistToLine(double x0, double y0, double x1, double y1, double px, double py) {
  return std::sqrt(Dist2ToLine(x0, y0, x1, y1, px, py));
}

double Collision::Dist2ToLine(double x0, double y0, double x1, double y1, double px, double py) {
  ClosestPointOnLine(x0, y0, x1, y1, px, py);
  return Dist2BetweenPoints(px, py, closestX, closestY);
}

void Collision::Update() {
  stats_numIntersections = 0;
  stats_numBBTests = 0;
  stats_numPolyCollisionTests = 0;
}

}  // namespace torvane
