/*
 * Checks the collision helpers, from plain geometry up to sweeps over a pool of objects. Collision
 * leaves its results in static fields, so an answer is a return value plus fields such as closestX
 * or PolyCollision_LineHit, to be read before a later call writes them again. The polygon tests
 * begin with Collision::Update so that the counters start from zero. The pool tests watch which
 * onHitFunction callbacks a sweep fires.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "items/Collision.h"

using namespace torvane;

// A stand-in for the pooled game object with the fields the tests read.
namespace torvane {
class GameObj {
 public:
  double xpos = 0, ypos = 0, oldxpos = 0, oldypos = 0;
  double radius = 14, colOffsetX = 0, colOffsetY = 0;
  bool active = true, killed = false;
  bool colFlag_canBePickedUp = false, colFlag_isBall = false, colFlag_isGoPhysObj = false;
  std::string name;
  // Receives the object that did the hitting. An object that leaves it empty is passed over by the
  // pickup sweep.
  std::function<void(GameObj&)> onHitFunction;
};
}  // namespace torvane

namespace {

TEST(PlaneCollision, ClosestPointOnASegment) {
  // The return value is the unclamped fraction along the segment: x 15 on a length of 10 gives
  // 1.5. closestX and closestY are clamped to the ends, closestInfiniteX is not.
  EXPECT_EQ(Collision::ClosestPointOnLine(0, 0, 10, 0, 15, 3), 1.5);
  EXPECT_EQ(Collision::closestX, 10);
  EXPECT_EQ(Collision::closestY, 0);
  EXPECT_EQ(Collision::closestInfiniteX, 15);
  EXPECT_EQ(Collision::ClosestPointOnLine(0, 0, 10, 0, -5, 3), -0.5);
  EXPECT_EQ(Collision::closestX, 0);
  // A vertical segment works like any other.
  EXPECT_EQ(Collision::ClosestPointOnLine(2, 0, 2, 10, 5, 5), 0.5);
  EXPECT_EQ(Collision::closestX, 2);
  EXPECT_EQ(Collision::DistToLine(2, 0, 2, 10, 5, 5), 3);
  // Zero length: no number, and no hit for a caller testing 0..1.
  const double t = Collision::ClosestPointOnLine(1, 1, 1, 1, 4, 4);
  EXPECT_TRUE(std::isnan(t));
  EXPECT_TRUE(std::isnan(Collision::closestX));
  EXPECT_FALSE(t >= 0 && t <= 1);
}

TEST(PlaneCollision, SegmentCrossings) {
  EXPECT_TRUE(Collision::LineLineIntersection(Line(0, 0, 10, 10), Line(0, 10, 10, 0)));
  EXPECT_NEAR(Collision::IntersectionX, 5, 1e-12);
  EXPECT_NEAR(Collision::IntersectionY, 5, 1e-12);
  // A marker: the three misses below must not write IntersectionX, so -1 has to survive them.
  Collision::IntersectionX = -1;
  EXPECT_FALSE(Collision::LineLineIntersection(Line(5, 0, 5, 10), Line(0, 5, 10, 5)));  // vertical
  EXPECT_FALSE(Collision::LineLineIntersection(Line(0, 0, 10, 0), Line(0, 2, 10, 2)));  // parallel
  EXPECT_FALSE(Collision::LineLineIntersection(Line(0, 0, 1, 1), Line(5, 6, 6, 5)));    // beyond the ends
  EXPECT_EQ(Collision::IntersectionX, -1);
  // Bounds one unit larger accept a crossing just past the larger ends.
  EXPECT_TRUE(Collision::LineLineIntersection(Line(0, 0, 10, 10), Line(0, 10.75, 10.5, 10.75)));
  // The lines y = x and y = 10.75 meet at x 10.75, which is 0.75 past the first segment's end and
  // 0.25 past the second's.
  EXPECT_NEAR(Collision::IntersectionX, 10.75, 1e-9);
}

TEST(PlaneCollision, SidesDotsAndConvexPolygons) {
  // Both points have y 5, so the position along the line decides: x 0, level with the start, is
  // accepted and x -1, behind it, is not.
  EXPECT_TRUE(Collision::SideOfLine(0, 0, 10, 0, 0, 5));
  EXPECT_FALSE(Collision::SideOfLine(0, 0, 10, 0, -1, 5));
  EXPECT_EQ(Collision::DotProduct(1, 2, 3, 4), 11);
  // Clockwise on screen: right, down, left, up.
  const std::vector<Line> square = {Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10),
                                    Line(0, 10, 0, 0)};
  EXPECT_TRUE(Collision::PointInConvexPoly(5, 5, square));
  EXPECT_TRUE(Collision::PointInConvexPoly(10, 5, square));  // on an edge
  EXPECT_FALSE(Collision::PointInConvexPoly(11, 5, square));
  // With no edges nothing can reject the point, so an empty polygon contains even a far one.
  EXPECT_TRUE(Collision::PointInConvexPoly(99, 99, {}));
}

class PolygonHits : public ::testing::Test {
 protected:
  void SetUp() override { Collision::Update(); }
};

TEST_F(PolygonHits, BoundingBoxTestWidensByRadiusAndCounts) {
  GameObj o;
  o.radius = 10;
  Poly none("n", Poly::polytype_WALL, 0, 0);
  EXPECT_FALSE(Collision::GameObjectInPolyBoundingBox(o, none));
  // A polygon without lines is turned down before the test is counted.
  EXPECT_EQ(Collision::stats_numBBTests, 0);
  Poly p("p", Poly::polytype_WALL, 0, 0);
  p.AddLine(0, 0, 10, 0);  // bounds 0, 0, 11, 1
  o.xpos = 71;             // right edge 11 + 60
  EXPECT_TRUE(Collision::GameObjectInPolyBoundingBox(o, p));
  o.xpos = 71.5;
  EXPECT_FALSE(Collision::GameObjectInPolyBoundingBox(o, p));
  EXPECT_EQ(Collision::stats_numBBTests, 2);
}

TEST_F(PolygonHits, PushesOutFromTheNearestEdgeEarlierOnTies) {
  Poly p("p", Poly::polytype_WALL, 0, 0);
  p.AddLine(0, 0, 10, 0);
  p.AddLine(0, 0, 0, 10);
  GameObj o;
  o.xpos = 3;
  o.ypos = 3;  // 3 from both edges
  // The old position is 50 away along y alone, so the push-out towards it must leave x at 3.
  o.oldxpos = 3;
  o.oldypos = 53;
  EXPECT_TRUE(Collision::PolyCollision(o, p, 0, 0, 5));
  EXPECT_EQ(Collision::PolyCollision_LineHit, p.GetLine(0));
  EXPECT_EQ(o.xpos, 3);
  EXPECT_GT(o.ypos, 5);  // cleared the first edge going back down
  EXPECT_LE(o.ypos, 8);
  // Both edges lie within radius 5, yet one push-out is made, for the edge chosen by the tie.
  EXPECT_EQ(Collision::stats_numIntersections, 1);
  EXPECT_EQ(Collision::stats_numPolyCollisionTests, 1);
}

TEST_F(PolygonHits, EdgesBehindTheirStartAreIgnored) {
  Poly p("p", Poly::polytype_WALL, 10, 0);
  p.AddLine(10, 0, 20, 0);
  GameObj o;
  // The start is about 2.2 away, well inside radius 5, so lying before x 10 is what rules the hit
  // out.
  o.xpos = 8;  // overlaps the edge's start from behind
  o.ypos = 1;
  EXPECT_FALSE(Collision::PolyCollision(o, p, 0, 0, 5));
  EXPECT_EQ(o.xpos, 8);
}

TEST_F(PolygonHits, APushOutThatNeverClearsLeavesTheObject) {
  Line edge(0, 0, 100, 0);
  GameObj o;
  o.xpos = 50;
  o.ypos = 1;
  // Both ends of the way back are 1 from the edge where 10 is needed, so no point between them
  // clears it.
  o.oldxpos = 51;  // the previous position is as close as the current one
  o.oldypos = 1;
  Collision::Intersected(o, edge, 50, 0, 0, 0, 10);
  EXPECT_EQ(o.xpos, 50);
  EXPECT_EQ(o.ypos, 1);
}

TEST(PoolSweeps, CollectorsPickUpWithinRangeOnlyOnce) {
  std::vector<GameObj> pool(4);
  pool[0].name = "bug";
  pool[1].name = "bug";
  pool[1].xpos = 1;
  pool[2].colFlag_canBePickedUp = true;
  pool[2].radius = 5;
  pool[2].xpos = 14.9;  // within 10 + 5 of the first bug only
  int hits = 0;
  GameObj* collector = nullptr;
  pool[2].onHitFunction = [&](GameObj& by) {
    ++hits;
    collector = &by;
    // The second bug is 13.9 away, also within 15, so this flag is what keeps the same sweep from
    // collecting the item twice.
    pool[2].killed = true;
  };
  // Calling an empty std::function throws, so the sweep has to check it first.
  pool[3].colFlag_canBePickedUp = true;  // no hit function: nothing happens
  Collision::PlayerPickupCollision(pool);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(collector, &pool[0]);
  pool[2].killed = false;
  pool[0].active = false;
  Collision::PlayerPickupCollision(pool);
  EXPECT_EQ(hits, 2);  // the second bug reaches it now (13.9 < 15)
  EXPECT_EQ(collector, &pool[1]);
}

TEST(PoolSweeps, ProjectilesStrikeTargetsOfTheLastLists) {
  std::vector<std::unique_ptr<GameObj>> pool;
  for (int i = 0; i < 4; ++i) pool.push_back(std::make_unique<GameObj>());
  GameObj& ball = *pool[0];
  ball.colFlag_isBall = true;
  GameObj& target = *pool[1];
  target.colFlag_isGoPhysObj = true;
  target.radius = 10;
  // The two radii add up to 14 + 10 = 24, so the strike range is wider than plain circle overlap.
  target.xpos = 29;  // within 30 of the ball
  pool[2]->colFlag_isGoPhysObj = true;
  pool[2]->killed = true;  // killed targets are not gathered
  pool[3]->colFlag_isBall = true;
  pool[3]->active = false;
  int struck = 0;
  target.onHitFunction = [&](GameObj& by) {
    ++struck;
    EXPECT_EQ(&by, &ball);
  };
  // This target lies on the ball's own spot and would be struck at once if MakeLists gathered it.
  pool[2]->onHitFunction = [&](GameObj&) { ADD_FAILURE() << "killed target struck"; };
  Collision::MakeLists(pool);
  EXPECT_EQ(Collision::ProjectileList.size(), 1u);
  EXPECT_EQ(Collision::PhysObjList.size(), 1u);
  Collision::ProjectileGoPhysObjCollision();
  EXPECT_EQ(struck, 1);
  // The lists refer to the pool's objects, not to copies, so the new position counts without
  // another MakeLists.
  target.xpos = 31;
  Collision::ProjectileGoPhysObjCollision();
  EXPECT_EQ(struck, 1);
  EXPECT_EQ(Collision::DistBetween(ball, target), 31);
  EXPECT_EQ(Collision::Dist2Between(ball, target), 961);
}

}  // namespace
