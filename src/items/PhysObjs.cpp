/*
 * Builds the definition list from the object data and searches it from the front. The pointers it
 * returns point into that list, so reading the data again invalidates them.
 */
#include "items/PhysObjs.h"

namespace torvane {

void PhysObjs::InitFromXml(const pugi::xml_document& doc) { InitFromXml(doc.document_element()); }

void PhysObjs::InitFromXml(const pugi::xml_node& root) {
  list.clear();
  for (pugi::xml_node n : root.children("physobj")) {
    PhysObj def;
    def.FromXml(n);
    list.push_back(std::move(def));
  }
}

const PhysObj* PhysObjs::FindByName(std::string_view name) const {
  for (const PhysObj& def : list) {
    if (def.name == name) return &def;
  }
  return nullptr;
}

int32_t PhysObjs::FindIndexByName(std::string_view name) const {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) return static_cast<int32_t>(i);
  }
  // Also the answer for a real match at the front; FindByName tells them apart.
  return 0;
}

const PhysObj* PhysObjs::GetByIndex(int32_t index) const {
  if (index < 0 || index >= GetNum()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

}  // namespace torvane
