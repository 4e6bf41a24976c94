#pragma once
// A 3x3 matrix for V3: column 0 is (x0, y0, z0), column 1 (x1, y1, z1),
// column 2 (x2, y2, z2). Made as the identity.
namespace torvane {

class Matrix3 {
 public:
  double x0 = 1, y0 = 0, z0 = 0;
  double x1 = 0, y1 = 1, z1 = 0;
  double x2 = 0, y2 = 0, z2 = 1;

  Matrix3() { Init(); }
  void Init();  // the identity
};

}  // namespace torvane
