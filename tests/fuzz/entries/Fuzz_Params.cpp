// Parameter text and the typed readings of attribute text: Utils::GetParams
// and its getters, the ObjParameters text form (read, written, read back)
// and XmlHelper's number, integer and Boolean readings.
#include <cstdlib>
#include <string>

#include <pugixml.hpp>

#include "FuzzEntries.h"
#include "frame/EmbeddedDocument.h"
#include "frame/Utils.h"
#include "frame/XmlHelper.h"
#include "items/ObjParameters.h"
#include "items/ObjectParameters.h"

namespace torvane::fuzz {

namespace {

// The shipped registry, so names it knows take its defaults.
const ObjectParameters& Registry() {
  static const ObjectParameters registry = [] {
    ObjectParameters r;
    pugi::xml_document doc;
    EmbeddedDocument::Parse("Game_Data_object1", doc);
    r.LoadObjectParams(doc.document_element());
    return r;
  }();
  return registry;
}

bool SameLists(const ObjParameters& a, const ObjParameters& b) {
  if (a.list.size() != b.list.size()) return false;
  for (size_t i = 0; i < a.list.size(); ++i)
    if (a.list[i].name != b.list[i].name || a.list[i].value != b.list[i].value) return false;
  return true;
}

}  // namespace

void Params(std::string_view input) {
  ObjParameters params;
  params.CreateAllFromString(input, &Registry());
  for (const ObjParameter& p : params.list) {
    (void)params.GetValueNumber(p.name);
    (void)params.GetValueInt(p.name);
    (void)params.GetValueBoolean(p.name);
  }
  // The text form reads back as the same list.
  const std::string text = params.ToString();
  ObjParameters again;
  again.CreateAllFromString(text, &Registry());
  if (!SameLists(params, again)) std::abort();

  Utils::GetParams(input);
  for (const ObjParameter& p : params.list) {
    (void)Utils::GetParamExists(p.name);
    (void)Utils::GetParamString(p.name);
    (void)Utils::GetParamView(p.name);
    (void)Utils::GetParamNumber(p.name, 1);
    (void)Utils::GetParamInt(p.name, 1);
    (void)Utils::GetParamBool(p.name);
  }
  (void)Utils::MakeParamString();
  Utils::GetParams(std::nullopt);

  pugi::xml_document doc;
  pugi::xml_attribute a = doc.append_child("a").append_attribute("v");
  a.set_value(std::string(input).c_str());
  (void)XmlHelper::GetAttrNumber(a, 1);
  (void)XmlHelper::GetAttrInt(a, 1);
  (void)XmlHelper::GetAttrBoolean(a, true);
  (void)XmlHelper::GetAttrInt(Utils::TextToNumber(input), 1);
}

}  // namespace torvane::fuzz
