#pragma once
// Files compiled into the binary, looked up by their path in the source tree
// ("data/Vars_class_vars.xml", "assets/library.xml"). Nothing is read from
// disk at run time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Embedded {
 public:
  // The bytes of an embedded file, or none. The view stays valid for the
  // life of the program (an override until it is cleared).
  static std::optional<std::string_view> Find(std::string_view name);
  static bool Has(std::string_view name) { return Find(name).has_value(); }
  // Every embedded name starting with the prefix, in name order.
  static std::vector<std::string_view> List(std::string_view prefix = {});

  // Tests replace a file's content (or hide it with std::nullopt).
  static void Override(std::string_view name, std::optional<std::string> content);
  static void ClearOverrides();
};

}  // namespace plat
