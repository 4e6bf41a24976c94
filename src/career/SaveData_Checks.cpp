// The save slot's key checks: each key's shape (objects with their fields,
// arrays of the right element kinds and at least the game's lengths) and
// ranges, so that a damaged or edited slot never reaches a holder half-read.
#include <cmath>
#include <functional>
#include <string>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfos.h"
#include "career/SaveData.h"
#include "career/Stats.h"
#include "pages/Achievements.h"

namespace torvane {

namespace {

using plat::StoreValue;
using Check = std::function<std::string(const StoreValue&)>;

// INT32_MAX as the upper bound means there is no upper bound, so Range(0, INT32_MAX) reads "0 or
// more" while Range(0, 5) reads "0 to 5".
std::string Range(int32_t lo, int32_t hi) {
  return std::to_string(lo) + (hi == INT32_MAX ? " or more" : " to " + std::to_string(hi));
}

// An integer in lo..hi.
Check Int(int32_t lo = INT32_MIN, int32_t hi = INT32_MAX) {
  // The bounds are captured by copy because the returned check runs after this call has ended.
  return [lo, hi](const StoreValue& v) -> std::string {
    if (!v.IsInt()) return "is not a whole number";
    if (v.AsInt() < lo || v.AsInt() > hi)
      return "holds " + std::to_string(v.AsInt()) + ", not " + Range(lo, hi);
    // An empty text means the value passed, for this and every other check here; any other text is
    // the reason for refusal, worded to follow the name of the field or entry.
    return {};
  };
}

std::string Bool(const StoreValue& v) { return v.IsBool() ? "" : "is not true or false"; }
std::string Text(const StoreValue& v) { return v.IsText() ? "" : "is not a text"; }
std::string FiniteReal(const StoreValue& v) {
  if (!v.IsNumber()) return "is not a number";
  return std::isfinite(v.AsNumber()) ? "" : "is not a finite number";
}

// An array of at least n entries, each passing the check.
Check Array(size_t n, Check each) {
  // The element check is copied into the closure, so arrays can be nested and the result can
  // outlive the argument it was built from.
  return [n, each](const StoreValue& v) -> std::string {
    const StoreValue::Array* a = v.AsArray();
    if (!a) return "is not an array";
    // Only too few entries are refused here. A longer array goes on to the loop, which also tests
    // the surplus: with n = 3 and four entries, a bad fourth one still fails as "entry 3".
    if (a->size() < n)
      return "has " + std::to_string(a->size()) + " entries, fewer than " + std::to_string(n);
    for (size_t i = 0; i < a->size(); ++i)
      if (std::string why = each((*a)[i]); !why.empty()) return "entry " + std::to_string(i) + " " + why;
    return {};
  };
}

struct FieldCheck {
  // A bare pointer that is not copied, so the name must outlive the check; the tables below use
  // string literals.
  const char* name;
  Check check;
};

// An object holding every listed field, each passing its check.
std::string Object(const StoreValue& v, const std::vector<FieldCheck>& fields) {
  if (!v.IsObject()) return "is not an object";
  // Fields are tested in list order and the first failure ends the check. Fields of the object
  // that are not listed are ignored.
  for (const FieldCheck& f : fields) {
    const StoreValue* field = v.Get(f.name);
    if (!field) return std::string("has no field \"") + f.name + "\"";
    // Reasons build up from the inside out: upgradeLevels holding 0, 12, 3 gives: field
    // "upgradeLevels" entry 1 holds 12, not 0 to 10.
    if (std::string why = f.check(*field); !why.empty())
      return std::string("field \"") + f.name + "\" " + why;
  }
  return {};
}

Check ObjectOf(std::vector<FieldCheck> fields) {
  // The closure owns the field list, which lets an object check serve as the element check of an
  // array, as the days of LevelItemInfos need.
  return [fields = std::move(fields)](const StoreValue& v) { return Object(v, fields); };
}

// Adds up the days of every group now in the list, so the list has to be filled before the key is
// checked; an empty list would ask for no entries at all.
size_t DayCount() {
  size_t n = 0;
  for (const auto& g : LevelItemInfos::list) n += g->days.size();
  return n;
}

// These limits are inclusive, as Int expects, hence the - 1 that turns the number of paint colours
// into the highest colour index.
constexpr int32_t kMaxGrade = 2, kMaxSponsor = 6, kMaxColour = GameVars::numPaintColors - 1, kMaxLevel = 10,
                  kMaxMonth = 5;

}  // namespace

std::string SaveData::CheckKey(std::string_view key, const StoreValue* value) {
  // The null test comes before the dereference below, so a key absent from the slot gets a reason
  // of its own.
  if (!value) return "is missing";
  const StoreValue& v = *value;
  if (key == "gamevars") {
    return Object(v, {{"currentMonth", Int(0, kMaxMonth)},
                      {"levels0", Array(3, FiniteReal)},
                      {"levels1", Array(3, FiniteReal)},
                      {"levels2", Array(3, FiniteReal)},
                      {"upgradeLevels", Array(3, Int(0, kMaxLevel))},
                      {"SeasonsAvailable", Array(3, Bool)},
                      {"selectedColors", Array(3, Int(0, kMaxColour))},
                      {"playerName", Text},
                      {"levelSelectFirstTime", Bool},
                      {"championshipFirstTime", Bool}});
  }
  if (key == "achievements") return Object(v, {{"completes", Array(Achievements::list.size(), Bool)}});
  if (key == "stats") {
    // The length comes from the live list, which holds 19 entries after Stats::ResetStats; both
    // arrays must reach it because they are matched by position.
    const size_t n = Stats::statList.size();
    return Object(v, {{"values", Array(n, Int())}, {"hasBeenSets", Array(n, Bool)}});
  }
  if (key == "cardata") {
    const size_t n = CarData::carInfo.size();
    return Object(v, {{"colors", Array(n, Int(0, kMaxColour))},
                      {"owned", Array(n, Bool)},
                      {"upgradelevels0", Array(n, Int(0, kMaxLevel))},
                      {"upgradelevels1", Array(n, Int(0, kMaxLevel))},
                      {"upgradelevels2", Array(n, Int(0, kMaxLevel))},
                      {"upgradelevels3", Array(n, Int(0, kMaxLevel))},
                      {"upgradelevels4", Array(n, Int(0, kMaxLevel))},
                      {"upgradelevels5", Array(n, Int(0, kMaxLevel))},
                      {"currentSponsor", Int(0, kMaxSponsor)}});
  }
  if (key == "LevelItemInfos") {
    // The days of all groups lie in one flat array, so its least length is the sum over the
    // groups, not the number of groups.
    return Object(v, {{"days", Array(DayCount(), ObjectOf({{"available", Bool},
                                                           {"played", Bool},
                                                           {"result", Int(0, kMaxGrade)},
                                                           {"your_best", Int()},
                                                           {"sponsorship_awarded", Int(0, kMaxSponsor)}}))}});
  }
  if (key == "racerProfiles") {
    // An array of arrays: one inner array for each profile, with at least one whole number of -1
    // or more for each round.
    return Object(v,
                  {{"profiles", Array(Game_Torvane::numProfiles, Array(Game_Torvane::numRounds, Int(-1)))}});
  }
  // Int(0) builds the check and the second pair of parentheses runs it at once; -5 gives "holds
  // -5, not 0 or more".
  if (key == "cash" || key == "score") return Int(0)(v);
  // A key without a branch above is refused whatever its value, so a key added to SaveData::keys
  // needs a branch here too.
  return "is not a key of the save";
}

}  // namespace torvane
