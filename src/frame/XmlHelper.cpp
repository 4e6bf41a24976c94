/*
 * Converts pugixml attributes to text, numbers or booleans, testing the handle first so that only
 * an absent attribute takes the default.
 */
#include "frame/XmlHelper.h"

#include <cctype>

#include "frame/Utils.h"

namespace torvane {

std::string XmlHelper::GetAttrString(pugi::xml_attribute a, const std::string& def) {
  return a ? std::string(a.value()) : def;
}

std::optional<std::string> XmlHelper::GetAttrStringOpt(pugi::xml_attribute a,
                                                       std::optional<std::string> def) {
  if (!a) return def;
  return std::string(a.value());
}

double XmlHelper::GetAttrNumber(pugi::xml_attribute a, double def) {
  return a ? Utils::TextToNumber(std::string_view(a.value())) : def;
}

int32_t XmlHelper::GetAttrInt(pugi::xml_attribute a, int32_t def) {
  // Present but unreadable text such as "abc" gives 0, not def.
  return a ? Utils::TextToInt(a.value()) : def;
}

int32_t XmlHelper::GetAttrInt(double v, int32_t def) { return Utils::NumberToInt(v); }

bool XmlHelper::GetAttrBoolean(pugi::xml_attribute a, bool def) {
  if (!a) return def;
  std::string_view v = a.value();
  // The length test keeps the loop within both texts; "yes" or "true " is false even when def is
  // true.
  if (v.size() != 4) return false;
  const char* t = "true";
  for (size_t i = 0; i < 4; ++i) {
    // tolower is undefined for negative values, hence the unsigned char.
    if (std::tolower(static_cast<unsigned char>(v[i])) != t[i]) return false;
  }
  return true;
}

}  // namespace torvane
