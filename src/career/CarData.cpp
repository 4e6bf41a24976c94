#include "career/CarData.h"

#include <string>

#include "career/GameVars.h"

namespace torvane {

std::vector<CarInfo> CarData::list;

void CarData::ResetEverything() {
  list.assign(1, CarInfo{});
  list[0].name = "car";
  list[0].owned = true;
}

void CarData::InitForLevel() {}

CarInfo* CarData::GetPlayerInfo() {
  const int32_t i = GameVars::selectedCar;
  if (i < 0 || i >= static_cast<int32_t>(list.size())) return list.empty() ? nullptr : &list[0];
  return &list[static_cast<size_t>(i)];
}

plat::StoreValue CarData::ToSharedObject() {
  plat::StoreValue::Array colors, owned;
  plat::StoreValue::Array levels[6];
  for (const CarInfo& c : list) {
    colors.emplace_back(c.colorIndex);
    owned.emplace_back(c.owned);
    for (int k = 0; k < 6; ++k) levels[k].emplace_back(c.upgradeLevels[static_cast<size_t>(k)]);
  }
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("colors", std::move(colors));
  o.Set("owned", std::move(owned));
  for (int k = 0; k < 6; ++k) o.Set("upgradelevels" + std::to_string(k), std::move(levels[k]));
  o.Set("currentSponsor", list.empty() ? 0 : list.back().currentSponsor);
  return o;
}

void CarData::FromSharedObject(const plat::StoreValue* o) {
  if (!o || !o->IsObject()) return;
  const plat::StoreValue::Array* colors = o->Get("colors") ? o->Get("colors")->AsArray() : nullptr;
  const plat::StoreValue::Array* owned = o->Get("owned") ? o->Get("owned")->AsArray() : nullptr;
  const plat::StoreValue::Array* levels[6];
  for (int k = 0; k < 6; ++k) {
    const plat::StoreValue* v = o->Get("upgradelevels" + std::to_string(k));
    levels[k] = v ? v->AsArray() : nullptr;
    if (!levels[k]) return;
  }
  if (!colors || !owned) return;  // every array must be there before any car changes
  const int32_t sponsor = o->Get("currentSponsor") ? o->Get("currentSponsor")->AsInt(0) : 0;
  for (size_t i = 0; i < list.size(); ++i) {
    CarInfo& c = list[i];
    if (i < colors->size()) c.colorIndex = (*colors)[i].AsInt(c.colorIndex);
    if (i < owned->size()) c.owned = (*owned)[i].AsBool(c.owned);
    for (int k = 0; k < 6; ++k) {
      if (i < levels[k]->size()) c.upgradeLevels[static_cast<size_t>(k)] = (*levels[k])[i].AsInt(0);
    }
    c.currentSponsor = sponsor;
  }
}

}  // namespace torvane
