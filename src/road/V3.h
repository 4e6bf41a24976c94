#pragma once
// A point in view space with its perspective projection: x across, y down
// (negative is up), z depth in view units; x1, y1, z1 the projected point.
#include <cstdint>

namespace torvane {

class Matrix3;

class V3 {
 public:
  double x = 0, y = 0, z = 0;
  double x1 = 0, y1 = 0, z1 = 0;
  bool active = false;
  int32_t type = 0;
  uint32_t color = 0;

  V3() = default;
  V3(double px, double py, double pz) : x(px), y(py), z(pz) {}

  void FromXYZ(double px, double py, double pz) {
    x = px;
    y = py;
    z = pz;
  }
  void FromV3(const V3& v) { FromXYZ(v.x, v.y, v.z); }
  // z1 = z; S = fov / (1 + z); x1 = cx + x S; y1 = cy + y S.
  void PerspectiveTransform(double cx, double cy, double fov);
  void PerspectiveTransform1(double fov) { PerspectiveTransform(0, 0, fov); }
  // The point through m (rows x, y, z of the result), written back.
  void MatrixTransform(const Matrix3& m);
};

}  // namespace torvane
