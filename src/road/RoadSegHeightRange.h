#pragma once
// A stretch of segments with a height at each end (absheight smoothing).
#include <cstdint>
#include <string>

namespace torvane {

class RoadSegHeightRange {
 public:
  int32_t z0 = 0;
  int32_t z1 = 0;
  double h0 = 0;
  double h1 = 0;

  RoadSegHeightRange(int32_t z0_, int32_t z1_, double h0_, double h1_) : z0(z0_), z1(z1_), h0(h0_), h1(h1_) {}

  std::string toString() const;  // "z: z0 z1   h: h0 h1"
  RoadSegHeightRange Clone() const { return *this; }
  int32_t GetCentreZ() const { return (z0 + z1) / 2; }
  RoadSegHeightRange SubdivideTwo(const RoadSegHeightRange& other) const;
  RoadSegHeightRange Subdivide(int32_t half) const;  // 0: first half, else second
};

}  // namespace torvane
