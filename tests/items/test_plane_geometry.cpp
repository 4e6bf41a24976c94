/*
 * Checks plane geometry on small shapes whose results can be worked out by hand. A Poly chains
 * lines from a start point, and Finish closes the chain or leaves it as it is. The spline tests
 * build an open Poly from a point list, then sample, measure and draw a curve through those
 * points. The Vec tests go back and forth between angle with speed and x, y parts. Angles are in
 * radians and y grows down the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "items/Line.h"
#include "items/Poly.h"
#include "items/Vec.h"
#include "platform/gfx/Bitmap.h"

using namespace torvane;

namespace {

constexpr double kPi = std::numbers::pi;

TEST(PlaneLine, DirectionNormalLengthAndBounds) {
  Line a(0, 0, 10, 0);
  EXPECT_EQ(a.dir, 0);
  EXPECT_NEAR(a.nx, 0, 1e-12);
  EXPECT_EQ(a.ny, -1);
  EXPECT_EQ(a.length, 10);
  EXPECT_EQ(a.udx, 1);
  EXPECT_EQ(a.boundingRect.x, 0);
  EXPECT_EQ(a.boundingRect.w, 11);
  EXPECT_EQ(a.boundingRect.h, 1);
  // Runs right to left: the bounds start at the smaller corner and count both end pixels, |2 - 10|
  // + 1 = 9 wide, while dx and dy keep their sign.
  Line b(10, 5, 2, 1);
  EXPECT_EQ(b.boundingRect.x, 2);
  EXPECT_EQ(b.boundingRect.y, 1);
  EXPECT_EQ(b.boundingRect.w, 9);
  EXPECT_EQ(b.boundingRect.h, 5);
  EXPECT_EQ(b.dx, -8);
  EXPECT_EQ(b.dy, -4);
}

TEST(PlanePoly, ChainingClosingAndBounds) {
  Poly p("wall", Poly::polytype_WALL, 0, 0);
  EXPECT_FALSE(p.boundingRectangle.has_value());
  p.AddLine(0, 0, 10, 0);
  p.AddLine(10, 0, 10, 10);
  p.AddLine(10, 10, 0, 10);
  EXPECT_EQ(p.GetNumPoints(), 4);
  // Adds the fourth line, from (0, 10) back to the start.
  p.Finish(true);
  EXPECT_TRUE(p.closed);
  EXPECT_EQ(p.GetNumLines(), 4);
  EXPECT_EQ(p.GetNumPoints(), 4);  // closing adds no point
  EXPECT_EQ(p.GetLine(3)->x1, 0);
  EXPECT_EQ(p.GetLine(3)->y1, 0);
  ASSERT_TRUE(p.boundingRectangle.has_value());
  EXPECT_EQ(p.boundingRectangle->w, 11);
  EXPECT_EQ(p.boundingRectangle->h, 11);
  // Indexes past the end are answered, not read: a null line, and a point whose x is 0.
  EXPECT_EQ(p.GetLine(4), nullptr);
  EXPECT_EQ(p.GetPoint(9).x, 0);
  EXPECT_EQ(p.GetPointNormal(0).y, -1);
  Poly empty("e", Poly::polytype_PATH, 1, 1);
  empty.Finish(true);  // nothing to close
  EXPECT_EQ(empty.GetNumLines(), 0);
}

TEST(PlanePoly, LookupsAndOffset) {
  std::vector<Poly> list;
  list.emplace_back("a", Poly::polytype_ZONE, 0, 0);
  list.emplace_back("b", Poly::polytype_PATH, 0, 0);
  list.emplace_back("a", Poly::polytype_ZONE, 5, 5);
  // Of two entries with the same name the first wins.
  EXPECT_EQ(Poly::FindByName("a", list), &list[0]);
  EXPECT_EQ(Poly::FindIndexByName("b", list), 1);
  EXPECT_EQ(Poly::FindIndexByName("z", list), -1);
  EXPECT_EQ(Poly::FindAllByType(Poly::polytype_ZONE, list).size(), 2u);
  Poly p("p", 0, 3, 4);
  p.AddLine(3, 4, 6, 8);
  p.OffsetFromStartPoint();
  EXPECT_EQ(p.GetPoint(0).x, 0);
  EXPECT_EQ(p.GetPoint(1).x, 3);
  EXPECT_EQ(p.GetLine(0)->y1, 4);
}

TEST(PlanePoly, SplineThroughItsPoints) {
  // Three points are too few for a curve: the length is 0 and drawing leaves the bitmap untouched.
  Poly few = Poly::MakeSplineFromPointList({{0, 0}, {10, 0}, {20, 0}});
  EXPECT_EQ(few.GetCatmullRomLength(), 0);
  EXPECT_EQ(few.GetPointOnCatmullRom(0.5).x, 0);
  plat::Bitmap bd(40, 40);
  few.DrawCatmullRom(bd, 0xFFFFFFFF, 0, 0);
  EXPECT_EQ(bd.getPixel32(10, 0), 0u);

  Poly p = Poly::MakeSplineFromPointList({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
  EXPECT_FALSE(p.closed);
  EXPECT_EQ(p.GetNumLines(), 3);
  EXPECT_EQ(p.GetPointOnCatmullRom(0).x, 0);
  // The last span has no point beyond it, so the end point counts twice. At t = 0.95 that span is
  // at u = 0.85, and 20 + 8.5 + 3.6125 - 3.070625 gives the 29.041875 expected below.
  EXPECT_EQ(p.GetPointOnCatmullRom(1).x, 30);
  // 0.5 lies on the middle span at u = 0.5.
  const plat::Point mid = Poly::PointOnCurve(0.5, {0, 0}, {10, 0}, {20, 0}, {30, 0});
  EXPECT_NEAR(p.GetPointOnCatmullRom(0.5).x, mid.x, 1e-9);
  EXPECT_NEAR(mid.x, 15, 1e-9);
  // 38 steps, up to the sample at t = 0.95 (x = 29.041875); the rest is not counted.
  EXPECT_NEAR(p.GetCatmullRomLength(), 29.041875, 1e-9);
  p.DrawCatmullRom(bd, 0xFFFFFFFF, 0, 5);
  EXPECT_EQ(bd.getPixel32(15, 5), 0xFFFFFFFFu);
  Poly none = Poly::MakeSplineFromPointList({});
  EXPECT_EQ(none.GetNumLines(), 0);
}

TEST(PlaneVec, NormaliseAndNearAcrossZero) {
  Vec v;
  EXPECT_EQ(v.rot, 0);
  EXPECT_EQ(v.speed, 0);
  v.rot = 2 * kPi;
  v.NormalizeRot();
  // A full turn is kept and not folded to 0.
  EXPECT_EQ(v.rot, 2 * kPi);
  v.rot = -0.5;
  v.NormalizeRot();
  EXPECT_DOUBLE_EQ(v.rot, 2 * kPi - 0.5);
  // Doubles this large lie much further apart than 2 pi, so taking off one turn at a time would
  // never change the value.
  v.rot = 1e300;  // must not hang
  v.NormalizeRot();
  v.rot = 0.1;
  EXPECT_TRUE(v.NearRot(2 * kPi - 0.1, 0.25));
  EXPECT_FALSE(v.NearRot(2 * kPi - 0.1, 0.15));
  EXPECT_TRUE(v.NearRot(0.35, 0.25));  // a difference equal to the tolerance counts (within rounding)
}

TEST(PlaneVec, CartesianOperations) {
  Vec v;
  v.SetFromDxDy(3, 4);
  EXPECT_EQ(v.speed, 5);
  EXPECT_NEAR(v.X(), 3, 1e-12);
  EXPECT_NEAR(v.Y(), 4, 1e-12);
  Vec w;
  w.Set(kPi, 3);
  // (3, 4) + (-3, 0) = (0, 4), an angle of pi / 2; the tangent, dotRot and AddRot checks below all
  // start from it.
  v.Add(w);
  EXPECT_NEAR(v.X(), 0, 1e-12);
  EXPECT_NEAR(v.speed, 4, 1e-12);
  EXPECT_NEAR(v.GetUnitTangent().x, -1, 1e-12);
  EXPECT_NEAR(v.dotRot(kPi / 2), 1, 1e-12);
  v.AddRot(-kPi);
  EXPECT_NEAR(v.rot, 3 * kPi / 2, 1e-12);
}

TEST(PlaneVec, RotateToRequiredRotStepsOrSnaps) {
  Vec v;
  v.rot = 0;
  // Target straight down the screen (pi/2): turns by exactly one step.
  EXPECT_FALSE(v.RotateToRequiredRot(0.1, 0, 0, 0, 10));
  EXPECT_NEAR(v.rot, 0.1, 1e-12);
  // A step not smaller than the rest snaps onto the target.
  EXPECT_TRUE(v.RotateToRequiredRot(2, 0, 0, 0, 10));
  EXPECT_DOUBLE_EQ(v.rot, kPi / 2);
  // Target up the screen turns the other way.
  v.rot = 0;
  // From 0 the shorter way to 3 pi / 2 is backwards, so one step gives -0.1, stored as 2 pi - 0.1.
  EXPECT_FALSE(v.RotateToRequiredRot(0.1, 0, 0, 0, -10));
  EXPECT_NEAR(v.rot, 2 * kPi - 0.1, 1e-12);
}

}  // namespace
