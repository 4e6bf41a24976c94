#pragma once
// The built road of the current race: laps + 2 consecutive copies of the
// lap as one array of segments, one per unit of distance, with queries by
// absolute distance (segments, growing over the laps). Every query clamps
// into the array and allocates nothing; on an empty array the queries read
// a blank segment.
#include <cstdint>
#include <memory>
#include <vector>

#include "road/AbsHeightHelper.h"
#include "road/RoadSeg.h"
#include "road/Road_InfoZoneBase.h"

namespace torvane {

class RoadLayout;
class RoadRender;
struct RoadSurfaceDef;

class Road {
 public:
  std::vector<RoadSeg> roadSegs;         // lapLength * (numLaps + 2) segments after a build
  std::unique_ptr<RoadRender> renderer;  // made by InitOnce
  int32_t lapLength = 0;                 // segments
  int32_t totalLength = 0;               // lapLength * numLaps
  int32_t numLaps = 0;
  std::vector<Road_InfoZoneBase> infoZones;
  std::vector<AbsHeightHelper> absHeightHelpers;  // one per absheight block and lap copy
  // Values carried from block to block during a build.
  double lastHillAngle = 0;
  double lastHillHeight = 0;
  bool lastAlternateBillboardSide = false;  // false: the next alternate billboard goes left
  // absY of every segment while absheight blocks build, kept compact for
  // their post pass; empty when no absheight block ran.
  std::vector<double> buildHeights;

  // The most segments a build makes; a longer road is refused (logged) and
  // left empty.
  static constexpr int64_t maxSegments = 2000000;

  Road();
  ~Road();
  Road(Road&&) noexcept;
  Road& operator=(Road&&) noexcept;

  // --- set-up ---
  void InitOnce();  // makes the renderer (a RoadRender_BitmapLineWithWalls)
  // Builds the current track's road (Levels::GetCurrent) for the laps;
  // the renderer takes up the track's pictures.
  void InitForLevel(int32_t laps = 1);
  // The race's end: the textures' copies and the renderer's track pictures
  // given back (the next race makes its own).
  void ExitForLevel();
  // The build: lap length from the layout, segments for laps + 2 lap copies,
  // every active block's passes per lap copy, then the post pass.
  void CreateRoadFromBlocks(RoadLayout& layout, int32_t laps = 1);
  void ClearRoad() { roadSegs.clear(); }

  // --- whole road ---
  int32_t GetLapLength() const { return lapLength; }
  int32_t GetTotalLength() const { return totalLength; }
  int32_t GetNumLaps() const { return numLaps; }
  RoadRender* GetRenderer() const { return renderer.get(); }
  int32_t GetNumSegs() const { return static_cast<int32_t>(roadSegs.size()); }

  // --- queries by distance z (segments): index = z truncated toward zero,
  // clamped to 0 .. last ---
  double GetRoadWidth(double z) const { return SegAt(z).width; }
  double GetRoadChangeX(double z) const { return SegAt(z).changeX; }
  double GetRoadChangeY(double z) const { return SegAt(z).changeY; }
  double GetRoadSlopeY(double z) const { return SegAt(z).slopeY * 100; }
  double GetRoadAbsHeight(double z) const { return SegAt(z).absY; }
  double GetRoadHillAngleAbsHeight(double z) const { return SegAt(z).absHillAng; }
  double GetRoadHillAngleAbsHill(double z) const { return SegAt(z).absHillAng; }
  int32_t GetRoadSurfaceIndex(double z) const { return SegAt(z).surfaceIndex; }
  // The surface definition of the segment; none when the index names none.
  const RoadSurfaceDef* GetRoadSurfaceDef(double z) const;
  // No block sets a segment's surface type: always 0, so no segment keeps one.
  int32_t GetRoadSurfaceType(double /*z*/) const { return 0; }
  int32_t GetRoadEdgeIndexL(double z) const { return SegAt(z).edgeIndexL; }
  int32_t GetRoadEdgeIndexR(double z) const { return SegAt(z).edgeIndexR; }
  int32_t GetSolidEdge(double z) const { return SegAt(z).solidedge; }  // 0, -1 left, 1 right, 2 both
  const std::vector<RoadObj>& GetRoadObjects(double z) const { return SegAt(z).objs; }
  const RoadSeg& GetRoadSeg(double z) const { return SegAt(z); }
  // True when none of the count segments from z (raised to 0) bends; false
  // when z lies past the end. Segments past the end are not read.
  bool IsRoadStraight(double z, int32_t count) const;

  // The segment index a distance reads (clamped); -1 for an empty array.
  int32_t IndexOf(double z) const;
  // The part of the range z0..z1 (excluded) that lies in the array: lo..hi,
  // with before and after segments outside it (before + (hi - lo) + after
  // is the range's length when z0 <= z1).
  struct Span {
    int64_t lo = 0, hi = 0, before = 0, after = 0;
  };
  Span SpanOf(int64_t z0, int64_t z1) const;
  // Segment s for the build, or none outside the array.
  RoadSeg* SegPtr(int64_t s) {
    return (s >= 0 && s < static_cast<int64_t>(roadSegs.size())) ? &roadSegs[static_cast<size_t>(s)]
                                                                 : nullptr;
  }

 private:
  const RoadSeg& SegAt(double z) const;
};

}  // namespace torvane
