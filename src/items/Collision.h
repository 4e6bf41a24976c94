#pragma once
// Plane tests (y down, radians): a point in a convex polygon, distances,
// the closest point of a segment, segment crossings, the side of a
// segment, a circle against the edges of a polygon with push-out, and two
// sweeps that hand contacts to the game objects' hit functions. Point
// results are left in the static fields for the caller to read right after
// the call.
//
// The operations on game objects are templates over the object type
// (GameObj) and the sweeps take the pool's object list, so this module
// needs only the fields it reads: xpos, ypos, oldxpos, oldypos, radius,
// colOffsetX, colOffsetY, active, killed, name, the role flags
// colFlag_canBePickedUp, colFlag_isBall, colFlag_isGoPhysObj, and
// onHitFunction (called with the other object). The push-out writes xpos
// and ypos.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "items/Line.h"
#include "items/Poly.h"

namespace torvane {

class GameObj;
class Main;

class Collision {
 public:
  static const Line* PolyCollision_LineHit;          // the edge the last successful PolyCollision hit
  static Main* main;                                 // carried; never set
  static int32_t stats_numIntersections;             // polygon hits since the last Update
  static int32_t stats_numBBTests;                   // bounding-box tests since the last Update
  static int32_t stats_numPolyCollisionTests;        // polygon tests since the last Update
  static double closestX, closestY;                  // on the segment, from ClosestPointOnLine
  static double closestInfiniteX, closestInfiniteY;  // on the infinite line
  static double IntersectionX, IntersectionY;        // of the last successful LineLineIntersection
  static std::vector<GameObj*> ProjectileList;       // from the last MakeLists
  static std::vector<GameObj*> PhysObjList;

  // --- points and segments ---
  // False as soon as the point lies outside an edge's normal; true for an
  // empty list and for points on an edge (clockwise winding on screen).
  static bool PointInConvexPoly(double px, double py, const std::vector<Line>& edges);
  static double DistBetweenPoints(double x0, double y0, double x1, double y1);
  static double Dist2BetweenPoints(double x0, double y0, double x1, double y1);
  // The projection parameter of (px, py) on the segment's line (NaN for a
  // zero-length segment); sets closestX/Y (clamped to the segment) and
  // closestInfiniteX/Y.
  static double ClosestPointOnLine(double x0, double y0, double x1, double y1, double px, double py);
  // Crossing of the two segments' lines when both bounding rectangles hold
  // it; never for vertical or parallel segments.
  static bool LineLineIntersection(const Line& a, const Line& b);
  static double DistToLine(double x0, double y0, double x1, double y1, double px, double py);
  static double Dist2ToLine(double x0, double y0, double x1, double y1, double px, double py);
  // A dot product: the point projects at or beyond the segment's start.
  static bool SideOfLine(double x0, double y0, double x1, double y1, double px, double py) {
    return (x1 - x0) * (px - x0) + (y1 - y0) * (py - y0) >= 0;
  }
  static bool SideOfLine1(const Line& l, double px, double py) {
    return SideOfLine(l.x0, l.y0, l.x1, l.y1, px, py);
  }
  static double DotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }
  static void Update();  // clears the three counters

  // --- game objects ---
  template <class Obj>
  static double DistBetween(const Obj& a, const Obj& b) {
    return DistBetweenPoints(a.xpos, a.ypos, b.xpos, b.ypos);
  }
  template <class Obj>
  static double Dist2Between(const Obj& a, const Obj& b) {
    return Dist2BetweenPoints(a.xpos, a.ypos, b.xpos, b.ypos);
  }
  // Within the polygon's bounds widened by radius + 50 (the widened edges
  // count as inside); false, uncounted, for a polygon without edges.
  template <class Obj>
  static bool GameObjectInPolyBoundingBox(const Obj& o, const Poly& p);
  // Push-out after a hit at (cx, cy): steps back towards the previous
  // position in 50ths until the circle clears the edge; stays put if none do.
  template <class Obj>
  static void Intersected(Obj& o, const Line& edge, double cx, double cy, double ox, double oy,
                          double radius);
  // The circle at the object's position plus (ox, oy) against the polygon's
  // edges: pushes out from the nearest one it overlaps (on the edge's
  // forward side) and answers true.
  template <class Obj>
  static bool PolyCollision(Obj& o, const Poly& p, double ox, double oy, double radius);

  // --- sweeps over the pool (objs: the pool's objects, in pool order) ---
  // Active objects named "bug" collect active pickups within 10 + the
  // pickup's radius; a pickup killed by a hit is skipped by later collectors.
  template <class Pool>
  static void PlayerPickupCollision(Pool& objs);
  // Projectiles against targets of the last MakeLists, within target
  // radius + 20 of the target's collision centre.
  template <class Obj = GameObj>
  static void ProjectileGoPhysObjCollision();
  // Active balls become projectiles; active, unkilled physics objects targets.
  template <class Pool>
  static void MakeLists(Pool& objs);

 private:
  template <class E>
  static auto* ObjectOf(E& e) {
    if constexpr (std::is_pointer_v<std::remove_cvref_t<E>>) {
      return e;
    } else if constexpr (requires { e.get(); }) {
      return e.get();
    } else {
      return &e;
    }
  }
  template <class Obj>
  static void CallHit(Obj& target, Obj& other) {
    if (!target.onHitFunction) return;
    if constexpr (std::is_invocable_v<decltype(target.onHitFunction)&, Obj&>) {
      target.onHitFunction(other);
    } else {
      target.onHitFunction(&other);
    }
  }
};

template <class Obj>
bool Collision::GameObjectInPolyBoundingBox(const Obj& o, const Poly& p) {
  if (!p.boundingRectangle) return false;
  ++stats_numBBTests;
  const plat::Rect& r = *p.boundingRectangle;
  const double m = o.radius + 50;
  return !(o.xpos < r.x - m || o.xpos > r.right() + m || o.ypos < r.y - m || o.ypos > r.bottom() + m);
}

template <class Obj>
void Collision::Intersected(Obj& o, const Line& edge, double cx, double cy, double ox, double oy,
                            double radius) {
  const double sx = (o.oldxpos + ox - cx) / 50;
  const double sy = (o.oldypos + oy - cy) / 50;
  double x = o.xpos + ox, y = o.ypos + oy;
  for (int k = 0; k < 50; ++k) {
    x += sx;
    y += sy;
    if (Dist2ToLine(edge.x0, edge.y0, edge.x1, edge.y1, x, y) > radius * radius) {
      o.xpos = x - ox;
      o.ypos = y - oy;
      return;
    }
  }
}

template <class Obj>
bool Collision::PolyCollision(Obj& o, const Poly& p, double ox, double oy, double radius) {
  ++stats_numPolyCollisionTests;
  const double cx = o.xpos + ox, cy = o.ypos + oy;
  const Line* best = nullptr;
  double bestD2 = 0;
  // The nearest kept edge; of equal distances the earlier one.
  for (const Line& l : p.lineList) {
    if (!SideOfLine1(l, cx, cy)) continue;
    const double d2 = Dist2ToLine(l.x0, l.y0, l.x1, l.y1, cx, cy);
    if (d2 < radius * radius && (!best || d2 < bestD2)) {
      best = &l;
      bestD2 = d2;
    }
  }
  if (!best) return false;
  ++stats_numIntersections;
  ClosestPointOnLine(best->x0, best->y0, best->x1, best->y1, cx, cy);
  Intersected(o, *best, closestX, closestY, ox, oy, radius);
  PolyCollision_LineHit = best;
  return true;
}

template <class Pool>
void Collision::PlayerPickupCollision(Pool& objs) {
  using Obj = std::remove_pointer_t<decltype(ObjectOf(*std::begin(objs)))>;
  std::vector<Obj*> collectors, pickups;
  for (auto& e : objs) {
    Obj* o = ObjectOf(e);
    if (!o || !o->active) continue;
    if (o->name == "bug") collectors.push_back(o);
    if (o->colFlag_canBePickedUp) pickups.push_back(o);
  }
  for (Obj* c : collectors) {
    for (Obj* p : pickups) {
      if (p->killed) continue;
      if (DistBetweenPoints(c->xpos, c->ypos, p->xpos, p->ypos) < 10 + p->radius) CallHit(*p, *c);
    }
  }
}

template <class Pool>
void Collision::MakeLists(Pool& objs) {
  ProjectileList.clear();
  PhysObjList.clear();
  for (auto& e : objs) {
    auto* o = ObjectOf(e);
    if (!o || !o->active) continue;
    if (o->colFlag_isBall) ProjectileList.push_back(o);
    if (o->colFlag_isGoPhysObj && !o->killed) PhysObjList.push_back(o);
  }
}

template <class Obj>
void Collision::ProjectileGoPhysObjCollision() {
  for (Obj* p : ProjectileList) {
    for (Obj* o : PhysObjList) {
      const double r = o->radius + 20;
      const double dx = p->xpos - o->xpos + o->colOffsetX;
      const double dy = p->ypos - o->ypos + o->colOffsetY;
      if (dx * dx + dy * dy < r * r) CallHit(*o, *p);
    }
  }
}

}  // namespace torvane
