/*
 * Loads name, type and value triples from XML into one static list and reads them back by name as
 * text or numbers. InitOnce fills the list from an embedded document, and XMLLoaded can replace it
 * from a given text; both hand the parsed document to Fill. Look-ups scan the list in order and
 * find nothing before the first fill.
 */
#include "frame/Vars.h"

#include "frame/EmbeddedDocument.h"
#include "frame/Utils.h"
#include "frame/XmlHelper.h"
#include "platform/base/DebugLog.h"

namespace torvane {

std::vector<Var> Vars::list;

namespace {

void Fill(const pugi::xml_document& doc) {
  // The old entries go, so a pointer from GetVar must not be kept across a reload.
  Vars::list = std::vector<Var>();
  for (pugi::xml_node v : doc.child("data").children("variable")) {
    Vars::list.push_back(Var{XmlHelper::GetAttrString(v.attribute("name")),
                             XmlHelper::GetAttrString(v.attribute("type")),
                             XmlHelper::GetAttrString(v.attribute("value"))});
  }
}

}  // namespace

void Vars::InitOnce() {
  pugi::xml_document doc;
  EmbeddedDocument::Parse("Vars_class_vars", doc);
  Fill(doc);
}

bool Vars::XMLLoaded(std::string_view text) {
  pugi::xml_document doc;
  // Fill runs only after parsing has succeeded, which is what protects the current list.
  try {
    EmbeddedDocument::ParseText("variables", text, doc);
  } catch (const DocumentError& e) {
    plat::DebugLog::Write(std::string("downloaded ") + e.what() + "; kept the variables in use");
    return false;
  }
  Fill(doc);
  return true;
}

const Var* Vars::GetVar(std::string_view name) {
  for (const Var& v : list) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

double Vars::GetVarAsNumber(std::string_view name) {
  const Var* v = GetVar(name);
  // Unreadable text gives NaN here, but 0 from GetVarAsInt.
  return v ? Utils::TextToNumber(std::string_view(v->valueString)) : 0;
}

std::string Vars::GetVarAsString(std::string_view name) {
  const Var* v = GetVar(name);
  return v ? v->valueString : std::string();
}

int32_t Vars::GetVarAsInt(std::string_view name) {
  const Var* v = GetVar(name);
  return v ? Utils::TextToInt(v->valueString) : 0;
}

void Vars::TraceAll() {
  for (const Var& v : list) v.Trace();
}

}  // namespace torvane
