/*
 * Keeps a velocity as angle and speed, going through Cartesian parts to add vectors and through
 * angle differences to steer.
 */
#include "items/Vec.h"

#include "frame/Utils.h"

#include <cmath>
#include <numbers>

namespace torvane {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
}

void Vec::SetFromDxDy(double dx, double dy) {
  speed = std::sqrt(dx * dx + dy * dy);
  rot = std::atan2(dy, dx);
}

bool Vec::NearRot(double angle, double tolerance) const {
  double d = rot - angle;
  // Across the seam the plain difference is too large: rot 6.2 and angle 0.1 differ by 6.1, so
  // angle becomes about 6.38 and d about -0.18.
  if (std::fabs(d) > std::numbers::pi) {
    angle += angle < rot ? kTwoPi : -kTwoPi;
    d = rot - angle;
  }
  return std::fabs(d) <= tolerance;
}

void Vec::Add(const Vec& o) {
  // Both sums are taken before rot is written, because X() and Y() read it.
  const double sx = X() + o.X();
  const double sy = Y() + o.Y();
  rot = std::atan2(sy, sx);
  speed = std::sqrt(sx * sx + sy * sy);
}

plat::Point Vec::GetUnitTangent() const {
  return {std::cos(rot + std::numbers::pi / 2), std::sin(rot + std::numbers::pi / 2)};
}

double Vec::X() const { return std::cos(rot) * speed; }
double Vec::Y() const { return std::sin(rot) * speed; }
double Vec::UnitX() const { return std::cos(rot); }
double Vec::UnitY() const { return std::sin(rot); }

void Vec::AddRot(double delta) {
  rot += delta;
  NormalizeRot();
}

double Vec::dotRot(double angle) const {
  return std::cos(rot) * std::cos(angle) + std::sin(rot) * std::sin(angle);
}

void Vec::NormalizeRot() { rot = Utils::NormalizeRot(rot); }

bool Vec::RotateToRequiredRot(double step, double x0, double y0, double x1, double y1) {
  const double target = std::atan2(y1 - y0, x1 - x0);
  // Equals sin(rot - target), so its sign tells the shorter way: rot 0 with target pi/2 gives -1,
  // and step is added.
  const double side = std::cos(rot) * std::cos(target + std::numbers::pi / 2) +
                      std::sin(rot) * std::sin(target + std::numbers::pi / 2);
  if (NearRot(target, step)) {
    rot = target;
    return true;
  }
  AddRot(side < 0 ? step : -step);
  return false;
}

}  // namespace torvane
