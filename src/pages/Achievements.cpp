#include "pages/Achievements.h"

namespace torvane {

std::vector<Achievement> Achievements::list;
std::deque<int32_t> Achievements::displayQueue;
AchievementTestFunctions Achievements::testFunctions;

void Achievements::InitOnce() {
  // Stand-in: the document is not read.
  list.clear();
  displayQueue.clear();
}

void Achievements::ClearAll() {
  for (Achievement& a : list) a.complete = false;
}

void Achievements::ResetForLevel() {
  displayQueue.clear();
  testFunctions.ResetForLevel();
}

void Achievements::TestAll() {
  // Stand-in: nothing is tested.
}

bool Achievements::UpdateDisplayQueue() {
  if (displayQueue.empty()) return false;
  if (--displayQueue.front() <= 0) displayQueue.pop_front();
  return true;  // one showed this tick
}

plat::StoreValue Achievements::ToSharedObject() {
  plat::StoreValue::Array completes;
  for (const Achievement& a : list) completes.emplace_back(a.complete);
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("completes", std::move(completes));
  return o;
}

void Achievements::FromSharedObject(const plat::StoreValue* o) {
  const plat::StoreValue* c = o ? o->Get("completes") : nullptr;
  const plat::StoreValue::Array* arr = c ? c->AsArray() : nullptr;
  if (!arr) return;
  for (size_t i = 0; i < list.size() && i < arr->size(); ++i)
    list[i].complete = (*arr)[i].AsBool(list[i].complete);
}

}  // namespace torvane
