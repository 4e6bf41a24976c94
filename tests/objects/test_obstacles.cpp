// Obstacles, pickups and jumps placed by name from test-only definitions:
// who each reacts to, what it changes, and when the bird, the wreck and
// the car group go.
#include <set>
#include <string>
#include <vector>

#include "career/Stats.h"
#include "frame/GraphicObjects.h"
#include "objects/ObjectsFixture.h"

namespace {

// Calls the hit and update handlers of placed obstacles directly instead of running the race tick,
// so a test sees one object's reaction at a time. Put places an object by the name of its
// definition; the tests then move the player's car or hand a car to the handler, and read the
// object, the car and the game's counters. Active and AllStats are snapshots, taken before and
// after a call to show what it added or left alone.
class Obstacles : public RaceWithTestObjects {
 protected:
  GameObj& Put(const char* def, double z, std::string_view params = "") {
    GameObj* go = Game::AddRoadGameObjectAt(def, 0, 0, z, 0, 1, "", params);
    EXPECT_NE(go, nullptr) << def;
    return *go;
  }
  // An object marked killed but still active is left out, so a rise in this count means that
  // something was added.
  static int Active() {
    int n = 0;
    for (const GameObj& go : GameObjects::objs) n += go.active && !go.killed;
    return n;
  }
  // The index in the result is the stat's number, so two snapshots compare entry by entry and a
  // name looked up by number matches its value.
  static std::vector<int32_t> AllStats() {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < Stats::GetCount(); ++i)
      v.push_back(Stats::GetValueByName(Stats::GetNameString(i)));
    return v;
  }
};

}  // namespace

TEST_F(Obstacles, AnAICarOnACoinFruitOrOilChangesNothing) {
  for (const char* def : {"test_coin", "test_fruit", "test_oil", "test_banana"}) {
    GameObj& go = Put(def, 800);
    GameObj& ai = MakeCar(800, 0, false);
    const int coins = GameVars::coinsCollected, fruit = GameVars::fruitCollected;
    const auto stats = AllStats();
    // Ends the test when the handler is missing, because the next step calls it.
    ASSERT_TRUE(go.onHitFunction) << def;
    go.onHitFunction(ai);
    EXPECT_FALSE(go.killed) << def;
    EXPECT_EQ(GameVars::coinsCollected, coins) << def;
    EXPECT_EQ(GameVars::fruitCollected, fruit) << def;
    EXPECT_EQ(ai.oilSlideTimer, 0) << def;
    EXPECT_EQ(AllStats(), stats) << def;
  }
}

TEST_F(Obstacles, ThePlayersCarTakesPickupsAndSlidesOnOil) {
  GameObj& player = *Game::goPlayer;
  GameObj& coin = Put("test_coin", 800);
  // Counters are compared with their value just before the hit, so whatever they already held does
  // not matter.
  const int coins = GameVars::coinsCollected;
  coin.onHitFunction(player);
  EXPECT_EQ(GameVars::coinsCollected, coins + 1);
  EXPECT_TRUE(coin.killed);
  GameObj& fruit = Put("test_fruit", 800);
  const int fruits = GameVars::fruitCollected;
  fruit.onHitFunction(player);
  EXPECT_EQ(GameVars::fruitCollected, fruits + 1);
  EXPECT_TRUE(fruit.killed);
  GameObj& oil = Put("test_oil", 800);
  const int32_t objects = Stats::GetValueByName("Total Objects Hit");
  oil.onHitFunction(player);
  EXPECT_EQ(player.oilSlideTimer, 30);
  EXPECT_FALSE(oil.killed);  // acts on every pass
  EXPECT_EQ(Stats::GetValueByName("Total Objects Hit"), objects + 1);
}

TEST_F(Obstacles, ADeadlyObstacleExplodesAnAICarAndGoesAndCrashesThePlayerCountingOnlyTheHit) {
  for (const char* def : {"test_killer", "test_cow"}) {
    GameObj& go = Put(def, 800);
    GameObj& ai = MakeCar(800, 0, false);
    go.onHitFunction(ai);
    EXPECT_TRUE(go.killed) << def;
    EXPECT_NE(ai.state, 0) << def;  // exploding

    GameObj& again = Put(def, 900);
    GameObj& player = *Game::goPlayer;
    // The hit by the previous definition left this same car in the crash state, so it has to be
    // driving again before the next one.
    player.state = GameObj::carState_Driving;
    std::vector<int32_t> want = AllStats();
    // Adds 1 at the named stat and 0 at the others, so the comparison below also fails if the
    // crash moves some other stat.
    for (int32_t i = 0; i < Stats::GetCount(); ++i) want[i] += Stats::GetNameString(i) == "Total Objects Hit";
    again.onHitFunction(player);
    EXPECT_EQ(AllStats(), want) << def;
    EXPECT_EQ(player.state, GameObj::carState_Crash) << def;
    EXPECT_TRUE(again.killed) << def;
  }
}

TEST_F(Obstacles, JumpsLaunchOnlyACarOnTheRoad) {
  const struct {
    const char* def;
    double yvel;
  } cases[] = {{"test_ramp", -40}, {"test_hump", -20}, {"test_apex", -30}};
  for (const auto& c : cases) {
    GameObj& jump = Put(c.def, 800);
    GameObj& car = MakeCar(800);
    car.ypos = 0;
    car.yvel = 0;
    jump.onHitFunction(car);
    EXPECT_EQ(car.yvel, c.yvel) << c.def;
    // Negative y is up. A second launch would replace the -3 with the case's own value, -40 for
    // the ramp, so an unchanged -3 shows that the jump ignored the car.
    car.ypos = -12;  // in the air
    car.yvel = -3;
    jump.onHitFunction(car);
    EXPECT_EQ(car.yvel, -3) << c.def;
    EXPECT_FALSE(jump.killed) << c.def;
  }
}

TEST_F(Obstacles, TheBeachBallReactsOnce) {
  GameObj& ball = Put("test_beachball", 800);
  GameObj& ai = MakeCar(800, 0, false);
  ball.onHitFunction(ai);
  EXPECT_EQ(ball.state, 1);
  ball.onHitFunction(*Game::goPlayer);
  EXPECT_EQ(ball.state, 1);
  EXPECT_FALSE(ball.killed);
}

TEST_F(Obstacles, TheBirdTakesOffWithinItsTriggerDistanceFliesToMinusXAndGoesOneHundredBehind) {
  GameObj& player = *Game::goPlayer;
  GameObj& bird = Put("test_bird", 2000);
  EXPECT_FALSE(bird.colFlag_canHitPlayer);
  EXPECT_TRUE(bird.collisionData.empty() || !bird.colFlag_canHitPlayer);
  EXPECT_GE(bird.triggerZoffset, 100);
  EXPECT_LE(bird.triggerZoffset, 200);
  // Placing gives a distance somewhere from 100 to 200; fixing it at 150 makes the boundary exact:
  // 151 away the bird still sits, 150 away it takes off.
  bird.triggerZoffset = 150;
  bird.xpos = 300;  // sitting on the right
  player.zpos = 2000 - 151;
  bird.updateFunction();
  EXPECT_EQ(bird.state, 0);
  player.zpos = 2000 - 150;
  bird.updateFunction();
  EXPECT_EQ(bird.state, 1);
  EXPECT_EQ(bird.yvel, -10);
  // In the air it beats its wings: the library's flying bird, every frame shown.
  ASSERT_NE(bird.dobj, nullptr);
  EXPECT_EQ(bird.dobj, GraphicObjects::GetDisplayObjByName("obj_bird_fly"));
  ASSERT_EQ(bird.dobj->GetNumFrames(), 3);
  std::set<int> shown;
  double x = bird.xpos, y = bird.ypos;
  // Ten ticks are enough for all three frames to come round; the cast drops any fraction of the
  // frame number.
  for (int t = 0; t < 10; ++t) {
    bird.updateFunction();
    shown.insert(static_cast<int>(bird.frame));
    ASSERT_NE(bird.dobj->GetBitmapData(static_cast<int32_t>(bird.frame)), nullptr);
    EXPECT_LT(bird.xpos, x);
    EXPECT_LT(bird.ypos, y);
    EXPECT_FALSE(bird.xflip);
    x = bird.xpos;
    y = bird.ypos;
  }
  EXPECT_EQ(shown, (std::set<int>{0, 1, 2}));
  // Exactly 100 past the placed distance of 2000 keeps the bird; half a unit more removes it, so
  // the bound itself is excluded.
  player.zpos = 2100;
  bird.updateFunction();
  EXPECT_FALSE(bird.killed);
  player.zpos = 2100.5;
  bird.updateFunction();
  EXPECT_TRUE(bird.killed);
}

TEST_F(Obstacles, TheWreckSmokesEveryThirdTickWhileNearAndGoesTwoHundredBehind) {
  GameObj& player = *Game::goPlayer;
  GameObj& wreck = Put("test_wreck", 3000);
  EXPECT_TRUE(wreck.colFlag_canHitPlayer);
  EXPECT_FALSE(wreck.useLapForRender);  // drawn at its placed distance only
  player.zpos = 2400;                   // 600 ahead of the player: too far
  int before = Active();
  // Six ticks are two full rounds of the three-tick rhythm, long enough for a puff to show if
  // distance did not matter.
  for (int t = 0; t < 6; ++t) wreck.updateFunction();
  EXPECT_EQ(Active(), before);
  player.zpos = 2600;  // 400 ahead
  std::vector<int> puffTicks;
  for (int t = 1; t <= 9; ++t) {
    // Counted anew before each update, so puffs from earlier ticks are not taken for new ones. The
    // first near tick smokes at once, then ticks 4 and 7 follow.
    before = Active();
    wreck.updateFunction();
    if (Active() > before) puffTicks.push_back(t);
  }
  EXPECT_EQ(puffTicks, (std::vector<int>{1, 4, 7}));
  // 3200 is exactly 200 past the wreck at 3000 and keeps it; 3201 removes it.
  player.zpos = 3200;
  wreck.updateFunction();
  EXPECT_FALSE(wreck.killed);
  player.zpos = 3201;
  wreck.updateFunction();
  EXPECT_TRUE(wreck.killed);
  // A car on the wreck crashes; the wreck stays.
  GameObj& again = Put("test_wreck", 3300);
  player.state = GameObj::carState_Driving;
  again.onHitFunction(player);
  EXPECT_EQ(player.state, GameObj::carState_Crash);
  EXPECT_FALSE(again.killed);
}

TEST_F(Obstacles, ACarGroupKeepsItsAmountAndGoesBeforeItIsDrawn) {
  GameObj& group = Put("test_cargroup", 800, "cargroup_amount=4");
  EXPECT_EQ(group.cargroup_amount, 4);
  EXPECT_EQ(group.xpos, 0);
  // Without the parameter the amount falls back to 1.
  EXPECT_EQ(Put("test_cargroup", 900).cargroup_amount, 1);
  group.updateFunction();
  EXPECT_TRUE(group.killed);
}
