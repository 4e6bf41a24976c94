/*
 * Builds parameter lists from text, reads and writes their entries by name, and turns them back
 * into text. Both text readers go through Utils::GetParams, whose results sit in the shared
 * Utils::paramNames and Utils::paramValues, so each call replaces the previous one's pairs. Typed
 * reads convert the stored text each time through GetValueString, and typed writes format to text
 * and end in SetValueString.
 */
#include "items/ObjParameters.h"

#include <charconv>
#include <cmath>

#include "frame/Utils.h"
#include "items/ObjectParameters.h"

namespace torvane {

void ObjParameters::Add(const std::string& name, std::optional<std::string> value) {
  Add(name, std::move(value), ObjectParameters::Installed());
}

void ObjParameters::Add(const std::string& name, std::optional<std::string> value,
                        const ObjectParameters* registry) {
  // Only an absent value brings in the default; a given "" is kept as "".
  std::string text = value ? std::move(*value) : (registry ? registry->GetDefaultValue(name) : std::string());
  list.push_back(ObjParameter{name, text, text});
}

void ObjParameters::ValuesFromString(std::string_view text) {
  Utils::GetParams(text);
  for (ObjParameter& p : list) {
    for (size_t i = 0; i < Utils::paramNames.size(); ++i) {
      if (Utils::paramNames[i] == p.name) {
        // A pair without a value makes the entry valueless here; no registry default is filled in,
        // unlike in CreateAllFromString.
        p.value = i < Utils::paramValues.size() ? Utils::paramValues[i] : std::nullopt;
        break;
      }
    }
  }
}

void ObjParameters::CreateAllFromString(std::string_view text) {
  CreateAllFromString(text, ObjectParameters::Installed());
}

void ObjParameters::CreateAllFromString(std::string_view text, const ObjectParameters* registry) {
  Utils::GetParams(text);
  // Clearing waits until the text is parsed, since the view may point into a value held by this
  // very list.
  list.clear();
  for (size_t i = 0; i < Utils::paramNames.size(); ++i) {
    Add(Utils::paramNames[i], i < Utils::paramValues.size() ? Utils::paramValues[i] : std::nullopt, registry);
  }
}

void ObjParameters::DefaultNonFiniteNumbers(const ObjectParameters* registry) {
  if (!registry) return;
  for (ObjParameter& p : list) {
    const ObjParam* def = registry->GetObjectParamByName(p.name);
    // Valueless entries are skipped because they already read as 0.
    if (!def || (def->type != "number" && def->type != "int") || !p.value) continue;
    if (!std::isfinite(Utils::TextToNumber(std::string_view(*p.value)))) p.value = p.defaultValue;
  }
}

std::string ObjParameters::ToString() const {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    out += list[i].name;
    // An empty value still writes its "=": a="" and a valueless b give "a=,b".
    if (list[i].value) {
      out += '=';
      out += *list[i].value;
    }
  }
  return out;
}

std::optional<std::string> ObjParameters::GetValueString(std::string_view name) const {
  for (const ObjParameter& p : list) {
    if (p.name == name) return p.value;
  }
  return std::string();
}

double ObjParameters::GetValueNumber(std::string_view name) const {
  // No value reads like the empty text: 0.
  const std::string text = GetValueString(name).value_or(std::string());
  return Utils::TextToNumber(std::string_view(text));
}

int32_t ObjParameters::GetValueInt(std::string_view name) const {
  return Utils::NumberToInt(GetValueNumber(name));
}

bool ObjParameters::GetValueBoolean(std::string_view name) const {
  auto v = GetValueString(name);
  return v && *v == "true";
}

void ObjParameters::SetValueString(std::string_view name, std::optional<std::string> text) {
  for (ObjParameter& p : list) {
    // The loop runs on past a match, so the text is copied for each entry rather than moved.
    if (p.name == name) p.value = text;
  }
}

void ObjParameters::SetValueNumber(std::string_view name, double value) {
  SetValueString(name, NumberToText(value));
}

void ObjParameters::SetValueInt(std::string_view name, int32_t value) {
  SetValueString(name, std::to_string(value));
}

void ObjParameters::SetValueBoolean(std::string_view name, bool value) {
  SetValueString(name, std::string(value ? "true" : "false"));
}

void ObjParameters::SetAllDefaults() {
  for (ObjParameter& p : list) p.value = p.defaultValue;
}

ObjParameter* ObjParameters::GetByIndex(int32_t index) {
  if (index < 0 || index >= GetNum()) return nullptr;
  // The pointer goes stale once the list grows or is cleared.
  return &list[static_cast<size_t>(index)];
}

const ObjParameter* ObjParameters::GetByIndex(int32_t index) const {
  if (index < 0 || index >= GetNum()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

std::string ObjParameters::NumberToText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also -0
  char buf[64];
  // Without a format argument the shorter of fixed and exponent notation is chosen, so 100000
  // becomes "1e+05". The shortest form of a double fits easily in 64 characters, so res.ptr marks
  // the end of the text.
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

}  // namespace torvane
