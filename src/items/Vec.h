#pragma once
// A velocity in polar form: an angle (radians, atan2 convention, y down)
// and a speed, with turning operations. Every pooled game object holds one.
#include "platform/base/Geometry.h"

namespace torvane {

class Vec {
 public:
  double rot = 0;  // radians
  double speed = 0;

  Vec() = default;

  void SetFromDxDy(double dx, double dy);
  void Set(double r, double s) { rot = r, speed = s; }
  void SetAng(double r) { rot = r; }
  // |rot - angle| <= tolerance, taking the short way across 0 / 2pi.
  bool NearRot(double angle, double tolerance) const;
  void Add(const Vec& other);  // as Cartesian vectors
  plat::Point GetUnitTangent() const;
  double X() const;
  double Y() const;
  double UnitX() const;
  double UnitY() const;
  void AddRot(double delta);  // then NormalizeRot
  double dotRot(double angle) const;
  void NormalizeRot();  // into 0..2pi, both included
  // Turns one step towards the direction from (x0, y0) to (x1, y1) the short
  // way; snaps and answers true once within a step.
  bool RotateToRequiredRot(double step, double x0, double y0, double x1, double y1);
};

}  // namespace torvane
