#pragma once
// The marker points of one car frame (the exhaust points), in the car
// sprite's units relative to its registration point, kept plain and
// mirrored.
#include <cstddef>
#include <vector>

#include "platform/base/Geometry.h"

namespace torvane {

class WheelMarker {
 public:
  std::vector<plat::Point> points;        // in insertion order
  std::vector<plat::Point> points_xflip;  // the same, x negated

  void AddPoint(double x, double y) {
    points.push_back({x, y});
    points_xflip.push_back({-x, y});
  }
  // The point at the index, mirrored or plain; (0, 0) past the end.
  plat::Point GetPoint(std::size_t index, bool xflip) const {
    const std::vector<plat::Point>& list = xflip ? points_xflip : points;
    return index < list.size() ? list[index] : plat::Point{0, 0};
  }
};

}  // namespace torvane
