/*
 * Holds the parameter definitions and answers look-ups for defaults. Loading replaces the list and
 * AddParam appends only new names; look-ups scan from the front, so the first definition of a
 * repeated name counts. The installed pointer is shared by the whole program and not owned, so a
 * registry must stay alive until another, or null, is installed.
 */
#include "items/ObjectParameters.h"

#include <algorithm>

#include "frame/Game_Data_Manager.h"
#include "frame/Utils.h"
#include "frame/XmlHelper.h"

namespace torvane {

ObjectParameters* ObjectParameters::installed = nullptr;

namespace {

std::vector<std::string> SplitAtCommas(std::string_view text) {
  // The parts are views into text; the return copies them into strings that can outlive it.
  const std::vector<std::string_view> parts = Utils::SplitAt(text, ',');
  return {parts.begin(), parts.end()};
}

}  // namespace

void ObjParam::AddValuesString(std::optional<std::string_view> text) {
  if (!text || text->empty()) return;
  valueList = SplitAtCommas(*text);
}

// An empty document has a null root without children, so loading before the data is read leaves
// the list empty.
void ObjectParameters::LoadObjectParams() { LoadObjectParams(Game_Data_Manager::xml.document_element()); }

void ObjectParameters::LoadObjectParams(const pugi::xml_node& root) {
  objparamList.clear();
  for (pugi::xml_node n : root.children("objparam")) {
    ObjParam p;
    p.name = XmlHelper::GetAttrString(n.attribute("name"));
    p.type = XmlHelper::GetAttrString(n.attribute("type"));
    p.defaultValue = XmlHelper::GetAttrString(n.attribute("default"));
    p.AddValuesString(XmlHelper::GetAttrString(n.attribute("values")));
    objparamList.push_back(std::move(p));
  }
}

// The result points into objparamList, so a later load or AddParam can leave it dangling; don't
// store it.
const ObjParam* ObjectParameters::GetObjectParamByName(std::string_view name) const {
  for (const ObjParam& p : objparamList) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

std::string ObjectParameters::GetDefaultValue(std::string_view name) const {
  const ObjParam* p = GetObjectParamByName(name);
  return p ? p->defaultValue : std::string();
}

void ObjectParameters::AddParam(const std::string& name, const std::string& type,
                                std::optional<std::string> def, std::optional<std::string> values) {
  if (GetObjectParamByName(name)) return;
  ObjParam p;
  p.name = name;
  p.type = type;
  p.AddValuesString(values);
  if (def) {
    p.defaultValue = *def;
  } else {
    // With values "low,mid,high" the default becomes "low"; the empty test keeps front() for text
    // that has something to split.
    const std::string v = values.value_or(std::string());
    p.defaultValue = v.empty() ? std::string() : SplitAtCommas(v).front();
  }
  objparamList.push_back(std::move(p));
}

std::string ObjectParameters::GetObjParamString(const std::vector<std::string>& names,
                                                const std::vector<std::string>& values) const {
  std::string out;
  const size_t n = std::min(names.size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) out += ',';
    out += names[i];
    out += '=';
    // Names a and b with values "1" and "", b registered with default 7, give "a=1,b=7".
    out += values[i].empty() ? GetDefaultValue(names[i]) : values[i];
  }
  return out;
}

void ObjectParameters::Install(ObjectParameters* registry) { installed = registry; }

ObjectParameters* ObjectParameters::Installed() { return installed; }

}  // namespace torvane
