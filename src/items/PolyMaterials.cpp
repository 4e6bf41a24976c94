/*
 * Loads polygon materials from XML into one shared static list, which the lookups by name and by
 * index then read, so loading has to come first.
 */
#include "items/PolyMaterials.h"

#include "frame/XmlHelper.h"

namespace torvane {

std::vector<PolyMaterial> PolyMaterials::list;

void PolyMaterials::InitOnce(const pugi::xml_document& doc) { InitOnce(doc.document_element()); }

void PolyMaterials::InitOnce(const pugi::xml_node& root) {
  list.clear();
  for (pugi::xml_node n : root.children("polymat")) {
    // The data counts frames from 1 while fillFrame counts from 0: a missing frame attribute reads
    // as 1 and is stored as 0.
    PolyMaterial m;
    m.name = XmlHelper::GetAttrString(n.attribute("name"));
    m.materialName = XmlHelper::GetAttrString(n.attribute("material"), "average");
    m.initFunctionName = XmlHelper::GetAttrString(n.attribute("initfunction"));
    m.graphicName = XmlHelper::GetAttrString(n.attribute("clip"));
    m.initType = XmlHelper::GetAttrString(n.attribute("inittype"), "poly");
    // Wraps like the 32-bit reading itself.
    m.fillFrame =
        static_cast<int32_t>(static_cast<uint32_t>(XmlHelper::GetAttrInt(n.attribute("frame"), 1)) - 1u);
    m.fixed = XmlHelper::GetAttrBoolean(n.attribute("fixed"), true);
    list.push_back(std::move(m));
  }
}

const PolyMaterial* PolyMaterials::GetByName(std::string_view name) {
  for (const PolyMaterial& m : list) {
    // The pointer aims into list, so the next InitOnce leaves it dangling.
    if (m.name == name) return &m;
  }
  return nullptr;
}

std::string PolyMaterials::GetNameByIndex(int32_t index) {
  // The negative test comes before the cast to size_t, where -1 would become a huge index.
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return std::string();
  return list[static_cast<size_t>(index)].name;
}

std::string PolyMaterials::GetMaterialNameList() {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    out += list[i].name;
  }
  return out;
}

}  // namespace torvane
