#include "career/LevelItemInfos.h"

namespace torvane {

std::vector<std::unique_ptr<LevelItemInfo>> LevelItemInfos::list;

void LevelItemInfos::ResetEverything() { list.clear(); }

LevelItemInfo& LevelItemInfos::AddGroup() {
  list.push_back(std::make_unique<LevelItemInfo>());
  return *list.back();
}

int32_t LevelItemInfos::GetCompletedCount() {
  int32_t n = 0;
  for (const auto& g : list) {
    for (const auto& d : g->parts) n += d->played;
  }
  return n;
}

void LevelItemInfos::UnlockNextEvent(const LevelItemInfo* group, const LevelItemInfoPart* day) {
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    if (list[i].get() != group) continue;
    for (auto& d : list[i + 1]->parts) d->Unlock();
    return;
  }
}

LevelItemInfoPart* LevelItemInfos::GetDayByDate(int32_t month, int32_t day) {
  for (const auto& g : list) {
    for (const auto& d : g->parts) {
      if (d->month == month && d->day == day) return d.get();
    }
  }
  return nullptr;
}

LevelItemInfo* LevelItemInfos::GetEventByDate(int32_t month, int32_t day) {
  LevelItemInfoPart* d = GetDayByDate(month, day);
  return d ? d->parentEvent : nullptr;
}

plat::StoreValue LevelItemInfos::ToSharedObject() {
  plat::StoreValue::Array days;
  for (const auto& g : list) {
    for (const auto& d : g->parts) days.push_back(d->ToSharedObject());
  }
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("days", std::move(days));
  return o;
}

void LevelItemInfos::FromSharedObject(const plat::StoreValue* o) {
  const plat::StoreValue* days = o ? o->Get("days") : nullptr;
  const plat::StoreValue::Array* arr = days ? days->AsArray() : nullptr;
  if (!arr) return;
  size_t k = 0;
  for (const auto& g : list) {
    for (const auto& d : g->parts) {
      if (k >= arr->size()) return;
      d->FromSharedObject((*arr)[k++]);
    }
  }
}

}  // namespace torvane
