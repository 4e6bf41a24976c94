#include "road/RoadBlock_Absheight.h"

#include <algorithm>
#include <cmath>

#include "frame/Utils.h"
#include "road/Road.h"
#include "road/RoadData.h"

namespace torvane {

RoadBlock_Absheight::RoadBlock_Absheight() {
  type = "absheight";
  objParameters.Add("hill_absheight");
  objParameters.Add("hill_absblend");
}

void RoadBlock_Absheight::CreateRoadSegment(Road& road) {
  const double target = -objParameters.GetValueNumber("hill_absheight");
  double blend = objParameters.GetValueNumber("hill_absblend");
  blend = std::isnan(blend) ? 0.1 : Utils::LimitNumber(0.1, 0.9, blend);
  const double L = static_cast<double>(static_cast<int64_t>(z1) - z0);

  double h = road.lastHillHeight;
  const double step = (target - h) / L;
  const Road::Span span = road.SpanOf(z0, z1);
  if (span.before > 0) h += step * static_cast<double>(span.before);
  if (road.buildHeights.size() != road.roadSegs.size()) road.buildHeights.assign(road.roadSegs.size(), 0.0);
  for (int64_t s = span.lo; s < span.hi; ++s) {
    road.roadSegs[static_cast<size_t>(s)].absY = h;
    road.buildHeights[static_cast<size_t>(s)] = h;
    h += step;
  }
  if (span.after > 0) h += step * static_cast<double>(span.after);

  // The window is centred on the block's end, blend * L segments long.
  const int32_t last = road.GetNumSegs() - 1;
  int32_t A = Utils::NumberToInt(z1 - L * blend * 0.5);
  int32_t B = Utils::NumberToInt(z1 + L * blend * 0.5);
  if (B >= road.GetNumSegs()) B = last;
  if (A < 0) A = 0;

  AbsHeightHelper rec;
  rec.z0 = z0;
  rec.z1 = z1;
  rec.z0y = h;
  rec.z1y = target;
  rec.markerPosA = A;
  rec.markerPosB = B;
  rec.markerDist = B - A;
  rec.angle = step;
  road.absHeightHelpers.push_back(rec);

  road.lastHillHeight = target;
}

void RoadBlock_Absheight::CreateRoadSegmentOLD(Road& road) {
  const double target = -objParameters.GetValueNumber("hill_absheight");
  double blend = objParameters.GetValueNumber("hill_absblend");
  blend = std::isnan(blend) ? 0.1 : Utils::LimitNumber(0.1, 0.9, blend);
  const double L = static_cast<double>(static_cast<int64_t>(z1) - z0);
  const double h = road.lastHillHeight;
  const double step = (target - h) / (L + 1);
  int32_t A = Utils::NumberToInt(z1 - L * blend * 0.5);
  int32_t B = Utils::NumberToInt(z1 + L * blend * 0.5);
  if (B >= road.GetNumSegs()) B = road.GetNumSegs() - 1;
  if (A < 0) A = 0;
  road.absHeightHelpers.push_back({z0, z1, h, target, A, B, B - A, step});
  road.lastHillHeight = target;
}

void RoadBlock_Absheight::FullColumnPostCreate(Road& road) {
  if (donePostCreate) return;
  donePostCreate = true;

  // The windows are smoothed and bent on compact copies of the heights and
  // curvatures, then written back in one pass: the segment array is far
  // larger than the cache.
  const size_t n = road.roadSegs.size();
  heights.swap(road.buildHeights);
  heights.resize(n, 0.0);
  curvature.assign(n, 0.0);

  for (const AbsHeightHelper& w : road.absHeightHelpers) SubdivideList(w.markerPosA, w.markerPosB);

  // Vertical curvature inside each window from the slopes over the ten
  // segments before its ends (read clamped at segment 0); a later window
  // overwrites an earlier one, segments outside every window keep 0.
  for (const AbsHeightHelper& w : road.absHeightHelpers) {
    const int64_t A = w.markerPosA;
    const int64_t B = w.markerPosB;
    if (B <= A) continue;
    const double slopeA = (HeightAt(A) - HeightAt(std::max<int64_t>(A - 10, 0))) / 10;
    const double slopeB = (HeightAt(B) - HeightAt(std::max<int64_t>(B - 10, 0))) / 10;
    const double c = (slopeB - slopeA) / static_cast<double>(B - A) * RoadData::globalAbsHeight;
    const Road::Span span = road.SpanOf(A, B);
    for (int64_t s = span.lo; s < span.hi; ++s) curvature[static_cast<size_t>(s)] = c;
  }

  // Heights back, curvature in, slopes 0 and the running hill angle.
  double t = 0;
  for (size_t s = 0; s < n; ++s) {
    RoadSeg& seg = road.roadSegs[s];
    seg.absY = heights[s];
    seg.changeY = curvature[s];
    seg.slopeY = 0;
    t += seg.changeY;
    seg.absHillAng = t;
  }
  // The copies are as long as the road: given back, not kept per track.
  heights = std::vector<double>();
  curvature = std::vector<double>();
}

double RoadBlock_Absheight::HeightAt(int64_t s) const {
  if (heights.empty()) return 0;
  s = std::clamp<int64_t>(s, 0, static_cast<int64_t>(heights.size()) - 1);
  return heights[static_cast<size_t>(s)];
}

void RoadBlock_Absheight::SubdivideList(int32_t a, int32_t b) {
  pointSubDivSegList.assign({a, static_cast<int32_t>((static_cast<int64_t>(a) + b) / 2), b});
  subDivCount = 0;
  subDivMax = 5;
  SubdivideListInner();
}

void RoadBlock_Absheight::SubdivideListInner() {
  std::vector<int32_t>& P = pointSubDivSegList;
  std::vector<double>& Y = pointSubDivSegListY;
  const int64_t n = static_cast<int64_t>(heights.size());
  for (;;) {
    // Insert the midpoint between every two neighbours.
    scratchPoints.clear();
    for (size_t i = 0; i < P.size(); ++i) {
      if (i > 0) scratchPoints.push_back(static_cast<int32_t>((static_cast<int64_t>(P[i - 1]) + P[i]) / 2));
      scratchPoints.push_back(P[i]);
    }
    P.swap(scratchPoints);

    Y.resize(P.size());
    for (size_t i = 0; i < P.size(); ++i) Y[i] = HeightAt(P[i]);

    // Each inner point takes the mean of itself and its neighbours.
    smoothed = Y;
    for (size_t i = 1; i + 1 < P.size(); ++i) smoothed[i] = (Y[i - 1] + Y[i] + Y[i + 1]) / 3;

    // Straight lines between the smoothed points; the last point's segment
    // is not written.
    for (size_t i = 0; i + 1 < P.size(); ++i) {
      const int64_t p = P[i];
      const int64_t q = P[i + 1];
      if (q <= p) continue;
      const double slope = (smoothed[i + 1] - smoothed[i]) / static_cast<double>(q - p);
      const int64_t lo = std::max<int64_t>(p, 0);
      const int64_t hi = std::min(q, n);
      for (int64_t s = lo; s < hi; ++s) {
        heights[static_cast<size_t>(s)] = smoothed[i] + static_cast<double>(s - p) * slope;
      }
    }

    subDivCount += 1;
    if (subDivCount > subDivMax) break;
  }
}

}  // namespace torvane
