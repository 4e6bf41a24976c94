#pragma once
// The object definitions read once from the object data, in document
// order, searched by name with the first match winning. Game keeps the one
// instance in objectDefs.
#include <cstdint>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "items/PhysObj.h"

namespace torvane {

class PhysObjs {
 public:
  std::vector<PhysObj> list;

  // Replaces list with one definition per `physobj` child of the root.
  void InitFromXml(const pugi::xml_document& doc);
  void InitFromXml(const pugi::xml_node& root);
  // The first definition whose name equals the text exactly, or none.
  const PhysObj* FindByName(std::string_view name) const;
  // Index of the first match, 0 when none (not -1).
  int32_t FindIndexByName(std::string_view name) const;
  int32_t GetNum() const { return static_cast<int32_t>(list.size()); }
  // The definition at index, or none outside the list.
  const PhysObj* GetByIndex(int32_t index) const;
};

}  // namespace torvane
