#pragma once
// The parameter registry: named parameter definitions read from the
// `objparam` elements of the object data (name, type, default, allowed
// values). Parameter lists take a name's default from it when an entry is
// made without a value. Filled once at start-up; grows only by AddParam.
//
// Game keeps the one instance in objectParameters and installs it with
// Install; parameter lists and line items made without an explicit registry
// consult the installed one. With none installed no name is registered.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace torvane {

// One parameter definition.
class ObjParam {
 public:
  std::string name;
  std::string type;  // "number", "int", "string", "list"
  std::string defaultValue;
  std::vector<std::string> valueList;  // allowed values, for editing tools

  // No text or "" leaves valueList; any other text replaces it with the
  // text split at every ",".
  void AddValuesString(std::optional<std::string_view> text);
};

class ObjectParameters {
 public:
  std::vector<ObjParam> objparamList;  // registration order

  // Replaces the list with one definition per `objparam` child of the root
  // of Game_Data_Manager::xml, in document order (repeats all appended).
  void LoadObjectParams();
  // The same from the root element of any object-data document.
  void LoadObjectParams(const pugi::xml_node& root);

  // The first definition of that name, or none.
  const ObjParam* GetObjectParamByName(std::string_view name) const;
  // The registered default, or "" for an unregistered name.
  std::string GetDefaultValue(std::string_view name) const;
  // Registers a name unless it is registered already (then nothing changes).
  // With no default the first item of values is taken ("" for no values).
  void AddParam(const std::string& name, const std::string& type, std::optional<std::string> def,
                std::optional<std::string> values);
  // "name=value" per name with the registered default for an empty value,
  // joined by ",". Pairs run as far as both lists do.
  std::string GetObjParamString(const std::vector<std::string>& names,
                                const std::vector<std::string>& values) const;

  // --- the registry in use ---
  static void Install(ObjectParameters* registry);  // none uninstalls
  static ObjectParameters* Installed();

 private:
  static ObjectParameters* installed;
};

}  // namespace torvane
