/*
 * Walks the block in steps of bb_freq and, at each step, picks a billboard from the group, draws
 * its random position and scale, and adds it to the segment it lands on. The road's half-width at
 * that segment pushes side placements outwards. The alternating side is kept on the road, not in
 * the block, so it carries on from one block or lap copy to the next.
 */
#include "road/RoadBlock_Billboard.h"

#include <algorithm>

#include "frame/Utils.h"
#include "road/Road.h"
#include "road/RoadData.h"

namespace torvane {

RoadBlock_Billboard::RoadBlock_Billboard() {
  type = "billboard";
  for (const char* key : {"bb_side", "bb_grouporder", "bb_freq", "bb_zoffset", "bb_scale", "bb_scalerand",
                          "bb_zrand", "bb_x0", "bb_x1", "bb_y0", "bb_y1", "bb_type"}) {
    objParameters.Add(key);
  }
}

void RoadBlock_Billboard::CreateRoadSegment(Road& road) {
  const std::string side = objParameters.GetValueString("bb_side").value_or("");
  const bool sequential = objParameters.GetValueString("bb_grouporder").value_or("") == "sequential";
  const int32_t freq = objParameters.GetValueInt("bb_freq");
  const int32_t zoffset = objParameters.GetValueInt("bb_zoffset");
  const double scale = objParameters.GetValueNumber("bb_scale");
  const double scalerand = objParameters.GetValueNumber("bb_scalerand");
  const int32_t zrand = objParameters.GetValueInt("bb_zrand");
  const double x0 = objParameters.GetValueNumber("bb_x0");
  const double x1 = objParameters.GetValueNumber("bb_x1");
  const double y0 = objParameters.GetValueNumber("bb_y0");
  const double y1 = objParameters.GetValueNumber("bb_y1");
  const std::string groupName = objParameters.GetValueString("bb_type").value_or("");

  const BillboardGroup* group = RoadData::GetBillboardGroupByName(groupName);
  if (!group || group->billboards.empty() || side == "none") return;
  // A step that does not move forwards would never end.
  if (freq <= 0) return;

  enum class Side { Centre, Right, Left, Alternate, Both, Other };
  const Side where = side == "centre"      ? Side::Centre
                     : side == "right"     ? Side::Right
                     : side == "left"      ? Side::Left
                     : side == "alternate" ? Side::Alternate
                     : side == "both"      ? Side::Both
                                           : Side::Other;

  // The group's definitions and their indexes, looked up once per lap copy.
  struct Entry {
    const BillboardDef* def;
    int32_t index;
  };
  std::vector<Entry> entries;
  entries.reserve(group->billboards.size());
  for (const std::string& name : group->billboards) {
    entries.push_back({RoadData::GetBillboardByName(name), RoadData::GetBillboardIndexByName(name)});
  }

  // The offset moves the whole range: z0 = 100, z1 = 130, offset 5 and frequency 10 place at 105,
  // 115 and 125. A start before the array is moved to segment 0, and the steps count from there.
  const int64_t start = std::max<int64_t>(static_cast<int64_t>(z0) + zoffset, 0);
  const int64_t end = static_cast<int64_t>(z1) + zoffset;
  // Placements past the array's end (a positive offset in the last lap
  // copy) have no segment to stand on and are dropped.
  const int64_t stepEnd = std::min<int64_t>(end, road.GetNumSegs());

  // Moves a position forwards by up to zrand but keeps it inside the shifted block: with end =
  // 135, 125 plus a draw of 15 gives 140, which is cut to 134.
  auto jitter = [&](int64_t z) {
    if (zrand == 0) return z;
    const int64_t j = z + Utils::RandBetweenInt(0, zrand);
    return std::clamp<int64_t>(j, start, std::max(start, end - 1));
  };
  auto randomScale = [&] {
    double sc = scale;
    if (scalerand != 0) sc += Utils::RandBetweenFloat(-scalerand, scalerand);
    return sc;
  };

  const size_t groupSize = entries.size();
  // Position in the group for sequential order; it starts again at the first billboard in each
  // call.
  size_t next = 0;
  for (int64_t z = start; z < stepEnd; z += freq) {
    size_t pick = 0;
    if (groupSize > 1) {
      if (sequential) {
        pick = next;
        next = (next + 1) % groupSize;
      } else {
        pick = static_cast<size_t>(Utils::RandBetweenInt(0, static_cast<int32_t>(groupSize) - 1));
      }
    }
    const BillboardDef* def = entries[pick].def;
    // A picked name without a definition ends the whole block; billboards already placed stay.
    if (!def) return;
    const int32_t index = entries[pick].index;

    // Separate locals fix the order of the random draws; as arguments of one call their order
    // would be unspecified.
    const int64_t zs = jitter(z);
    const double sc = randomScale();
    const double x = Utils::RandBetweenFloat(x0, x1);
    const double y = Utils::RandBetweenFloat(y0, y1);

    auto place = [&](int64_t segIndex, double xpos, double ypos, double s, bool onLeft) {
      RoadSeg* seg = road.SegPtr(segIndex);
      if (!seg) return;
      // Only left-side placements are mirrored, and only if the definition allows it.
      seg->AddObj(xpos, ypos, static_cast<double>(z), index, def->dobj, def->frame, s,
                  onLeft && def->useXFlip, false, def);
    };
    auto widthAt = [&](int64_t segIndex) {
      const RoadSeg* seg = road.SegPtr(segIndex);
      return seg ? seg->width : 0.0;
    };

    const double w = widthAt(zs);
    switch (where) {
      case Side::Centre:
        place(zs, x, y, sc, false);
        break;
      case Side::Right:
        place(zs, w + x, y, sc, false);
        break;
      case Side::Left:
        // Mirror image of the right side: w = 1000 and x = 200 give -1200 here and 1200 there.
        place(zs, -w - x, y, sc, true);
        break;
      case Side::Alternate:
        if (!road.lastAlternateBillboardSide) {
          place(zs, -w - x, y, sc, true);
        } else {
          place(zs, w + x, y, sc, false);
        }
        // Flips once per step, even when the segment was missing and nothing was placed.
        road.lastAlternateBillboardSide = !road.lastAlternateBillboardSide;
        break;
      case Side::Both: {
        place(zs, w + x, y, sc, false);
        // The left billboard gets its own draws. Its jitter starts from the already moved zs, so
        // it may lie up to twice zrand past z, and the width is read again at its own segment.
        const int64_t zs2 = jitter(zs);
        const double sc2 = randomScale();
        const double x2 = Utils::RandBetweenFloat(x0, x1);
        const double y2 = Utils::RandBetweenFloat(y0, y1);
        place(zs2, -widthAt(zs2) - x2, y2, sc2, true);
        break;
      }
      case Side::Other:
        break;
    }
  }
}

int64_t RoadBlock_Billboard::ForwardReach() const {
  // Only a positive offset reaches past z1: z1 = 130 with offset 5 gives 135, with offset -5 still
  // 130. The random spread needs no allowance, because jitter stays below the shifted end.
  return static_cast<int64_t>(z1) + std::max(objParameters.GetValueInt("bb_zoffset"), 0);
}

}  // namespace torvane
