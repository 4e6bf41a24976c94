#pragma once
// The height window of one absheight block in one lap copy: the stretch
// around the block's end that the post pass smooths and bends.
#include <cstdint>

namespace torvane {

struct AbsHeightHelper {
  int32_t z0 = 0;  // the block's shifted range
  int32_t z1 = 0;
  double z0y = 0;          // height reached after the block's last segment
  double z1y = 0;          // the block's target height
  int32_t markerPosA = 0;  // first segment of the window
  int32_t markerPosB = 0;  // last segment of the window
  int32_t markerDist = 0;  // markerPosB - markerPosA
  double angle = 0;        // height step per segment
};

}  // namespace torvane
