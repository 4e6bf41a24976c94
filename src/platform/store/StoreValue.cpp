/*
 * Reads and changes a variant that holds one of seven kinds. Readings test the held kind and
 * convert nothing, except that AsNumber widens an integer. kind() is the variant's index, so Kind
 * and the variant's types must stay in the same order.
 */
#include "platform/store/StoreValue.h"

namespace plat {

bool StoreValue::AsBool(bool def) const {
  const bool* b = std::get_if<bool>(&v_);
  return b ? *b : def;
}

int32_t StoreValue::AsInt(int32_t def) const {
  const int32_t* i = std::get_if<int32_t>(&v_);
  return i ? *i : def;
}

double StoreValue::AsNumber(double def) const {
  if (const int32_t* i = std::get_if<int32_t>(&v_)) return *i;
  if (const double* d = std::get_if<double>(&v_)) return *d;
  return def;
}

std::string StoreValue::AsText(std::string_view def) const {
  const std::string* s = std::get_if<std::string>(&v_);
  return s ? *s : std::string(def);
}

const StoreValue::Array* StoreValue::AsArray() const { return std::get_if<Array>(&v_); }
StoreValue::Array* StoreValue::AsArray() { return std::get_if<Array>(&v_); }
const StoreValue::Object* StoreValue::AsObject() const { return std::get_if<Object>(&v_); }
StoreValue::Object* StoreValue::AsObject() { return std::get_if<Object>(&v_); }

// Searches from the front. The pointer may dangle after a later Set, since appending can
// reallocate the fields.
const StoreValue* StoreValue::Get(std::string_view name) const {
  const Object* o = AsObject();
  if (!o) return nullptr;
  for (const Field& f : *o) {
    if (f.name == name) return &f.value;
  }
  return nullptr;
}

void StoreValue::Set(std::string_view name, StoreValue value) {
  // Whatever a non-object held before is discarded here.
  if (!IsObject()) v_ = Object{};
  Object& o = std::get<Object>(v_);
  for (Field& f : o) {
    if (f.name == name) {
      f.value = std::move(value);
      return;
    }
  }
  o.push_back(Field{std::string(name), std::move(value)});
}

void StoreValue::Push(StoreValue value) {
  if (!IsArray()) v_ = Array{};
  std::get<Array>(v_).push_back(std::move(value));
}

// Kinds must match as well as values: integer 1 differs from real 1.0, and objects with the same
// fields in another order differ.
bool StoreValue::operator==(const StoreValue& o) const { return v_ == o.v_; }

}  // namespace plat
