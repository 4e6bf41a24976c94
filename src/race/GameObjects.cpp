/*
 * Hands out, updates, retires and draws objects held in one vector, where the active flag alone
 * decides whether a slot is free. Take scans for a free slot and blanks it, so a pointer it
 * returns stays valid until InitOnce replaces the vector, but may come to show a different object
 * once its slot is reused. A killed object keeps its slot, and can still be found and updated,
 * until KillObjects clears active. Draws sort pointers and leave the pool's order alone.
 */
#include "race/GameObjects.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace torvane {

std::vector<GameObj> GameObjects::objs;
std::vector<int32_t> GameObjects::activeIndices;
std::vector<int32_t> GameObjects::inactiveIndices;
std::vector<GameObj*> GameObjects::zorder;
int32_t GameObjects::numActive = 0;
int32_t GameObjects::numInactive = 0;
int32_t GameObjects::numobjs = 0;
int32_t GameObjects::lastGenIndex = -1;
uint64_t GameObjects::takeCount = 0;
std::vector<GameObjects::DeferredCall> GameObjects::addList;
std::vector<GameObj*> GameObjects::killedScratch;

void GameObjects::InitOnce(int32_t size) {
  if (size < 0) size = 0;
  objs = std::vector<GameObj>(static_cast<size_t>(size));
  numobjs = size;
  for (int32_t i = 0; i < size; ++i) {
    objs[i].listIndex = i;
    objs[i].inactiveListIndex = i;
    objs[i].activeListIndex = -1;
  }
  activeIndices.assign(static_cast<size_t>(size), -1);
  inactiveIndices.resize(static_cast<size_t>(size));
  for (int32_t i = 0; i < size; ++i) inactiveIndices[i] = i;
  zorder.clear();
  zorder.reserve(static_cast<size_t>(size));
  killedScratch.clear();
  killedScratch.reserve(static_cast<size_t>(size));
  addList.clear();
  addList.reserve(64);
  numActive = 0;
  numInactive = size;
  lastGenIndex = -1;
}

// Only active and the index bookkeeping are reset; an object's other fields keep their old values
// until Take blanks the slot.
void GameObjects::ClearAll() {
  for (int32_t i = 0; i < numobjs; ++i) {
    objs[i].active = false;
    objs[i].listIndex = i;
    activeIndices[i] = -1;
    inactiveIndices[i] = i;
  }
  numActive = 0;
  numInactive = numobjs;
}

// The search does not wrap round: called for an object in slot 599 of 600, AddObjAfterThis starts
// at 600 and gets null even if lower slots are free.
GameObj* GameObjects::Take(int32_t from, double x, double y, double z) {
  for (int32_t i = std::max(from, 0); i < numobjs; ++i) {
    GameObj& go = objs[i];
    if (go.active) continue;
    go.active = true;
    go.zpos = z;
    go.xpos = x;
    go.ypos = y;
    go.startx = x;
    go.starty = y;
    go.startz = z;
    go.Init(0);
    lastGenIndex = i;
    ++takeCount;
    return &go;
  }
  lastGenIndex = -1;
  return nullptr;
}

GameObj* GameObjects::AddObj(double x, double y, double z) { return Take(0, x, y, z); }

GameObj* GameObjects::AddObjAfterThis(const GameObj& after, double x, double y, double z) {
  return Take(after.listIndex + 1, x, y, z);
}

GameObj* GameObjects::GetGameObjByName(std::string_view name) {
  for (GameObj& go : objs) {
    if (go.active && go.name == name) return &go;
  }
  return nullptr;
}

std::vector<GameObj*> GameObjects::GetGameObjListByName(std::string_view name) {
  std::vector<GameObj*> out;
  for (GameObj& go : objs) {
    if (go.active && go.name == name) out.push_back(&go);
  }
  return out;
}

GameObj* GameObjects::GetGOByIndex(int32_t slot) {
  return slot >= 0 && slot < numobjs ? &objs[static_cast<size_t>(slot)] : nullptr;
}

int32_t GameObjects::CountByName(std::string_view name) {
  int32_t n = 0;
  for (const GameObj& go : objs) n += go.active && go.name == name;
  return n;
}

int32_t GameObjects::CountActive() {
  int32_t n = 0;
  for (const GameObj& go : objs) n += go.active;
  return n;
}

void GameObjects::ForEachActive(const std::function<void(GameObj&)>& fn) {
  for (GameObj& go : objs) {
    if (go.active) fn(go);
  }
}

void GameObjects::ClearAddList() { addList.clear(); }

void GameObjects::Update() {
  // By index: an update may take objects into later slots, which then run
  // in this same walk.
  for (int32_t i = 0; i < numobjs; ++i) {
    if (objs[i].active) objs[i].Update();
  }
}

void GameObjects::KillObjects() {
  killedScratch.clear();
  for (GameObj& go : objs) {
    // killed is left set here, so the active test is what keeps a retired object from being
    // collected again on the next tick.
    if (go.active && go.killed) {
      go.active = false;
      killedScratch.push_back(&go);
    }
  }
  // Every object killed this tick is inactive before the first remove
  // function runs, so a remove function may be handed any of their slots,
  // its own included: it runs from a copy, as taking the slot blanks it.
  for (GameObj* go : killedScratch) {
    if (const GameObj::Action remove = go->removeFunction) remove();
  }
}

void GameObjects::AddToAddList(std::function<void(GameObj*)> fn, GameObj* arg) {
  addList.push_back(DeferredCall{std::move(fn), arg});
}

void GameObjects::DoAddList() {
  for (size_t i = 0; i < addList.size(); ++i) {
    // A copy, because the call may append to addList, and a reallocation would destroy the
    // function while it runs. The list is not emptied here, so without ClearAddList a second pass
    // would repeat the same calls.
    DeferredCall call = addList[i];
    if (call.fn) call.fn(call.arg);
  }
}

void GameObjects::RenderSorted(plat::Bitmap& bd, const std::function<bool(const GameObj&)>& keep) {
  zorder.clear();
  for (GameObj& go : objs) {
    if (go.active && go.visible && keep(go)) zorder.push_back(&go);
  }
  SortFarthestFirst(zorder);
  for (GameObj* go : zorder) go->Render(bd);
}

// The parameter hides the static pool of the same name, so just the passed pointers are reordered.
void GameObjects::SortFarthestFirst(std::vector<GameObj*>& objs) {
  // An object with no depth (NaN) counts as farthest, which keeps the order
  // strict and weak.
  auto depth = [](const GameObj* go) {
    return std::isnan(go->zpos) ? std::numeric_limits<double>::infinity() : go->zpos;
  };
  // Depths 5, NaN, 9, 5 come out as NaN, 9, 5, 5, with the two fives in the order they were
  // collected.
  std::stable_sort(objs.begin(), objs.end(),
                   [&](const GameObj* a, const GameObj* b) { return depth(a) > depth(b); });
}

void GameObjects::Render(plat::Bitmap& bd) {
  RenderSorted(bd, [](const GameObj&) { return true; });
}

// With depth 100, an object at 100 is left to RenderZposAboveEqual. One with NaN depth fails both
// comparisons, so neither half draws it, though Render does.
void GameObjects::RenderZposBelow(plat::Bitmap& bd, double depth) {
  RenderSorted(bd, [depth](const GameObj& go) { return go.zpos < depth; });
}

void GameObjects::RenderZposAboveEqual(plat::Bitmap& bd, double depth) {
  RenderSorted(bd, [depth](const GameObj& go) { return go.zpos >= depth; });
}

double GameObjects::zcompare(plat::Point a, plat::Point b) {
  if (a.y > b.y) return -1;
  if (a.y < b.y) return 1;
  return 0;
}

}  // namespace torvane
