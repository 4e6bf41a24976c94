#pragma once
// One segment of road, one unit of distance long. Written by the road
// blocks while the road is built, read by the renderer and the driving code.
#include <cstdint>
#include <limits>
#include <vector>

#include "road/RoadObj.h"

namespace torvane {

// Fields are grouped by use so a segment packs into 128 bytes: a build
// walks hundreds of thousands of them and a race holds them all.
class RoadSeg {
 public:
  // --- shape ---
  double width = 300;  // half-width (road units): the surface runs from -width to +width
  double changeX = 0;  // horizontal curvature: change of the sideways slope to the next segment
  double changeY = 0;  // vertical curvature per segment
  double slopeY = std::numeric_limits<double>::quiet_NaN();  // 0 after an absheight post pass
  double absY = 0;        // absolute height of the surface, negative upwards
  double abshill = 0;     // hill angle reached here (abshill blocks)
  double absHillAng = 0;  // running sum of changeY from segment 0 (absheight post pass)

  // --- billboards placed here, in placement order ---
  std::vector<RoadObj> objs;

  // --- dressing ---
  double wallHeightL = 0;  // 0 means no wall
  double wallHeightR = 0;
  int32_t surfaceIndex = 0;  // road-surface definition index
  uint32_t colL = 0;         // left verge colour (0xAARRGGBB); 0 means no verge
  uint32_t colR = 0;         // right verge colour
  int32_t edgeIndexL = 0;    // edge definition of the left verge
  int32_t edgeIndexR = 0;
  int32_t wallIndexL = 0;  // edge definition drawn as the left wall
  int32_t wallIndexR = 0;
  int32_t solidedge = 0;  // 0 none, -1 left, 1 right, 2 both

  // Places a billboard on this segment and returns it (only billboard
  // blocks call it).
  RoadObj& AddObj(double x, double y, double z, int32_t type, DisplayObj* dobj, int32_t frame, double scale,
                  bool xflip, bool extendDown = false, const BillboardDef* billboard = nullptr);
  // Every field back to its constructor value, except width 500 and slopeY
  // kept; objs emptied in place.
  void Reset();
};

}  // namespace torvane
