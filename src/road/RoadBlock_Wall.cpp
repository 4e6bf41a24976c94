/*
 * Gives the block's segments a wall index and height through WriteRoadSides, which takes one
 * function supplying the value and another storing it on the left or right. Wall types are looked
 * up among the edge definitions.
 */
#include "road/RoadBlock_Wall.h"

#include "road/Road.h"
#include "road/RoadData.h"
#include "road/RoadSides.h"

namespace torvane {

RoadBlock_Wall::RoadBlock_Wall() {
  type = "wall";
  objParameters.Add("wall_side");
  objParameters.Add("wall_type");
  objParameters.Add("wall_height");
}

void RoadBlock_Wall::CreateRoadSegment(Road& road) {
  const std::string name = objParameters.GetValueString("wall_type").value_or("");
  const std::string side = objParameters.GetValueString("wall_side").value_or("");
  // Needed because the index lookup returns 0 for an unknown name, which would put up the first
  // definition's wall.
  if (!RoadData::GetEdgeDefByName(name)) return;
  const int32_t index = RoadData::GetEdgeDefIndexByName(name);
  const double height = objParameters.GetValueNumber("wall_height");
  WriteRoadSides(
      road, z0, z1, side, [height] { return height; },
      [index](RoadSeg& seg, double h, bool left) {
        (left ? seg.wallIndexL : seg.wallIndexR) = index;
        (left ? seg.wallHeightL : seg.wallHeightR) = h;
      });
}

}  // namespace torvane
