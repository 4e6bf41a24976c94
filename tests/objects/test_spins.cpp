// Spins, crashes, the hand-over, jumps, the cars' contact reactions and the
// effects they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ContactFixture.h"
#include "career/CarData.h"
#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "road/BillboardDef.h"
#include "road/RoadData.h"
#include "road/RoadDrawSeg.h"
#include "road/RoadObj.h"

using namespace torvane;

namespace {

using Spins = CarContact;

// Ticks until a spin at that speed (degrees a tick) ends by its angle.
int SpinTicks(GameObj& car, double degrees, bool clockwise) {
  // The spin is started first and its speed overwritten after, because InitPlayerSpin sets a speed
  // of its own. The loop stops at 100 ticks, so a spin that does not end shows as a wrong count,
  // not as a hang.
  car.InitPlayerSpin(clockwise, nullptr);
  car.spinVel = degrees;
  int ticks = 0;
  while (car.state == GameObj::carState_Spin && ticks < 100) {
    car.UpdatePlayerSpin();
    ++ticks;
  }
  return ticks;
}

TEST_F(Spins, ASpinEndsPastAFullTurnOrWhenTheCarStops) {
  GameObj& p = Player(0, kZ);
  for (bool clockwise : {true, false}) {
    SCOPED_TRACE(clockwise);
    // The angle must go past 360, not just reach it: 18 ticks of 20 degrees make exactly 360 and
    // the car spins on, the 19th makes 380 and ends it. At 10 degrees the 36th tick is the exact
    // turn and the 37th ends it.
    EXPECT_EQ(SpinTicks(p, 20, clockwise), 19);
    EXPECT_EQ(SpinTicks(p, 10, clockwise), 37);
    EXPECT_FALSE(p.carUseSpinFrames);
  }
  // The player's spin step: slower than 0.3, one tick.
  p.InitPlayerSpin(true, nullptr);
  EXPECT_GE(p.spinVel, 10);
  EXPECT_LT(p.spinVel, 20);
  p.zvel = 0.25;
  const double z = p.zpos;
  p.UpdatePlayer();
  EXPECT_EQ(p.state, GameObj::carState_Driving);
  EXPECT_EQ(p.zvel, 0);
  EXPECT_DOUBLE_EQ(p.zpos, z + 0.25);
}

TEST_F(Spins, TheCarThatSpinsAnotherIsCredited) {
  GameObj& p = Player(0, kZ);
  GameObj& ai = AI(100, kZ + 50);
  const int32_t spins = Stats::GetValueByName("Total Spins");
  const int32_t caused = Stats::GetValueByName("Total Spins Caused");
  GameVars::levelCash = 0;
  GameVars::cars_spunoff = 0;
  p.InitPlayerSpin(false, &ai);
  EXPECT_EQ(Stats::GetValueByName("Total Spins") - spins, 1);
  EXPECT_EQ(GameVars::levelCash, 0);
  ai.InitPlayerSpin(true, &p);
  EXPECT_EQ(Stats::GetValueByName("Total Spins Caused") - caused, 1);
  EXPECT_EQ(GameVars::cars_spunoff, 1);
  EXPECT_EQ(GameVars::levelCash, 5);
  GameObj* popup = nullptr;
  for (GameObj& go : GameObjects::objs) {
    if (go.active && go.dobj == GraphicObjects::GetDisplayObjByName("Popup_Cash2")) popup = &go;
  }
  ASSERT_NE(popup, nullptr);
  EXPECT_DOUBLE_EQ(popup->zpos, ai.zpos + 7);
  // Another AI car spinning it is not the player's doing.
  GameObj& other = AI(-100, kZ + 50);
  other.InitPlayerSpin(true, &ai);
  EXPECT_EQ(GameVars::cars_spunoff, 1);
}

TEST_F(Spins, JumpsRiseAndFallOnlyFromTheRoad) {
  // Height is negative ypos. The figures fit upward steps that shrink by 2 a tick: for the first
  // kind 18, 16, ... 2, 0, then the same steps down, which is 19 ticks and a peak of 2 x (1 + ...
  // + 9) = 90.
  const struct {
    int kind, ticks;
    double peak;
  } cases[] = {{1, 19, 90}, {2, 29, 210}, {3, 39, 380}};
  GameObj& p = Player(0, kZ);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    p.ypos = p.yvel = 0;
    p.Car_StartJump(c.kind);
    double peak = 0;
    int ticks = 0;
    do {
      p.UpdateCarYvel();
      peak = std::min(peak, p.ypos);
      ++ticks;
      // In the air a further jump does nothing.
      if (ticks == 3) {
        const double v = p.yvel;
        p.Car_StartJump(3);
        EXPECT_EQ(p.yvel, v);
      }
    } while (p.ypos < 0 && ticks < 100);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(-peak, c.peak);
  }
}

TEST_F(Spins, ACrashOfTheRespawnKindHandsTheCarBackAtTheCentre) {
  GameObj& p = Player(-300, kZ);
  p.zvel = 2;
  p.turboVel = 1;
  p.dir = 0;
  p.spinVel = 0;
  p.playerCamOffsetY = 300;
  Achievements::testFunctions = {};
  p.InitPlayerExplode(1);
  EXPECT_EQ(p.state, GameObj::carState_Crash);
  EXPECT_EQ(p.turboVel, 0);
  EXPECT_TRUE(Achievements::testFunctions.crashed);
  EXPECT_EQ(Achievements::testFunctions.num_crashes, 1);
  auto puffs = [] {
    int n = 0;
    for (const GameObj& go : GameObjects::objs)
      n += go.active && go.dobj == GraphicObjects::GetDisplayObjByName("explosion");
    return n;
  };
  int made = 0;
  for (int tick = 1; tick <= 30; ++tick) {
    // Counting on both sides of UpdatePlayer takes in only the puffs that this call adds. The sum
    // over 30 ticks is 10, one for every three ticks.
    const int before = puffs();
    p.UpdatePlayer();
    made += puffs() - before;
  }
  EXPECT_EQ(made, 10);
  // The car rolled on to a stop, the camera rose 300 and swung toward the
  // side of the road centre (the car was left of it).
  EXPECT_EQ(p.zvel, 0);
  // Thirty ticks at 10 a tick lift the camera from 300 to 600, which is why the stored camy0 below
  // is 590, one tick behind.
  EXPECT_DOUBLE_EQ(p.playerCamOffsetY, 600);
  EXPECT_DOUBLE_EQ(p.playerCamOffsetX, 300);
  EXPECT_EQ(p.state, GameObj::carState_Spin);
  EXPECT_EQ(p.xpos, 0);
  EXPECT_DOUBLE_EQ(p.camy0, 590);  // stored before that tick's rise
  // The hand-over: with no speed left it drives at once, the camera back.
  p.UpdatePlayer();
  EXPECT_EQ(p.state, GameObj::carState_Driving);
  p.UpdatePlayer();
  EXPECT_EQ(p.playerCamOffsetX, 0);
  EXPECT_FALSE(PauseMenu::IsPaused());
}

TEST_F(Spins, ACrashWithAFullPoolStillSlowsAndStops) {
  GameObj& p = Player(0, kZ);
  p.zvel = 2;
  // AddObj returns null when the pool is full, and the loop takes slots until then. The crash can
  // get no object for its puffs, yet its speed and state must run the same course.
  std::vector<GameObj*> filler;
  while (GameObj* go = GameObjects::AddObj(0, 0, 0)) filler.push_back(go);
  p.InitPlayerExplode(1);
  for (int tick = 0; tick < 30; ++tick) p.UpdatePlayer();
  EXPECT_EQ(p.zvel, 0);
  EXPECT_EQ(p.state, GameObj::carState_Spin);
  for (GameObj* go : filler) go->active = false;
}

TEST_F(Spins, ContactAtNoConditionWrecksTheCarAndPausesTheRace) {
  GameObj& p = Player(0, kZ);
  GameObj& ai = AI(60, kZ);
  // The 0.01 left is less than one damage unit of 0.015, so a plain subtraction would leave
  // -0.005; health has to stop at 0.
  p.health = 0.01;
  CarData::strength = 0.015;
  ai.zvel = p.zvel = 1;
  CarCollision::CarCarCollision();
  EXPECT_EQ(p.health, 0);
  EXPECT_EQ(p.state, GameObj::carState_Wreck);
  // Contact every tick restarts the wreck; once it stops, 30 ticks on the
  // pause opens in its wreck form, and contact in that tick changes nothing.
  int pausedAt = 0;
  // Contact is made after UpdatePlayer, so the last one, at the end of tick 5, restarts the wreck
  // and the 30 ticks count from there: the pause is due on tick 35. Without a pause the loop ends
  // at 60 and pausedAt stays 0.
  for (int tick = 1; tick <= 60 && !pausedAt; ++tick) {
    if (tick <= 5) {
      p.xpos = 0;
      ai.xpos = 60;
      p.zpos = ai.zpos;
    } else {
      ai.zpos = p.zpos + 500;
    }
    p.UpdatePlayer();
    const double timer = p.timer;
    if (PauseMenu::IsPaused()) {
      pausedAt = tick;
      ai.zpos = p.zpos;
      ai.xpos = p.xpos + 60;
      CarCollision::CarCarCollision();
      EXPECT_EQ(p.timer, timer);
    } else {
      CarCollision::CarCarCollision();
    }
  }
  EXPECT_EQ(pausedAt, 5 + 30);
}

TEST_F(Spins, TheContactSlowDownHitCashAndCarsHit) {
  GameObj& p = Player(0, kZ);
  GameObj& ai = AI(60, kZ);
  const int32_t hit0 = Stats::GetValueByName("Total Cars Hit");
  GameVars::levelCash = 0;
  p.hitCashGeneratorTimer = 0;
  p.loseDriftTimer = 0;
  for (int tick = 1; tick <= 22; ++tick) p.OnHitPlayer(ai);
  EXPECT_EQ(GameVars::levelCash, 2);
  EXPECT_EQ(Stats::GetValueByName("Total Cars Hit") - hit0, 1);
  // The slow-down: once per 60 ticks, never below 0.
  p.zvel = 0.05;
  p.PlayerHitCar(ai);
  EXPECT_EQ(p.zvel, 0);
  p.zvel = 5;
  int slowed = 0;
  // The slow-down just made starts the 60-tick wait, so the next ones fall on ticks 60 and 120.
  // The timer must count down before the hit: with the order turned round they would fall on 61
  // and 121, and the loop would see only one.
  for (int tick = 1; tick <= 120; ++tick) {
    p.PlayerUpdateLoseDriftTimer();
    const double v = p.zvel;
    p.PlayerHitCar(ai);
    slowed += p.zvel < v;
  }
  EXPECT_EQ(slowed, 2);
  // An AI car: twice the damage unit from the player, not below 0.
  ai.health = 0.04;
  ai.OnHitAIRacer(p);
  // For a strength of 0.015 the first hit takes 0.03 and leaves 0.01; the second would go to -0.02
  // and is held at 0.
  EXPECT_NEAR(ai.health, 0.04 - 2 * CarData::strength, 1e-12);
  ai.OnHitAIRacer(p);
  EXPECT_EQ(ai.health, 0);
  p.health = 0.5;
  p.tyreHealth = 1;
  EXPECT_DOUBLE_EQ(p.PlayerGetSpeedModifier(), 0.925);
}

TEST_F(Spins, LapsCountInASpinOrACrashOfTheRespawnKindButNotInAWreck) {
  GameObj* line = GameObjects::GetGameObjByName("checkpoint_start");
  ASSERT_NE(line, nullptr);
  const struct {
    int32_t state;
    int laps;
  } cases[] = {{GameObj::carState_Spin, 1}, {GameObj::carState_Crash, 1}, {GameObj::carState_Wreck, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // The car starts 5 short of the line after a full lap. At speed 3 it needs two ticks to cross,
    // and six leave room for a crash, which slows it on the way.
    GameObj& p = Player(0, line->zpos + lap - 5);
    p.SetLapZpos();
    p.currentLap = 1;
    p.state = c.state;
    p.spinVel = 1;
    p.dir = 0;
    p.timer = 30;
    p.timer1 = 100;
    p.zvel = 3;
    for (int tick = 0; tick < 6; ++tick) {
      Game::UpdateGameplay();
      if (PauseMenu::IsPaused()) PauseMenu::Unpause();
    }
    EXPECT_EQ(p.currentLap, 1 + c.laps);
  }
}

TEST_F(Spins, AFinishCrossedMidSpinDrawsTheCarStraightAgain) {
  GameObj* line = GameObjects::GetGameObjByName("checkpoint_start");
  ASSERT_NE(line, nullptr);
  ASSERT_NE(GameVars::currentLevelItemInfoPart, nullptr);
  GameObj& p = Player(0, line->zpos + lap - 5);
  p.SetLapZpos();
  p.currentLap = GameVars::currentLevelItemInfoPart->numLaps;  // on the last lap
  p.InitPlayerSpin(true, nullptr);
  p.spinVel = 1;  // far from a full turn when the line comes
  // Half a turn is the heading that would show frame 12, so a finish that left the spin frames on
  // would be seen in the frame check below.
  p.dir = std::numbers::pi;
  p.zvel = 3;
  for (int tick = 0; tick < 6 && p.state == GameObj::carState_Spin; ++tick) {
    Game::UpdateGameplay();
    if (PauseMenu::IsPaused()) PauseMenu::Unpause();
  }
  ASSERT_EQ(p.state, GameObj::carState_Finished);
  EXPECT_TRUE(GameVars::playerFinishedRace);
  EXPECT_FALSE(p.carUseSpinFrames);
  RoadObj ro;
  RoadDrawSeg ds;
  p.Player_PreRenderCallback(ro, ds);
  EXPECT_GE(p.frame, 23);  // a steering frame, not the spin's half turn (12)
  EXPECT_LE(p.frame, 31);
}

TEST_F(Spins, EffectsLiveTheirTicks) {
  // Debris: 10 to 20 ticks.
  for (int i = 0; i < 20; ++i) {
    GameObj* d = GameObjects::AddObj(0, -50, kZ);
    ASSERT_NE(d, nullptr);
    d->InitDebris(1, 3);
    int ticks = 0;
    while (!d->killed && ticks < 100) {
      d->Update();
      ++ticks;
      EXPECT_LE(d->ypos, 0);
    }
    EXPECT_GE(ticks, 10);
    EXPECT_LE(ticks, 20);
    GameObjects::KillObjects();
  }
  // A pop-up: 51 ticks, moving 2.55, 2.45, ... and back from its 27th.
  GameObj* pop = GameObjects::AddObj(0, 0, kZ);
  ASSERT_NE(pop, nullptr);
  // Step t is 2.55 - 0.1 x (t - 1): the 26th is +0.05 and the 27th -0.05, so no step is exactly 0
  // and the sign test has no tie. The 51st is -2.45.
  pop->InitOnRoadPopup("Popup_Cash1", 2.55);
  int ticks = 0;
  while (!pop->killed && ticks < 100) {
    const double z = pop->zpos;
    pop->Update();
    ++ticks;
    const double step = pop->zpos - z;
    EXPECT_NEAR(step, 2.55 - 0.1 * (ticks - 1), 1e-9);
    EXPECT_EQ(step > 0, ticks < 27) << ticks;
  }
  EXPECT_EQ(ticks, 51);
  EXPECT_EQ(pop->scale, 1);
  GameObjects::KillObjects();
  // The big blast: removed on the tick it reaches the clip's last frame.
  GameObj* blast = GameObjects::AddObj(0, 0, kZ);
  ASSERT_NE(blast, nullptr);
  blast->InitBigCarExplosion();
  ASSERT_NE(blast->dobj, nullptr);
  const int n = blast->dobj->GetNumFrames();
  ASSERT_GT(n, 1);
  ticks = 0;
  while (!blast->killed && ticks < 100) {
    blast->Update();
    ++ticks;
  }
  EXPECT_EQ(ticks, n);
}

TEST_F(Spins, AShippedTreeStopsACarOffTheRoadOnly) {
  const int32_t tree = RoadData::GetBillboardIndexByName("bb_tree_round");
  ASSERT_GE(tree, 0);
  const double z = kZ + 10.5;
  const double w = Game::road->GetRoadWidth(z);
  RoadObj ro;
  ro.zpos = z;
  ro.xpos = w + 200;
  ro.type = tree;
  ro.scale = 1;
  // The tree goes into the list of the road segment that holds its z. The list belongs to
  // Game::road, so the entry is popped again at the end, and nothing else may be added behind it
  // before then.
  auto& objs = Game::road->roadSegs[static_cast<size_t>(Game::road->IndexOf(z))].objs;
  objs.push_back(ro);
  GameObj& car = MakeCar(z - 5);
  // The car is tried on the tree's centre, 50 nearer the road, and at the road's edge, 200 from
  // the tree, where it must pass.
  for (double x : {ro.xpos, ro.xpos - 50, w}) {
    SCOPED_TRACE(x);
    car.xpos = x;
    // Both positions are set again for each x. The car goes from 5 before the tree to 1 past it,
    // so the tree is met between the two positions and at neither of them.
    car.oldzpos = z - 5;
    car.zpos = z + 1;
    const bool struck = CarCollision::CarBillboardCollision(car) != nullptr;
    EXPECT_EQ(struck, x != w);
  }
  objs.pop_back();
}

}  // namespace
