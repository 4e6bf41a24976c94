#pragma once
// Absolute height profile: ramps from the previous absheight block's
// target to -hill_absheight over the block; the post pass smooths a window
// of blend * length around each block's end and turns the heights into
// vertical curvature inside the windows (changeY 0 everywhere else).
#include <cstdint>
#include <vector>

#include "road/RoadBlockBase.h"

namespace torvane {

class RoadBlock_Absheight : public RoadBlockBase {
 public:
  int32_t subDivCount = 0;
  int32_t subDivMax = 5;
  std::vector<int32_t> pointSubDivSegList;  // point positions (segment indices)
  std::vector<double> pointSubDivSegListY;  // heights at those points

  RoadBlock_Absheight();
  void CreateRoadSegment(Road& road) override;
  void FullColumnPostCreate(Road& road) override;
  void SetRandomSettings() override;
  void SetRandomOffset() override;
  void RenderBlockExtra(const plat::Rect&, plat::Bitmap&) override {}  // no preview
  // The old first pass: the same window record, no heights written.
  void CreateRoadSegmentOLD(Road& road);

 private:
  // Scratch of the post pass: the road's heights and curvatures, and the
  // subdivision's working lists.
  std::vector<double> heights;
  std::vector<double> curvature;
  std::vector<int32_t> scratchPoints;
  std::vector<double> smoothed;

  double HeightAt(int64_t s) const;  // clamped into the road
  void SubdivideList(int32_t a, int32_t b);
  void SubdivideListInner();
};

}  // namespace torvane
