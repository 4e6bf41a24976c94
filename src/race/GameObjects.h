#pragma once
// The fixed pool of game objects, made once with maxGameObjects (600) and
// never grown or reordered: an object's slot is its index for the whole run.
// A request takes the first free slot; each tick the race update runs the
// cycle ClearAddList, Update, KillObjects, DoAddList. The cycle allocates
// nothing.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "objects/GameObj.h"

namespace plat {
class Bitmap;
}

namespace torvane {

class GameObjects {
 public:
  struct DeferredCall {
    std::function<void(GameObj*)> fn;
    GameObj* arg = nullptr;
  };

  static std::vector<GameObj> objs;  // the pool; index = slot
  static std::vector<int32_t> activeIndices;
  static std::vector<int32_t> inactiveIndices;
  static std::vector<GameObj*> zorder;  // sort buffer of the flat draws
  static int32_t numActive;             // set by InitOnce and ClearAll only
  static int32_t numInactive;           // likewise
  static int32_t numobjs;               // pool size
  static int32_t lastGenIndex;          // slot of the last request, -1 when it found none
  static uint64_t takeCount;            // objects handed out since start-up
  static std::vector<DeferredCall> addList;

  // Makes the pool of `size` new inactive objects.
  static void InitOnce(int32_t size);
  // Frees every slot without running Init or any removeFunction.
  static void ClearAll();

  // Takes the first free object in slot order, places it at (x, y, z),
  // blanks it with Init(0) and returns it; none when every slot is in use.
  static GameObj* AddObj(double x, double y, double z);
  // As AddObj, searching from the slot after `after`.
  static GameObj* AddObjAfterThis(const GameObj& after, double x, double y, double z);

  // The first active object of that exact name in slot order, or none.
  static GameObj* GetGameObjByName(std::string_view name);
  // Every active object of that name, in slot order.
  static std::vector<GameObj*> GetGameObjListByName(std::string_view name);
  static GameObj* GetGOByIndex(int32_t slot);  // none outside the pool
  static int32_t CountByName(std::string_view name);
  static int32_t CountActive();
  static void ForEachActive(const std::function<void(GameObj&)>& fn);

  // --- the tick's cycle ---
  static void ClearAddList();
  // Updates every object that is active when the walk reaches its slot.
  static void Update();
  // Makes every active killed object inactive, then runs their
  // removeFunctions in slot order.
  static void KillObjects();
  static void AddToAddList(std::function<void(GameObj*)> fn, GameObj* arg);
  // Runs the deferred calls in list order, those added meanwhile included.
  static void DoAddList();

  // --- flat draws (the race does not use them) ---
  // Active visible objects far to near (zpos, largest first).
  static void Render(plat::Bitmap& bd);
  static void RenderZposBelow(plat::Bitmap& bd, double depth);
  static void RenderZposAboveEqual(plat::Bitmap& bd, double depth);
  // The flat draws' order: largest zpos first, equal depths in their order;
  // NaN counts as farthest.
  static void SortFarthestFirst(std::vector<GameObj*>& objs);
  // -1 when a.y is greater, 1 when smaller, else 0.
  static double zcompare(plat::Point a, plat::Point b);

 private:
  static GameObj* Take(int32_t from, double x, double y, double z);
  static void RenderSorted(plat::Bitmap& bd, const std::function<bool(const GameObj&)>& keep);
  static std::vector<GameObj*> killedScratch;  // KillObjects' notes, made once
};

}  // namespace torvane
