/*
 * Exercises the fixed pool of 600 game objects: taking and freeing slots, the order of updates,
 * removals and deferred adds, lookups by name and the sort for drawing. A pool test takes objects
 * with AddObj, sets their fields and hooks, then runs the steps itself: Update calls the hooks,
 * KillObjects frees what is marked killed, DoAddList runs the queued adds. The pool is static
 * state shared by the tests, so the fixture prepares it before each one. The two GameObj tests
 * near the end work on a lone object with no pool.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/Defs.h"
#include "objects/GameObj.h"
#include "race/GameObjects.h"

using namespace torvane;

namespace {

class Pool : public ::testing::Test {
 protected:
  // The tests count on slot 0 being the first one handed out, so after this call each slot must be
  // free, whatever the test before had taken.
  void SetUp() override { GameObjects::InitOnce(Defs::maxGameObjects); }
  // Log the hooks write to. Comparing it whole checks the order and also that no other hook ran.
  std::vector<std::string> order;
};

}  // namespace

TEST_F(Pool, IsMadeOnceWithEveryObjectFreeInItsOwnSlot) {
  // Stops the test on a wrong size, since the loop below indexes slots 0 to 599.
  ASSERT_EQ(GameObjects::objs.size(), 600u);
  EXPECT_EQ(GameObjects::numobjs, 600);
  EXPECT_EQ(GameObjects::numInactive, 600);
  for (int i = 0; i < 600; ++i) {
    const GameObj& go = GameObjects::objs[static_cast<size_t>(i)];
    EXPECT_FALSE(go.active);
    EXPECT_EQ(go.listIndex, i);
    EXPECT_EQ(go.inactiveListIndex, i);
    // -1 means the object has no place in the active list. A free object instead has a place in
    // the inactive list, which at the start equals its slot number.
    EXPECT_EQ(go.activeListIndex, -1);
    EXPECT_EQ(GameObjects::activeIndices[static_cast<size_t>(i)], -1);
    EXPECT_EQ(GameObjects::inactiveIndices[static_cast<size_t>(i)], i);
  }
}

TEST_F(Pool, ARequestTakesTheLowestFreeSlotPlacedAndBlank) {
  GameObj* a = GameObjects::AddObj(1, 2, 3);
  GameObj* b = GameObjects::AddObj(4, 5, 6);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->listIndex, 0);
  EXPECT_EQ(b->listIndex, 1);
  // Holds the slot given by the latest request, here b's, and turns to -1 when a request fails.
  EXPECT_EQ(GameObjects::lastGenIndex, 1);
  EXPECT_EQ(b->xpos, 4);
  EXPECT_EQ(b->ypos, 5);
  EXPECT_EQ(b->zpos, 6);
  EXPECT_EQ(b->startz, 6);
  // The flag is only a mark. The slot stays taken until KillObjects runs.
  a->killed = true;
  GameObjects::KillObjects();
  // Slots 0 and 2 to 599 are free and slot 1 is b's, so the lowest free one is 0. Slots are reused
  // in place: a pointer kept from before now points to the new occupant.
  GameObj* c = GameObjects::AddObj(0, 0, 9);
  EXPECT_EQ(c, a);  // the freed slot 0 again
  EXPECT_FALSE(c->killed);
}

TEST_F(Pool, The601stRequestGivesNoneAndMarksTheLastRequestFailed) {
  // Takes slots 0 to 598, so the next request gets the last slot, 599.
  for (int i = 0; i < 599; ++i) ASSERT_NE(GameObjects::AddObj(0, 0, i), nullptr);
  GameObj* last = GameObjects::AddObj(0, 0, 0);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(GameObjects::lastGenIndex, 599);
  EXPECT_EQ(GameObjects::AddObj(0, 0, 0), nullptr);
  EXPECT_EQ(GameObjects::lastGenIndex, -1);
  EXPECT_EQ(GameObjects::AddObjAfterThis(*last, 0, 0, 0), nullptr);
  // The two failed requests changed nothing in the count.
  EXPECT_EQ(GameObjects::CountActive(), 600);
}

TEST_F(Pool, ClearAllFreesEverySlotWithoutRemoveFunctionsAndSlot0ComesBackReinitialised) {
  int removed = 0;
  for (int i = 0; i < 3; ++i) {
    GameObj* go = GameObjects::AddObj(0, 0, 0);
    go->name = "x";
    // KillObjects would run this hook when it frees the object, while ClearAll must drop the
    // object without it.
    go->removeFunction = [&] { ++removed; };
  }
  GameObjects::ClearAll();
  EXPECT_EQ(GameObjects::CountActive(), 0);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(GameObjects::objs[0].name, "x");  // data stays until taken again
  GameObj* go = GameObjects::AddObj(0, 0, 0);
  EXPECT_EQ(go->listIndex, 0);
  EXPECT_EQ(go->name, "");
  // A hook left over from the old occupant would run when the new one is removed.
  EXPECT_FALSE(go->removeFunction);
}

// The walk looks at each slot when it gets there, so whether a new object updates in this pass
// depends on its slot lying ahead of or behind the one now updating.
TEST_F(Pool, UpdateRunsInSlotOrderAndReachesObjectsTakenIntoLaterSlotsInTheSameWalk) {
  GameObj* a = GameObjects::AddObj(0, 0, 0);  // slot 0
  GameObj* hole = GameObjects::AddObj(0, 0, 0);
  GameObj* c = GameObjects::AddObj(0, 0, 0);  // slot 2
  hole->killed = true;
  GameObjects::KillObjects();  // slot 1 free
  a->updateFunction = [&] { order.push_back("a"); };
  // Lets c add its two objects only once, so the second Update shows a settled pool.
  bool spawned = false;
  c->updateFunction = [&] {
    order.push_back("c");
    if (spawned) return;
    spawned = true;
    // Slot 1 lies behind the walk, slot 3 ahead of it.
    GameObj* early = GameObjects::AddObj(0, 0, 0);
    // Got slot 1, the lowest free one. The walk has passed it, so this hook first runs in the next
    // Update.
    early->updateFunction = [&] { order.push_back("early"); };
    // Slots 0 to 2 are now taken, so this one gets slot 3 and is reached in the same pass.
    GameObj* late = GameObjects::AddObj(0, 0, 0);
    late->updateFunction = [&] { order.push_back("late"); };
  };
  c->keepAwakeFunction = [&] { order.push_back("c-awake"); };
  GameObjects::Update();
  // First pass: slots 0, 2 and 3, with c's keep-awake hook just before its update hook.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c-awake", "c", "late"}));
  order.clear();
  GameObjects::Update();
  // Second pass: slots 0, 1, 2 and 3, so "early" now comes second.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "early", "c-awake", "c", "late"}));
}

TEST_F(Pool, KillsTakeEffectAfterTheUpdatePassThenRemoveFunctionsThenDeferredAdds) {
  GameObj* a = GameObjects::AddObj(0, 0, 0);
  GameObj* b = GameObjects::AddObj(0, 0, 0);
  GameObj* c = GameObjects::AddObj(0, 0, 0);
  a->updateFunction = [&] {
    order.push_back("a kills b");
    // b comes later in the walk and still updates, because Update does not act on the flag.
    b->killed = true;
  };
  b->updateFunction = [&] {
    order.push_back(std::string("b updates, still active=") + (b->active ? "yes" : "no"));
    // Stores the function to run at removal and marks the object killed.
    b->RemoveObject([&] {
      // c is already inactive here although its slot comes after b's: KillObjects frees all the
      // marked objects before it runs the first remove function.
      order.push_back(std::string("b removed, c active=") + (c->active ? "yes" : "no"));
      // A remove function may be handed a slot freed in this same step.
      GameObj* n = GameObjects::AddObj(0, 0, 0);
      // Slots 1 and 2 are free by now, so the request gets slot 1, b's own.
      order.push_back("new object in slot " + std::to_string(n->listIndex));
    });
  };
  c->updateFunction = [&] {
    order.push_back("c kills itself");
    c->killed = true;
    // May be set after the mark, as it is read only when KillObjects runs.
    c->removeFunction = [&] { order.push_back("c removed"); };
    // Queues the function with c as its argument. c is freed before DoAddList calls it, but its
    // slot is not taken again, so listIndex still reads 2.
    GameObjects::AddToAddList(
        [&](GameObj* arg) { order.push_back("deferred add for slot " + std::to_string(arg->listIndex)); }, c);
  };
  // Drops entries an earlier user of the static list may have left, which would otherwise run in
  // DoAddList below.
  GameObjects::ClearAddList();
  GameObjects::Update();
  order.push_back("-- kill");
  GameObjects::KillObjects();
  order.push_back("-- adds");
  GameObjects::DoAddList();
  EXPECT_EQ(order, (std::vector<std::string>{"a kills b", "b updates, still active=yes", "c kills itself",
                                             "-- kill", "b removed, c active=no", "new object in slot 1",
                                             "c removed", "-- adds", "deferred add for slot 2"}));
  EXPECT_FALSE(c->active);
  EXPECT_TRUE(c->killed);  // stays set until the slot is taken again
  GameObjects::ClearAddList();
  EXPECT_TRUE(GameObjects::addList.empty());
}

TEST_F(Pool, ARemoveFunctionTooLargeToStoreInlineMayTakeItsOwnSlot) {
  GameObj* go = GameObjects::AddObj(0, 0, 0);
  ASSERT_EQ(go->listIndex, 0);
  // 128 bytes of captures: kept on the heap, away from the function slot.
  std::array<int32_t, 32> marks{};
  // The values 1000 to 1031 make captures that were blanked or overwritten show up in the
  // comparison.
  for (size_t i = 0; i < marks.size(); ++i) marks[i] = static_cast<int32_t>(1000 + i);
  std::vector<int32_t> seen;
  GameObj* taken = nullptr;
  go->RemoveObject([marks, &seen, &taken] {
    taken = GameObjects::AddObj(0, 0, 5);  // slot 0 again: Init blanks this function's slot
    // Reads the captures after AddObj has blanked the slot, so the running function must outlive
    // the field it was stored in.
    seen.assign(marks.begin(), marks.end());
  });
  GameObjects::KillObjects();
  EXPECT_EQ(taken, go);
  EXPECT_EQ(seen, std::vector<int32_t>(marks.begin(), marks.end()));
  EXPECT_TRUE(go->active);
  EXPECT_FALSE(go->killed);
  EXPECT_FALSE(go->removeFunction);
  EXPECT_EQ(go->zpos, 5);
  // The new occupant is not removed with the old one.
  GameObjects::KillObjects();
  // The second KillObjects finds no mark: AddObj cleared it and the rest of the first removal did
  // not set it again.
  EXPECT_TRUE(go->active);
  EXPECT_EQ(GameObjects::CountActive(), 1);
}

TEST_F(Pool, LookupsByNameFindActiveObjectsInSlotOrderTheFirstWinning) {
  GameObj* a = GameObjects::AddObj(0, 0, 0);
  GameObj* b = GameObjects::AddObj(0, 0, 0);
  GameObj* c = GameObjects::AddObj(0, 0, 0);
  a->name = "checkpoint";
  b->name = "checkpoint_start";
  c->name = "checkpoint_start";
  // a's name is only the start of the one asked for and does not match. b wins over c by its lower
  // slot.
  EXPECT_EQ(GameObjects::GetGameObjByName("checkpoint_start"), b);
  EXPECT_EQ(GameObjects::GetGameObjByName("checkpoint_star"), nullptr);  // exact names only
  EXPECT_EQ(GameObjects::GetGameObjListByName("checkpoint_start"), (std::vector<GameObj*>{b, c}));
  EXPECT_TRUE(GameObjects::GetGameObjListByName("none").empty());
  EXPECT_EQ(GameObjects::CountByName("checkpoint_start"), 2);
  b->killed = true;
  GameObjects::KillObjects();
  EXPECT_EQ(GameObjects::GetGameObjByName("checkpoint_start"), c);  // inactive objects are not found
  // Valid indexes are 0 to 599. The ones just outside give null.
  EXPECT_EQ(GameObjects::GetGOByIndex(600), nullptr);
  EXPECT_EQ(GameObjects::GetGOByIndex(-1), nullptr);
}

TEST(GameObjInit, BlanksTheObjectButKeepsPoolFieldsPositionAndTheKeptFields) {
  // The fields set below get values unlike the blank ones, so a kept field can be told from a
  // blanked one.
  GameObj go;
  go.listIndex = 7;
  go.active = true;
  go.xpos = 1;
  go.zpos = 3;
  go.lapZpos = 5;
  go.currentLap = 2;
  go.initFunctionVarString = "kept";
  go.hitPlayerSound = "kept too";
  go.turboVel = 0.7;
  go.carCT.rOff = -40;
  go.exhaust_markers.resize(3);
  go.tyreHealth = 0.5;
  go.spinForceAngle = 4;
  go.hasBeenHitByPlayer = true;
  go.name = "old";
  go.id = "id";
  go.state = 9;
  go.zvel = 4;
  go.scale = 3;
  go.health = 0.2;
  go.alpha = 0;
  go.visible = false;
  go.killed = true;
  go.is3DObject = go.isRacer = go.useLapForRender = go.colFlag_isPlayer = go.colFlag_canHitPlayer = true;
  go.updateFunction = [] {};
  go.onHitFunction = [](GameObj&) {};
  go.colorTransform = plat::ColorTransform{};
  go.collisionData.resize(2);
  go.Init(3);
  EXPECT_EQ(go.type, 3);
  EXPECT_EQ(go.listIndex, 7);
  EXPECT_TRUE(go.active);
  EXPECT_EQ(go.xpos, 1);
  EXPECT_EQ(go.zpos, 3);
  EXPECT_EQ(go.lapZpos, 5);
  EXPECT_EQ(go.currentLap, 2);
  EXPECT_EQ(go.initFunctionVarString, "kept");
  EXPECT_EQ(go.hitPlayerSound, "kept too");
  // The kinds' own fields hold the previous occupant's values.
  EXPECT_EQ(go.turboVel, 0.7);
  EXPECT_EQ(go.carCT.rOff, -40);
  EXPECT_EQ(go.exhaust_markers.size(), 3u);
  EXPECT_EQ(go.tyreHealth, 0.5);
  EXPECT_EQ(go.spinForceAngle, 4);
  EXPECT_TRUE(go.hasBeenHitByPlayer);
  EXPECT_EQ(go.name, "");
  EXPECT_EQ(go.id, "");
  EXPECT_EQ(go.state, 0);
  EXPECT_EQ(go.zvel, 0);
  // Blank is not zero for all fields: scale, health, alpha and frameVel start at 1 and visible at
  // true, so that a new object shows at its normal size.
  EXPECT_EQ(go.scale, 1);
  EXPECT_EQ(go.health, 1);
  EXPECT_EQ(go.alpha, 1);
  EXPECT_EQ(go.frameVel, 1);
  EXPECT_TRUE(go.visible);
  EXPECT_FALSE(go.killed);
  EXPECT_FALSE(go.is3DObject || go.isRacer || go.useLapForRender || go.colFlag_isPlayer ||
               go.colFlag_canHitPlayer);
  EXPECT_FALSE(go.updateFunction);
  EXPECT_FALSE(go.onHitFunction);
  EXPECT_FALSE(go.colorTransform);
  EXPECT_TRUE(go.collisionData.empty());
}

TEST(GameObjMethods, AreFoundByExactNameAndAnUnknownNameRunsNothing) {
  GameObj go;
  go.zpos = 320;
  // Returns whether the name was found. The name set on the object shows that the method really
  // ran.
  EXPECT_TRUE(go.CallMethod("InitRoadObject_Checkpoint_Start"));
  EXPECT_EQ(go.name, "checkpoint_start");
  EXPECT_FALSE(go.CallMethod("InitRoadObject_NoSuchKind"));
  EXPECT_FALSE(go.CallMethod(""));
  EXPECT_EQ(GameObj::FindMethod("initroadobject_generic"), nullptr);
}

TEST_F(Pool, TheFlatDrawOrderIsFarthestFirstWithObjectsOfNoDepthFarthestOfAll) {
  // Each ordered comparison with NaN is false, so a bare depth comparison would not give a valid
  // sort order. NaN has to be ranked explicitly.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double depths[] = {5, nan, 9, 3, nan, 5, -INFINITY, INFINITY, 7};
  std::vector<GameObj*> objs;
  for (double z : depths) objs.push_back(GameObjects::AddObj(0, 0, z));
  // Sorts a copy, so that objs keeps the order of the depths and the expected list can be given by
  // index.
  std::vector<GameObj*> sorted = objs;
  GameObjects::SortFarthestFirst(sorted);
  // NaN ties with +infinity and the three keep their order; then descending,
  // equal depths in their order.
  const std::vector<GameObj*> expected = {objs[1], objs[4], objs[7], objs[2], objs[8],
                                          objs[0], objs[5], objs[3], objs[6]};
  EXPECT_EQ(sorted, expected);
}
