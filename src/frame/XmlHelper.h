#pragma once
// Typed reads of XML attributes: an absent attribute gives the default, a
// present one (even when empty) is read. Numbers follow Utils::TextToNumber.
#include <cstdint>
#include <optional>
#include <string>

#include <pugixml.hpp>

namespace torvane {

class XmlHelper {
 public:
  static std::string GetAttrString(pugi::xml_attribute a, const std::string& def = std::string());
  // The same with a default that may be no text at all (std::nullopt).
  static std::optional<std::string> GetAttrStringOpt(pugi::xml_attribute a,
                                                     std::optional<std::string> def = std::nullopt);
  static double GetAttrNumber(pugi::xml_attribute a, double def = 0);
  static double GetAttrNumber(double v, double def = 0) { return v; }
  static int32_t GetAttrInt(pugi::xml_attribute a, int32_t def = 0);
  static int32_t GetAttrInt(double v, int32_t def = 0);
  // True only for "true" in any letter case; "1" is false.
  static bool GetAttrBoolean(pugi::xml_attribute a, bool def = false);

  // An attribute of a named child element; a missing child is an absent
  // attribute.
  static pugi::xml_attribute ChildAttr(pugi::xml_node n, const char* child, const char* attr) {
    return n.child(child).attribute(attr);
  }
};

}  // namespace torvane
