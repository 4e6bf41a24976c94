#pragma once
// The polygon materials read once from the `polymat` elements of the object
// data, in document order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "items/PolyMaterial.h"

namespace torvane {

class PolyMaterials {
 public:
  static std::vector<PolyMaterial> list;

  // Replaces the list from the `polymat` children of the document's root.
  static void InitOnce(const pugi::xml_document& doc);
  static void InitOnce(const pugi::xml_node& root);
  // The first material of that name, or none.
  static const PolyMaterial* GetByName(std::string_view name);
  // The name at index; "" for an empty list or an index outside it.
  static std::string GetNameByIndex(int32_t index);
  // Every name in list order joined by ","; "" for an empty list.
  static std::string GetMaterialNameList();
};

}  // namespace torvane
