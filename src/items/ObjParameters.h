#pragma once
// An ordered list of name=value parameters, owned by every road block and
// every placed item. Values are kept as text and converted at each typed
// read; a value may also be "no value" (a pair without "=" read by
// ValuesFromString). Names may repeat; look-ups find the first entry.
// Text form: "name=value" pairs joined by ",", no escaping.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvane {

class ObjectParameters;

// One entry of a parameter list.
class ObjParameter {
 public:
  std::string name;
  std::optional<std::string> value;  // std::nullopt: no value
  std::string defaultValue;          // the value the entry was made with

  ObjParameter Clone() const { return *this; }
};

class ObjParameters {
 public:
  std::vector<ObjParameter> list;  // insertion order

  // --- building ---
  // Appends an entry. With no value the registry's default for the name is
  // taken ("" when the name is not registered); defaultValue is the same
  // text. The one-argument registry form uses the installed registry
  // (ObjectParameters::Installed), the other the one given.
  void Add(const std::string& name, std::optional<std::string> value = std::nullopt);
  void Add(const std::string& name, std::optional<std::string> value, const ObjectParameters* registry);
  // Sets the value of every listed name that the text names, from the
  // first occurrence in the text; other entries and unknown names are left.
  void ValuesFromString(std::string_view text);
  // Empties the list, then adds one entry per pair in text order; a pair
  // without "=" takes the registry default. "" gives an empty list.
  void CreateAllFromString(std::string_view text);
  void CreateAllFromString(std::string_view text, const ObjectParameters* registry);
  // Every entry that the registry types as a number ("number", "int") and
  // whose value reads as NaN or an infinity takes its defaultValue back.
  void DefaultNonFiniteNumbers(const ObjectParameters* registry);
  void ClearAll() { list.clear(); }

  // --- text form ---
  // "n1=v1,n2=v2"; "" for an empty list. An entry with no value is written
  // as its name alone, so reading the text back keeps it valueless.
  std::string ToString() const;

  // --- typed reads (first entry of the name) ---
  // The value; "" when no entry has the name, std::nullopt for no value.
  std::optional<std::string> GetValueString(std::string_view name) const;
  // Number reading; a missing name or no value gives 0, other text NaN.
  double GetValueNumber(std::string_view name) const;
  // Integer reading (truncated, wrapped to 32 bits); NaN gives 0.
  int32_t GetValueInt(std::string_view name) const;
  // True only for exactly "true".
  bool GetValueBoolean(std::string_view name) const;

  // --- writes (every entry of the name; an unknown name adds nothing) ---
  void SetValueString(std::string_view name, std::optional<std::string> text);
  void SetValueNumber(std::string_view name, double value);  // shortest text that reads back
  void SetValueInt(std::string_view name, int32_t value);
  void SetValueBoolean(std::string_view name, bool value);  // "true" / "false"
  void SetAllDefaults();                                    // every value back to its defaultValue

  // --- copies and raw access ---
  ObjParameters Clone() const { return *this; }
  // The entry at index, or none when the index lies outside the list.
  ObjParameter* GetByIndex(int32_t index);
  const ObjParameter* GetByIndex(int32_t index) const;
  int32_t GetNum() const { return static_cast<int32_t>(list.size()); }
  std::optional<std::string> GetParam(std::string_view name) const { return GetValueString(name); }
  void SetParam(std::string_view name, std::optional<std::string> text) {
    SetValueString(name, std::move(text));
  }

  // The text form SetValueNumber stores: shortest round-trip digits, no
  // fraction for whole numbers ("0.5", "3", "-3", "NaN").
  static std::string NumberToText(double value);
};

}  // namespace torvane
