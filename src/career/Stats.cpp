/*
 * Keeps the career's counters and records in one list, built from kStatDefs by ResetStats. Game
 * code changes entries by name through Find, while the text getters go by list index. The save
 * holds values by position without names, so the order of kStatDefs gives stored numbers their
 * meaning: reordering it would load old values into the wrong statistics. ResetStats must run
 * before FromSharedObject, which overwrites existing entries and adds none.
 */
#include "career/Stats.h"

#include "frame/Utils.h"

namespace torvane {

std::vector<Stat> Stats::statList;

// Only a "highest" statistic can accumulate; for a "lowest" one the call does nothing.
void Stat::Add(int32_t amount) {
  if (type != "highest") return;
  value = Utils::AddSaturated(value, amount);
  hasBeenSet = true;
}

// The comparison is strict: on a fresh "highest" statistic at 0, a candidate of 0 leaves
// hasBeenSet false, while 500 is stored and sets it.
void Stat::Test(int32_t candidate) {
  if ((type == "highest" && candidate > value) || (type == "lowest" && candidate < value)) {
    value = candidate;
    hasBeenSet = true;
  }
}

void Stats::ResetStats() {
  statList.clear();
  for (const StatDef& def : kStatDefs) {
    if (def.displayType == "time") {
      AddStat_Time(def.name);
    } else if (def.displayType == "dollar") {
      AddStat_Dollar(def.name);
    } else {
      AddStat(def.name);
    }
  }
}

// The type stays at its default, "highest", so every statistic built from the table can both add
// and keep a maximum.
void Stats::AddStat(std::string_view name) {
  Stat s;
  s.name = name;
  statList.push_back(std::move(s));
}

void Stats::AddStat_Time(std::string_view name) {
  AddStat(name);
  // back() is the entry AddStat has just appended.
  statList.back().displayType = "time";
}

void Stats::AddStat_Dollar(std::string_view name) {
  AddStat(name);
  statList.back().displayType = "dollar";
}

// The match is exact, and the first one wins. The pointer leads into statList, so it must not be
// kept across AddStat or ResetStats, which can move or destroy the entries.
Stat* Stats::Find(std::string_view name) {
  for (Stat& s : statList) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

void Stats::Add(std::string_view name, int32_t amount) {
  if (Stat* s = Find(name)) s->Add(amount);
}

void Stats::Test(std::string_view name, int32_t candidate) {
  if (Stat* s = Find(name)) s->Test(candidate);
}

int32_t Stats::GetValueByName(std::string_view name) {
  const Stat* s = Find(name);
  if (!s) return 0;
  // 30 ticks make a second and the division drops the remainder: 95 ticks read as 3.
  // GetValueString formats the full tick count instead.
  return s->displayType == "time" ? s->value / 30 : s->value;
}

namespace {

// The one bounds check behind the text getters, negative indexes included.
const Stat* At(int32_t index) {
  if (index < 0 || index >= Stats::GetCount()) return nullptr;
  return &Stats::statList[static_cast<size_t>(index)];
}

}  // namespace

std::string Stats::GetNameString(int32_t index) {
  const Stat* s = At(index);
  return s ? s->name : std::string();
}

std::string Stats::GetValueString(int32_t index) {
  const Stat* s = At(index);
  if (!s) return {};
  if (s->displayType == "time") return Utils::CounterToMinutesSecondsMilisecondsString(s->value);
  if (s->displayType == "dollar") {
    std::string text = "$";
    text += std::to_string(s->value);
    return text;
  }
  return std::to_string(s->value);
}

// Goes in the same order as GetAllValuesString, so line n of one text belongs to line n of the
// other.
std::string Stats::GetAllNamesString() {
  std::string out;
  for (int32_t i = 0; i < GetCount(); ++i) out += GetNameString(i) + "\n";
  return out;
}

std::string Stats::GetAllValuesString() {
  std::string out;
  for (int32_t i = 0; i < GetCount(); ++i) out += GetValueString(i) + "\n";
  return out;
}

std::string Stats::GetString(int32_t index) {
  // Without this check a bad index would give a bare ":  " instead of "".
  if (!At(index)) return {};
  return GetNameString(index) + ":  " + GetValueString(index);
}

std::string Stats::GetAllString() {
  std::string out;
  for (int32_t i = 0; i < GetCount(); ++i) out += GetString(i) + "\n";
  return out;
}

plat::StoreValue Stats::ToSharedObject() {
  // Two parallel lists: entry i of each belongs to statList[i].
  plat::StoreValue::Array values, sets;
  for (const Stat& s : statList) {
    values.emplace_back(s.value);
    sets.emplace_back(s.hasBeenSet);
  }
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("values", std::move(values));
  o.Set("hasBeenSets", std::move(sets));
  return o;
}

void Stats::FromSharedObject(const plat::StoreValue* o) {
  const plat::StoreValue* v = o ? o->Get("values") : nullptr;
  const plat::StoreValue* h = o ? o->Get("hasBeenSets") : nullptr;
  const plat::StoreValue::Array* values = v ? v->AsArray() : nullptr;
  const plat::StoreValue::Array* sets = h ? h->AsArray() : nullptr;
  // Both lists must be present, or nothing changes at all.
  if (!values || !sets) return;
  for (size_t i = 0; i < statList.size(); ++i) {
    // Each list has its own length check, so a short one leaves the remaining statistics as they
    // are and surplus entries are ignored.
    if (i < values->size()) statList[i].value = (*values)[i].AsInt(statList[i].value);
    if (i < sets->size()) statList[i].hasBeenSet = (*sets)[i].AsBool(statList[i].hasBeenSet);
  }
}

}  // namespace torvane
