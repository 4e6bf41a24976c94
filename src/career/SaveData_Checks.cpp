// The save slot's value checks: each key read field by field against the
// form its holder writes (objects with their fields, lists of the game's
// lengths, entries of the right kinds and ranges), so a damaged or edited
// slot never reaches a holder half-read, and every value that passes loads.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfos.h"
#include "career/SaveData.h"
#include "career/Stats.h"
#include "pages/Achievements.h"
#include "race/Game.h"

namespace torvane {

namespace {

using plat::StoreValue;

// What a stored value must be. Lists take their length from the holder's
// own list.
struct Shape {
  enum class Kind { Int, Real, Bool, Text, Array, Object };
  Kind kind = Kind::Int;
  int32_t lo = INT32_MIN, hi = INT32_MAX;  // Int: the range
  std::vector<Shape> parts;                // Array: the entry; Object: each field
  std::vector<const char*> names;          // Object: the fields' names
};

Shape Of(Shape::Kind kind) {
  Shape s;
  s.kind = kind;
  return s;
}
Shape Int(int32_t lo = INT32_MIN, int32_t hi = INT32_MAX) {
  Shape s = Of(Shape::Kind::Int);
  s.lo = lo;
  s.hi = hi;
  return s;
}
Shape Real() { return Of(Shape::Kind::Real); }
Shape Bool() { return Of(Shape::Kind::Bool); }
Shape Text() { return Of(Shape::Kind::Text); }
Shape ListOf(Shape entry) {
  Shape s = Of(Shape::Kind::Array);
  s.parts.push_back(std::move(entry));
  return s;
}
Shape Fields(std::initializer_list<std::pair<const char*, Shape>> fields) {
  Shape s = Of(Shape::Kind::Object);
  for (const auto& [name, shape] : fields) {
    s.names.push_back(name);
    s.parts.push_back(shape);
  }
  return s;
}

// INT32_MAX as the upper bound means there is no upper bound, so Range(0, INT32_MAX) reads "0 or
// more" while Range(0, 5) reads "0 to 5".
std::string Range(int32_t lo, int32_t hi) {
  return std::to_string(lo) + (hi == INT32_MAX ? " or more" : " to " + std::to_string(hi));
}

std::string Number(double d) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", d);
  return text;
}

// Reads stored values against their shapes, collecting what it refuses.
class Reader {
 public:
  explicit Reader(std::vector<SaveData::Refusal>& refused) : refused_(refused) {}

  // The stored value as the shape takes it; `now` is the holder's value of
  // the same field, kept where the stored one fails.
  StoreValue Read(const StoreValue* stored, const StoreValue& now, const Shape& shape,
                  const std::string& field) {
    if (!stored) return Refuse(field, "is missing", now);
    const StoreValue& v = *stored;
    switch (shape.kind) {
      case Shape::Kind::Int:
        return ReadInt(v, now, shape, field);
      case Shape::Kind::Real:
        if (v.IsNumber() && std::isfinite(v.AsNumber())) return StoreValue(v.AsNumber());
        return Refuse(field, "is not a number", now);
      case Shape::Kind::Bool:
        return v.IsBool() ? v : Refuse(field, "is not true or false", now);
      case Shape::Kind::Text:
        return v.IsText() ? v : Refuse(field, "is not a text", now);
      case Shape::Kind::Array:
        return ReadList(v, now, shape.parts[0], field);
      case Shape::Kind::Object:
        return ReadFields(v, now, shape, field);
    }
    return now;
  }

 private:
  StoreValue Refuse(const std::string& field, std::string why, const StoreValue& now) {
    refused_.push_back({field, std::move(why)});
    return now;
  }

  StoreValue ReadInt(const StoreValue& v, const StoreValue& now, const Shape& shape,
                     const std::string& field) {
    if (v.IsReal()) {
      // 1000.0 is the whole number 1000.
      const double d = v.AsNumber();
      if (d != std::trunc(d)) return Refuse(field, "holds " + Number(d) + ", not a whole number", now);
      if (d < shape.lo || d > shape.hi)
        return Refuse(field, "holds " + Number(d) + ", not " + Range(shape.lo, shape.hi), now);
      return StoreValue(static_cast<int32_t>(d));
    }
    if (!v.IsInt()) return Refuse(field, "is not a whole number", now);
    if (v.AsInt() < shape.lo || v.AsInt() > shape.hi)
      return Refuse(field, "holds " + std::to_string(v.AsInt()) + ", not " + Range(shape.lo, shape.hi), now);
    return v;
  }

  // The holder's length: missing entries keep the holder's, extra ones are
  // not read; either way the length is refused, so the slot is kept aside.
  StoreValue ReadList(const StoreValue& v, const StoreValue& now, const Shape& entry,
                      const std::string& field) {
    const StoreValue::Array* stored = v.AsArray();
    const StoreValue::Array* mine = now.AsArray();
    if (!stored) return Refuse(field, "is not a list", now);
    if (!mine) return now;
    if (stored->size() != mine->size()) {
      refused_.push_back(
          {field, "has " + std::to_string(stored->size()) + " entries, not " + std::to_string(mine->size())});
    }
    StoreValue::Array out;
    out.reserve(mine->size());
    for (size_t i = 0; i < mine->size(); ++i) {
      if (i >= stored->size()) {
        out.push_back((*mine)[i]);
        continue;
      }
      out.push_back(Read(&(*stored)[i], (*mine)[i], entry, field + "[" + std::to_string(i) + "]"));
    }
    return out;
  }

  StoreValue ReadFields(const StoreValue& v, const StoreValue& now, const Shape& shape,
                        const std::string& field) {
    if (!v.IsObject()) return Refuse(field, "is not an object", now);
    StoreValue out = now;
    for (size_t i = 0; i < shape.names.size(); ++i) {
      const char* name = shape.names[i];
      const StoreValue* mine = now.Get(name);
      if (!mine) continue;
      out.Set(name, Read(v.Get(name), *mine, shape.parts[i], field + "." + name));
    }
    return out;
  }

  std::vector<SaveData::Refusal>& refused_;
};

// These limits are inclusive, as Int expects, hence the - 1 that turns the number of paint colours
// into the highest colour index.
constexpr int32_t kMaxGrade = 2, kMaxSponsor = 6, kMaxColour = GameVars::numPaintColors - 1, kMaxLevel = 10,
                  kMaxMonth = 5;

// The key's shape and its holder's value now; no shape for a key the save
// does not know.
std::optional<std::pair<Shape, StoreValue>> KeyForm(std::string_view key) {
  if (key == "gamevars") {
    return std::pair{Fields({{"currentMonth", Int(0, kMaxMonth)},
                             {"levels0", ListOf(Real())},
                             {"levels1", ListOf(Real())},
                             {"levels2", ListOf(Real())},
                             {"upgradeLevels", ListOf(Int(0, kMaxLevel))},
                             {"SeasonsAvailable", ListOf(Bool())},
                             {"selectedColors", ListOf(Int(0, kMaxColour))},
                             {"playerName", Text()},
                             {"levelSelectFirstTime", Bool()},
                             {"championshipFirstTime", Bool()}}),
                     GameVars::ToSharedObject()};
  }
  if (key == "achievements")
    return std::pair{Fields({{"completes", ListOf(Bool())}}), Achievements::ToSharedObject()};
  if (key == "stats")
    return std::pair{Fields({{"values", ListOf(Int())}, {"hasBeenSets", ListOf(Bool())}}),
                     Stats::ToSharedObject()};
  if (key == "cardata") {
    return std::pair{Fields({{"colors", ListOf(Int(0, kMaxColour))},
                             {"owned", ListOf(Bool())},
                             {"upgradelevels0", ListOf(Int(0, kMaxLevel))},
                             {"upgradelevels1", ListOf(Int(0, kMaxLevel))},
                             {"upgradelevels2", ListOf(Int(0, kMaxLevel))},
                             {"upgradelevels3", ListOf(Int(0, kMaxLevel))},
                             {"upgradelevels4", ListOf(Int(0, kMaxLevel))},
                             {"upgradelevels5", ListOf(Int(0, kMaxLevel))},
                             {"currentSponsor", Int(0, kMaxSponsor)}}),
                     CarData::ToSharedObject()};
  }
  if (key == "LevelItemInfos") {
    return std::pair{Fields({{"days", ListOf(Fields({{"available", Bool()},
                                                     {"played", Bool()},
                                                     {"result", Int(0, kMaxGrade)},
                                                     {"your_best", Int()},
                                                     {"sponsorship_awarded", Int(0, kMaxSponsor)}}))}}),
                     LevelItemInfos::ToSharedObject()};
  }
  if (key == "racerProfiles")
    return std::pair{Fields({{"profiles", ListOf(ListOf(Int(-1)))}}), Game_Torvane::ToSharedObject()};
  if (key == "cash") return std::pair{Int(0), StoreValue(Game::cash)};
  if (key == "score") return std::pair{Int(0), StoreValue(Game::currentScore)};
  return std::nullopt;
}

}  // namespace

SaveData::Reading SaveData::ReadKey(std::string_view key, const StoreValue* stored) {
  Reading r;
  std::optional<std::pair<Shape, StoreValue>> form = KeyForm(key);
  if (!form) {
    r.refused.push_back({std::string(key), "is not a key of the save"});
    return r;
  }
  r.value = Reader(r.refused).Read(stored, form->second, form->first, std::string(key));
  return r;
}

}  // namespace torvane
