#include "road/RoadBlock_Absheight.h"

#include <algorithm>
#include <cmath>

#include "frame/Utils.h"
#include "road/Road.h"
#include "road/RoadData.h"

namespace {

// Height of segment s, read clamped into the array (0 for an empty one).
double AbsYAt(const Road& road, int64_t s) { return road.GetRoadSeg(static_cast<double>(s)).absY; }

void SetAbsY(Road& road, int64_t s, double y) {
  if (RoadSeg* seg = road.SegPtr(s)) seg->absY = y;
}

}  // namespace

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
  for (int64_t s = span.lo; s < span.hi; ++s) {
    road.roadSegs[static_cast<size_t>(s)].absY = h;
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

  for (const AbsHeightHelper& w : road.absHeightHelpers) SubdivideList(road, w.markerPosA, w.markerPosB);

  for (RoadSeg& seg : road.roadSegs) {
    seg.changeY = 0;
    seg.slopeY = 0;
  }

  // Vertical curvature inside each window from the slopes over the ten
  // segments before its ends (read clamped at segment 0).
  for (const AbsHeightHelper& w : road.absHeightHelpers) {
    const int64_t A = w.markerPosA;
    const int64_t B = w.markerPosB;
    if (B <= A) continue;
    const double slopeA = (AbsYAt(road, A) - AbsYAt(road, std::max<int64_t>(A - 10, 0))) / 10;
    const double slopeB = (AbsYAt(road, B) - AbsYAt(road, std::max<int64_t>(B - 10, 0))) / 10;
    const double c = (slopeB - slopeA) / static_cast<double>(B - A) * RoadData::globalAbsHeight;
    const Road::Span span = road.SpanOf(A, B);
    for (int64_t s = span.lo; s < span.hi; ++s) road.roadSegs[static_cast<size_t>(s)].changeY = c;
  }

  double t = 0;
  for (RoadSeg& seg : road.roadSegs) {
    t += seg.changeY;
    seg.absHillAng = t;
  }
}

void RoadBlock_Absheight::SubdivideList(Road& road, int32_t a, int32_t b) {
  pointSubDivSegList.assign({a, (a + b) / 2, b});
  subDivCount = 0;
  subDivMax = 5;
  SubdivideListInner(road);
}

void RoadBlock_Absheight::SubdivideListInner(Road& road) {
  std::vector<int32_t>& P = pointSubDivSegList;
  std::vector<double>& Y = pointSubDivSegListY;
  std::vector<double> S;
  for (;;) {
    // Insert the midpoint between every two neighbours.
    std::vector<int32_t> next;
    next.reserve(P.size() * 2);
    for (size_t i = 0; i < P.size(); ++i) {
      if (i > 0) next.push_back(static_cast<int32_t>((static_cast<int64_t>(P[i - 1]) + P[i]) / 2));
      next.push_back(P[i]);
    }
    P.swap(next);

    Y.resize(P.size());
    for (size_t i = 0; i < P.size(); ++i) Y[i] = AbsYAt(road, P[i]);

    S = Y;
    for (size_t i = 1; i + 1 < P.size(); ++i) S[i] = (Y[i - 1] + Y[i] + Y[i + 1]) / 3;

    for (size_t i = 0; i + 1 < P.size(); ++i) {
      const int64_t p = P[i];
      const int64_t q = P[i + 1];
      if (q <= p) continue;
      const double slope = (S[i + 1] - S[i]) / static_cast<double>(q - p);
      const Road::Span span = road.SpanOf(p, q);
      for (int64_t s = span.lo; s < span.hi; ++s) SetAbsY(road, s, S[i] + static_cast<double>(s - p) * slope);
    }

    subDivCount += 1;
    if (subDivCount > subDivMax) break;
  }
}

void RoadBlock_Absheight::SetRandomSettings() {
  objParameters.SetValueNumber("hill_absheight", Utils::RandBetweenFloat(-0.5, 0.5));
  objParameters.SetValueNumber("hill_absblend", 0.5);
}

void RoadBlock_Absheight::SetRandomOffset() {
  objParameters.SetValueNumber(
      "hill_absheight", objParameters.GetValueNumber("hill_absheight") + Utils::RandBetweenFloat(-0.1, 0.1));
}
