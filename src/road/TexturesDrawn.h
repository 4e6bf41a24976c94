#pragma once
// Which road definitions a road draws, by their index in RoadData's lists:
// the edge definitions shown as verges or walls, and the road surfaces.
// An index outside a list marks nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace torvane {

struct TexturesDrawn {
  std::vector<bool> edges;
  std::vector<bool> surfaces;

  void MarkEdge(int32_t index) { Mark(edges, index); }
  void MarkSurface(int32_t index) { Mark(surfaces, index); }

 private:
  static void Mark(std::vector<bool>& list, int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < list.size()) list[static_cast<size_t>(index)] = true;
  }
};

}  // namespace torvane
