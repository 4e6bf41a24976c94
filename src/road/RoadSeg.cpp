/*
 * Appends billboards to a road segment's list and resets a segment for reuse while holding on to
 * that list's memory.
 */
#include "road/RoadSeg.h"

namespace torvane {

// A race holds one segment per unit of road over all its laps.
static_assert(sizeof(RoadSeg) <= 128, "a road segment outgrew its 128 bytes");

RoadObj& RoadSeg::AddObj(double x, double y, double z, int32_t type_, DisplayObj* dobj, int32_t frame,
                         double scale, bool xflip, bool extendDown, const BillboardDef* billboard) {
  // The returned reference lasts only until the next append here, which may move the list's
  // storage.
  RoadObj& o = objs.emplace_back();
  o.dobj = dobj;
  o.frame = frame;
  o.type = type_;
  o.xpos = x;
  o.ypos = y;
  o.zpos = z;
  o.xflip = xflip;
  o.scale = scale;
  o.extendDown = extendDown;
  o.billboard = billboard;
  return o;
}

void RoadSeg::Reset() {
  const double keptSlopeY = slopeY;
  // Moved out so the assignment below can't free the buffer; clear() then drops the records but
  // keeps the capacity.
  std::vector<RoadObj> keptObjs = std::move(objs);
  *this = RoadSeg();
  width = 500;
  slopeY = keptSlopeY;
  keptObjs.clear();
  objs = std::move(keptObjs);
}

}  // namespace torvane
