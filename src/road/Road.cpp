/*
 * Turns a track's layout into one flat array of segments and answers distance queries from it. The
 * build sizes the array, runs both block passes over each lap copy and ends with a single post
 * pass. Blocks hand values on through fields of the road, such as the last hill height, so block
 * order and pass order shape the result. SegAt clamps through IndexOf, so its callers need no
 * bounds check.
 */
#include "road/Road.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/base/DebugLog.h"
#include "road/Levels.h"
#include "road/RoadBlockBase.h"
#include "road/RoadData.h"
#include "road/RoadLayout.h"

#include "road/RoadRender_BitmapLineWithWalls.h"

namespace torvane {

namespace {

const RoadSeg& BlankSeg() {
  static const RoadSeg blank;
  return blank;
}

}  // namespace

// Defined here, where the renderer's full type is known: the header only forward-declares
// RoadRender, and unique_ptr needs the complete type to delete it.
Road::Road() = default;
Road::~Road() = default;
Road::Road(Road&&) noexcept = default;
Road& Road::operator=(Road&&) noexcept = default;

void Road::InitOnce() {
  renderer = std::make_unique<RoadRender_BitmapLineWithWalls>();
  renderer->InitOnce();
}

void Road::InitForLevel(int32_t laps) {
  infoZones.clear();
  Level* level = Levels::GetCurrent();
  RoadData::SetTextureLight(level ? level->roadLight : plat::ColorTransform{},
                            level ? level->vergeLight : plat::ColorTransform{});
  if (renderer) renderer->TakeUpTrackPictures(level);
  if (!level || !level->roadLayout) {
    plat::DebugLog::Write("Road: track " + std::to_string(Levels::currentIndex) + " has no road layout");
    RoadLayout empty;
    CreateRoadFromBlocks(empty, laps);
    return;
  }
  CreateRoadFromBlocks(*level->roadLayout, laps);
}

void Road::ExitForLevel() {
  RoadData::GiveBackTextureCopies();
  if (renderer) renderer->GiveBackTrackPictures();
}

void Road::CreateRoadFromBlocks(RoadLayout& layout, int32_t laps) {
  if (laps < 0) laps = 0;
  lapLength = layout.GetHighestZ();
  numLaps = laps;
  totalLength = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(lapLength) * laps, INT32_MAX));
  const int64_t copies = static_cast<int64_t>(laps) + 2;
  int64_t count = static_cast<int64_t>(lapLength) * copies;
  // Lap length, lap count and total length keep the requested values even when the road is
  // refused; only the segment count shows that it is empty.
  if (count > maxSegments) {
    plat::DebugLog::Write("Road: " + std::to_string(lapLength) + " segments a lap over " +
                          std::to_string(laps) + " laps is too long to build; the road is left empty");
    count = 0;
  }

  absHeightHelpers.clear();
  buildHeights.clear();
  lastHillAngle = 0;
  lastHillHeight = 0;
  lastAlternateBillboardSide = false;
  // Segments are put back to their constructor values one lap copy ahead
  // of the blocks, while that copy is still in the cache; the blocks of a
  // copy touch nothing past their forward reach. An array too short, or
  // more than twice as long as this road needs, is given back first: a road
  // keeps little more than its own.
  const size_t capacity = roadSegs.capacity();
  if (capacity < static_cast<size_t>(count) || capacity / 2 > static_cast<size_t>(count)) {
    roadSegs = std::vector<RoadSeg>();
    roadSegs.reserve(static_cast<size_t>(count));
  }
  roadSegs.resize(static_cast<size_t>(count));
  if (count == 0) return;
  int64_t reach = lapLength;
  for (const auto& block : layout.GetBlocks()) {
    if (block->active) reach = std::max(reach, block->ForwardReach());
  }
  int64_t resetEnd = 0;
  auto resetUpTo = [&](int64_t end) {
    end = std::min(end, count);
    if (end <= resetEnd) return;
    std::fill(roadSegs.begin() + resetEnd, roadSegs.begin() + end, RoadSeg());
    resetEnd = end;
  };

  RoadLayout::BlockList& blocks = layout.GetBlocks();
  auto eachCopy = [&](auto&& pass) {
    for (int64_t k = 0; k < copies; ++k) {
      const int32_t offset = static_cast<int32_t>(k * lapLength);
      // With a 5000-segment lap and a reach of 5200, copy 0 resets segments 0 to 5200 and copy 1
      // goes on from 5201, so what copy 0 wrote ahead survives.
      resetUpTo(offset + reach + 1);
      for (auto& block : blocks) {
        if (!block->active) continue;
        // Passes read their range from the block itself: with that lap, 100..300 becomes
        // 10100..10300 in copy 2, and is put back so the next shift starts from lap positions.
        const int32_t keep0 = block->z0;
        const int32_t keep1 = block->z1;
        // Saturate so a far-off block cannot wrap into the array.
        block->z0 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{keep0} + offset, INT32_MIN, INT32_MAX));
        block->z1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{keep1} + offset, INT32_MIN, INT32_MAX));
        pass(*block);
        block->z0 = keep0;
        block->z1 = keep1;
      }
    }
    resetUpTo(count);
  };
  eachCopy([this](RoadBlockBase& b) { b.CreateRoadSegment(*this); });
  // The first walk left resetEnd at count, so the resets in this one do nothing and the first
  // pass's segments are kept.
  eachCopy([this](RoadBlockBase& b) { b.CreateRoadSegment_SecondPass(*this); });
  // The flag is static, so it outlives a build; left set, it would make absheight blocks skip
  // their smoothing and curvature.
  RoadBlockBase::ResetFullColumnPostCreate(*this);
  for (auto& block : blocks) {
    if (block->active) block->FullColumnPostCreate(*this);
  }
  buildHeights = std::vector<double>();
  RoadData::MakeTextureLevels(roadSegs);
}

const RoadSurfaceDef* Road::GetRoadSurfaceDef(double z) const {
  return RoadData::GetRoadSurfaceDefByIndex(GetRoadSurfaceIndex(z));
}

bool Road::IsRoadStraight(double z, int32_t count) const {
  const int64_t n = GetNumSegs();
  if (!(z >= 0)) z = 0;
  if (z >= static_cast<double>(n)) return false;
  const int64_t start = static_cast<int64_t>(z);
  // A negative count gives an empty range, hence true.
  const int64_t end = std::min<int64_t>(start + std::max(count, 0), n);
  for (int64_t s = start; s < end; ++s) {
    if (roadSegs[static_cast<size_t>(s)].changeX != 0) return false;
  }
  return true;
}

int32_t Road::IndexOf(double z) const {
  const int32_t n = GetNumSegs();
  if (n == 0) return -1;
  if (!(z >= 0)) return 0;  // negatives and NaN
  if (z >= static_cast<double>(n)) return n - 1;
  return static_cast<int32_t>(z);
}

Road::Span Road::SpanOf(int64_t z0, int64_t z1) const {
  Span s;
  if (z1 <= z0) return s;
  const int64_t n = GetNumSegs();
  // For 100 segments, -5..120 gives lo 0, hi 100, before 5 and after 20. A range wholly outside
  // ends with lo equal to hi, so loops over it do nothing: 110..120 gives 110, 110 and after 10.
  s.lo = std::min(std::max<int64_t>(z0, 0), z1);
  s.hi = std::max(std::min(z1, n), s.lo);
  s.before = s.lo - z0;
  s.after = z1 - s.hi;
  return s;
}

const RoadSeg& Road::SegAt(double z) const {
  const int32_t i = IndexOf(z);
  return i < 0 ? BlankSeg() : roadSegs[static_cast<size_t>(i)];
}

}  // namespace torvane
