#pragma once
// A plain value kept by the local store: none, Boolean, 32-bit integer,
// 64-bit real, text, ordered array or object of named fields in order.
// Integers and reals are different kinds and stay so through a save.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace plat {

class StoreValue {
 public:
  using Array = std::vector<StoreValue>;
  struct Field;
  using Object = std::vector<Field>;  // fields in the order they were set

  enum class Kind { None, Bool, Int, Real, Text, Array, Object };

  // Defined below, where Field is complete (the variant needs it).
  StoreValue();
  StoreValue(bool b);
  StoreValue(int32_t i);
  StoreValue(double d);
  StoreValue(std::string s);
  StoreValue(const char* s);
  StoreValue(Array a);
  StoreValue(Object o);
  static StoreValue MakeObject();
  static StoreValue MakeArray();

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsNone() const { return kind() == Kind::None; }
  bool IsBool() const { return kind() == Kind::Bool; }
  bool IsInt() const { return kind() == Kind::Int; }
  bool IsReal() const { return kind() == Kind::Real; }
  bool IsNumber() const { return IsInt() || IsReal(); }
  bool IsText() const { return kind() == Kind::Text; }
  bool IsArray() const { return kind() == Kind::Array; }
  bool IsObject() const { return kind() == Kind::Object; }

  // Readings of the wrong kind give the default.
  bool AsBool(bool def = false) const;
  int32_t AsInt(int32_t def = 0) const;   // an integer only
  double AsNumber(double def = 0) const;  // an integer or a real
  std::string AsText(std::string_view def = {}) const;
  const Array* AsArray() const;  // none unless an array
  Array* AsArray();
  const Object* AsObject() const;  // none unless an object
  Object* AsObject();

  // Object fields by name; none when absent or not an object.
  const StoreValue* Get(std::string_view name) const;
  // Replaces the field's value or appends the field; turns a non-object
  // into an empty object first.
  void Set(std::string_view name, StoreValue value);
  // Appends to an array; turns a non-array into an empty array first.
  void Push(StoreValue value);

  bool operator==(const StoreValue& o) const;
  bool operator!=(const StoreValue& o) const { return !(*this == o); }

 private:
  std::variant<std::monostate, bool, int32_t, double, std::string, Array, Object> v_;
};

struct StoreValue::Field {
  std::string name;
  StoreValue value;
  bool operator==(const Field& o) const { return name == o.name && value == o.value; }
};

inline StoreValue::StoreValue() = default;
inline StoreValue::StoreValue(bool b) : v_(b) {}
inline StoreValue::StoreValue(int32_t i) : v_(i) {}
inline StoreValue::StoreValue(double d) : v_(d) {}
inline StoreValue::StoreValue(std::string s) : v_(std::move(s)) {}
inline StoreValue::StoreValue(const char* s) : v_(std::string(s)) {}
inline StoreValue::StoreValue(Array a) : v_(std::move(a)) {}
inline StoreValue::StoreValue(Object o) : v_(std::move(o)) {}
inline StoreValue StoreValue::MakeObject() { return StoreValue(Object{}); }
inline StoreValue StoreValue::MakeArray() { return StoreValue(Array{}); }

}  // namespace plat
