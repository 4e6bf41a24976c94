#pragma once
// One projected road segment of the current frame: screen y of the road at
// its near edge, screen x of both road edges, depth, world depth, crest clip
// line and a pool of draw records for the billboards and objects on it.
#include <array>
#include <cstdint>

#include "road/RoadObj.h"

namespace torvane {

class RoadSeg;

class RoadDrawSeg {
 public:
  static constexpr int32_t numObjs = 32;       // records in the pool
  static constexpr int32_t maxDrawnObjs = 20;  // records handed out (and drawn) per frame
  static constexpr double noClip = 99999;      // highestY without a crest in front

  double ypos = 0;        // screen y of the road centre line
  double x0 = 0, x1 = 0;  // screen x of the left and right road edges
  int32_t surface = 0;    // road-surface definition index
  double z = 0;           // view depth of the near edge
  double wz = 0;          // world depth: road index times the segment depth
  double cx = 0, cy = 0;  // road centre offset from the camera (road units), unprojected
  double highestY = 0;    // crest clip line: only rows above (smaller y) are drawn
  double peakL = 0, peakR = 0;
  std::array<RoadObj, numObjs> objs;
  const RoadSeg* rs = nullptr;  // the road segment shown
  int32_t nextFreeObj = 0;      // records handed out this frame

  // The next record, marked active. From the 21st request of a frame on,
  // every request gives record 20 again, which is never drawn.
  RoadObj& GetNextFreeObj() {
    RoadObj& o = objs[static_cast<size_t>(nextFreeObj)];
    o.active = true;
    if (nextFreeObj < maxDrawnObjs) ++nextFreeObj;
    return o;
  }
  // Empties the list; the records keep their contents until reused.
  void ClearObjs() { nextFreeObj = 0; }
};

}  // namespace torvane
