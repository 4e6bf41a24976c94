#pragma once
// Named tuning variables from the embedded document Vars_class_vars.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

struct Var {
  std::string name;         // look-up key, exact
  std::string type;         // informational only
  std::string valueString;  // the value as written
  void Trace() const {}
};

class Vars {
 public:
  static std::vector<Var> list;  // document order

  static void InitOnce();
  static const Var* GetVar(std::string_view name);  // first match, or null
  // A name the document lacks reads as 0 / "" / 0.
  static double GetVarAsNumber(std::string_view name);
  static std::string GetVarAsString(std::string_view name);
  static int32_t GetVarAsInt(std::string_view name);
  static void TraceAll();
  static void ReloadXML() {}
  // A downloaded variables document (nothing downloads one), read as
  // InitOnce reads the embedded one; one that does not parse is logged and
  // changes nothing (false).
  static bool XMLLoaded(std::string_view text);
};

}  // namespace torvane
