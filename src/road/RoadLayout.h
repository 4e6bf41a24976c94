#pragma once
// A track's road description: its road blocks and its road objects, both
// in document order. Read once from the track's `road` element.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "items/EdObj.h"
#include "road/RoadBlockBase.h"

namespace torvane {

class RoadLayout {
 public:
  using BlockList = std::vector<std::unique_ptr<RoadBlockBase>>;

  RoadLayout() = default;

  BlockList& GetBlocks() { return blocks; }
  const BlockList& GetBlocks() const { return blocks; }
  std::vector<EdObj>& GetObjects() { return objects; }
  const std::vector<EdObj>& GetObjects() const { return objects; }
  void ClearBlocks() { blocks.clear(); }
  void ClearObjects() { objects.clear(); }

  // The largest z1 of all blocks, active or not; 0 without blocks.
  int32_t GetHighestZ() const;
  // Appends a block per `block` child whose btype names a kind (others are
  // skipped), then replaces the objects by one EdObj per `obj` child.
  void FromXML(const pugi::xml_node& road);

  // The block factory: exact names "bend", "absheight", "abshill",
  // "billboard", "surface", "aizone", "edge", "width", "wall", "solidedge"
  // and "base"; anything else ("noiseBG", "weather", ...) gives none.
  static std::unique_ptr<RoadBlockBase> CreateRoadBlockFromTypeName(const std::string& name);

 private:
  BlockList blocks;
  std::vector<EdObj> objects;
};

}  // namespace torvane
