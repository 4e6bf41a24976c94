// The breakable road object: who breaks it, what the hit costs the car, and
// its flight and end once broken.
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "career/Stats.h"
#include "objects/GameObj.h"
#include "race/Game.h"

namespace {

// Drives the breakable through its hit handler and its Update: a hit that breaks it halves the
// car's speed, hands the object the car's depth and speed and sets state 1, after which updates
// carry it on until it is killed. MakeBreakable places a whole object for each table row. Stat
// reads running totals, so the tests compare differences, not values.
class Breakable : public RaceWithTestObjects {
 protected:
  GameObj& MakeBreakable(const char* def = "test_breakable") {
    GameObj* go = Game::AddRoadGameObjectAt(def, 0, 0, 2000, 0, 1);
    EXPECT_NE(go, nullptr) << def;
    go->hitPlayerStatName = "Total MyRoadBlocks Hit";
    return *go;
  }
  static int32_t Stat(const char* name) { return Stats::GetValueByName(name); }
};

}  // namespace

TEST_F(Breakable, AnAICarBreaksItOnlyWithin500OfThePlayerAndCountsNothing) {
  const struct {
    bool player;
    double ahead;  // of the player's car
    bool breaks;
    int32_t counted;
  } cases[] = {
      {false, 501, false, 0},
      {false, 500, true, 0},
      {false, -300, true, 0},
      {true, 0, true, 1},
  };
  GameObj& player = MakeCar(1000);
  Game::goPlayer = &player;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ahead);
    GameObj& b = MakeBreakable();
    // The player stands at 1000, so the AI cars come in at 1501, 1500 and 700: exactly 500 ahead
    // still breaks it, 501 does not.
    GameObj& car = c.player ? player : MakeCar(player.zpos + c.ahead, 0, false);
    car.zvel = 12;
    const int32_t objects = Stat("Total Objects Hit"), own = Stat("Total MyRoadBlocks Hit");
    ASSERT_TRUE(b.onHitFunction);
    b.onHitFunction(car);
    EXPECT_EQ(b.state, c.breaks ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(b.onHitFunction), !c.breaks);
    EXPECT_DOUBLE_EQ(car.zvel, c.breaks ? 6 : 12);
    if (c.breaks) {
      EXPECT_DOUBLE_EQ(b.zvel, 12);
      EXPECT_DOUBLE_EQ(b.zpos, car.zpos);
    }
    EXPECT_EQ(Stat("Total Objects Hit") - objects, c.counted);
    EXPECT_EQ(Stat("Total MyRoadBlocks Hit") - own, c.counted);
    // Broken, it reacts no more.
    b.HitRoadObject_Breakable(car);
    // The handler is called by name above because breaking empties onHitFunction. A second halving
    // would leave 3 here, not 6.
    EXPECT_DOUBLE_EQ(car.zvel, c.breaks ? 6 : 12);
    player.zvel = 0;
  }
}

TEST_F(Breakable, OnceBrokenItFliesOnAtItsSpeedAndGoesAfterItsLastFrame) {
  const struct {
    const char* def;
    int updatesToGo;
  } cases[] = {{"test_breakable", 2}, {"test_breakable_one_frame", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.def);
    GameObj& b = MakeBreakable(c.def);
    // Whole, it stands.
    b.Update();
    EXPECT_DOUBLE_EQ(b.zpos, 2000);
    EXPECT_FALSE(b.killed);
    GameObj& car = MakeCar(1990);
    car.zvel = 10;
    b.HitRoadObject_Breakable(car);
    for (int i = 1; i <= c.updatesToGo; ++i) {
      EXPECT_FALSE(b.killed);
      b.Update();
      // Flight starts from the car's 1990, not from the object's own 2000. The update that kills
      // it still moves it.
      EXPECT_DOUBLE_EQ(b.zpos, 1990 + 10 * i);
    }
    EXPECT_TRUE(b.killed);
  }
}
