// Cars against cars: pushes, nudges, handlers, sounds, side forces and
// spins, and the counting of overtakes.
#include <gtest/gtest.h>

#include <cmath>

#include "ContactFixture.h"
#include "career/CarData.h"
#include "career/LevelItemInfoPart.h"
#include "sound/Audio.h"
#include "support/AllocationCounter.h"

using namespace torvane;

namespace {

using Contact = CarContact;

TEST_F(Contact, TheWorkedSideContact) {
  // b 100 to the right of a at the same depth: d = sqrt(100^2 + 6^2),
  // f = 1 - d / 130, pushes dx f across and 0.3 f in depth.
  GameObj& a = AI(0, kZ);
  GameObj& b = AI(100, kZ);
  a.zvel = b.zvel = 10;
  CarCollision::CarCarCollision();
  const double d = std::sqrt(100.0 * 100 + 36);
  const double f = 1 - d / 130;
  EXPECT_NEAR(d, 100.18, 0.01);
  EXPECT_NEAR(f, 0.2294, 0.0001);
  EXPECT_NEAR(a.xpos, -100 * f, 1e-9);
  EXPECT_NEAR(b.xpos, 100 + 100 * f, 1e-9);
  EXPECT_NEAR(a.zpos - kZ, 0.3 * f, 1e-9);
  EXPECT_NEAR(a.zpos - kZ, 0.0688, 0.0001);
  EXPECT_NEAR(kZ - b.zpos, 0.3 * f, 1e-9);
  // b ends behind a: a gains the nudge, b loses it.
  EXPECT_DOUBLE_EQ(a.zvel, 10.2);
  EXPECT_DOUBLE_EQ(b.zvel, 9.8);
  EXPECT_EQ(aiHits, 2);
  ASSERT_EQ(CarCollision::pairList.size(), 1u);
  EXPECT_TRUE(CarCollision::collisionsThisFrame.empty());
  // Two AI cars: no sound, mark, flag or force.
  EXPECT_EQ(CarCollision::sfxtimer, 0);
  EXPECT_FALSE(a.touchedPlayer || b.touchedPlayer);
  EXPECT_FALSE(Achievements::testFunctions.hit_another_car);
  EXPECT_EQ(a.spinForceAngle, 0);
  EXPECT_EQ(b.spinForceAngle, 0);
}

TEST_F(Contact, WithThePlayerTheSideContactGivesForcesAndMarks) {
  GameObj& p = Player(0, kZ);
  GameObj& b = AI(100, kZ);
  p.zvel = b.zvel = 10;
  ASSERT_LT(p.listIndex, b.listIndex);
  CarCollision::CarCarCollision();
  // b behind and to the right of the player: +1 on the player, -1 on b
  // (an AI car's force is multiplied).
  EXPECT_DOUBLE_EQ(p.spinForceAngle, 1);
  EXPECT_DOUBLE_EQ(b.spinForceAngle, -Vars::GetVarAsNumber("spin_aiforcemultiplier"));
  EXPECT_TRUE(b.touchedPlayer);
  EXPECT_TRUE(Achievements::testFunctions.hit_another_car);
  EXPECT_EQ(CarCollision::sfxtimer, 20);
  ASSERT_EQ(CarCollision::collisionsThisFrame.size(), 1u);
  // Nudge +0.2, then the slow-down's 0.1.
  EXPECT_NEAR(p.zvel, 10.1, 1e-9);
  EXPECT_EQ(p.loseDriftTimer, 60);
}

TEST_F(Contact, ContactsWithoutAPushAndContactsThatAreNot) {
  const struct {
    const char* what;
    double bx, bz;  // b against a at (0, kZ)
    bool contact;
    double aDz, bDz;  // depth pushes
  } cases[] = {
      {"in line 0.3 ahead: no push", 0, kZ + 0.3, true, 0, 0},
      {"coincident: parted in depth", 0, kZ, true, 0.3 * (1 - 6.0 / 130), -0.3 * (1 - 6.0 / 130)},
      {"depth gap 10", 0, kZ + 10, false, 0, 0},
      {"depth gap 9.9 but far across", 129, kZ + 9.9, false, 0, 0},
      {"130 across", 130, kZ + 0.3, false, 0, 0},
      {"129 across", 129, kZ + 0.3, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    aiHits = 0;
    GameObj& a = AI(0, kZ);
    GameObj& b = AI(c.bx, c.bz);
    a.zvel = b.zvel = 5;
    CarCollision::CarCarCollision();
    EXPECT_EQ(aiHits, c.contact ? 2 : 0);
    EXPECT_NEAR(a.zpos - kZ, c.aDz, 1e-9);
    EXPECT_NEAR(b.zpos - c.bz, c.bDz, 1e-9);
    if (c.contact && c.bz > kZ) {
      // The car behind slows, the one in front gains.
      EXPECT_DOUBLE_EQ(a.zvel, 4.8);
      EXPECT_DOUBLE_EQ(b.zvel, 5.2);
    }
    a.active = b.active = false;
  }
}

TEST_F(Contact, CarsAFewUnitsApartTouchAtTheSeamAndEitherSideOfHalfTheLap) {
  const double L = lap, half = lap / 2;
  const struct {
    const char* what;
    double az, bz;
  } cases[] = {
      {"either side of the seam", 3 * L - 1, 3 * L + 1},
      {"either side of half the lap", 2 * L + half - 0.5, 2 * L + half + 0.5},
      {"the other way round", 2 * L + half + 0.5, 2 * L + half - 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    aiHits = 0;
    GameObj& a = AI(0, c.az);
    GameObj& b = AI(0, c.bz);
    a.zvel = b.zvel = 5;
    CarCollision::CarCarCollision();
    EXPECT_EQ(aiHits, 2);
    // The one behind slows and the one in front gains.
    EXPECT_DOUBLE_EQ((c.az < c.bz ? a : b).zvel, 4.8);
    EXPECT_DOUBLE_EQ((c.az < c.bz ? b : a).zvel, 5.2);
    a.active = b.active = false;
  }
}

TEST_F(Contact, OneImpactSoundForTwoContactsThenNoneFor19Ticks) {
  GameObj& p = Player(0, kZ);
  GameObj& l = AI(-100, kZ);
  GameObj& r = AI(100, kZ);
  CarCollision::sfxtimer = 0;
  for (int tick = 1; tick <= 21; ++tick) {
    SCOPED_TRACE(tick);
    p.xpos = 0;
    l.xpos = -100;
    r.xpos = 100;
    p.zpos = l.zpos = r.zpos = kZ;
    p.spinForceAngle = 0;
    CarCollision::CarCarCollision();
    ASSERT_EQ(CarCollision::collisionsThisFrame.size(), 2u);
    // Played on ticks 1 and 21 only: the timer restarts at 20 then.
    EXPECT_EQ(CarCollision::sfxtimer, tick == 1 || tick == 21 ? 20 : 21 - tick);
  }
}

TEST_F(Contact, SteadySideContactSpinsOnItsTick) {
  const struct {
    const char* what;
    bool playerSpins;
    const char* kind;
    int tick;
  } cases[] = {
      {"the player", true, LevelItemInfoType::type_RACE, 14},
      {"an AI car", false, LevelItemInfoType::type_RACE, 8},
      {"an AI car on a grudge day", false, LevelItemInfoType::type_GRUDGE, 6},
  };
  LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  ASSERT_NE(day, nullptr);
  const std::string kindBefore = day->eventType;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    day->eventType = c.kind;
    GameObj& p = Player(0, kZ);
    p.spinForceAngle = 0;
    GameObj& b = AI(100, kZ);
    b.spinForceAngle = 0;
    // The player's force passes its limit while the AI car's is held
    // below it, and the other way round.
    GameObj& spinner = c.playerSpins ? p : b;
    GameObj& other = c.playerSpins ? b : p;
    int spunAt = 0;
    for (int tick = 1; tick <= 20 && !spunAt; ++tick) {
      p.xpos = 0;
      b.xpos = 100;
      p.zpos = b.zpos = kZ;
      p.UpdatePlayerCollideForces();
      b.UpdatePlayerCollideForces();
      other.spinForceAngle = 0;
      CarCollision::CarCarCollision();
      if (spinner.state == GameObj::carState_Spin) spunAt = tick;
    }
    EXPECT_EQ(spunAt, c.tick);
    EXPECT_NE(other.state, GameObj::carState_Spin);
    b.active = false;
  }
  day->eventType = kindBefore;
}

TEST_F(Contact, BrokenTuningMakesNoContact) {
  for (const char* bad : {"0", "-5"}) {
    for (const char* var : {"col_maxd", "col_xtoz"}) {
      SCOPED_TRACE(std::string(var) + " = " + bad);
      SetVar(var, bad);
      GameObj& a = AI(0, kZ);
      GameObj& b = AI(50, kZ);
      CarCollision::CarCarCollision();
      EXPECT_EQ(aiHits, 0);
      EXPECT_TRUE(std::isfinite(a.xpos) && std::isfinite(b.zpos));
      EXPECT_EQ(a.xpos, 0);
      a.active = b.active = false;
      SetVar(var, var == std::string("col_maxd") ? "130" : "20");
    }
  }
}

TEST_F(Contact, OvertakesAndLapsCountOnceNeverForCarsThatStartBehind) {
  const int32_t overtaken0 = Stats::GetValueByName("Total Cars Overtaken");
  GameObj& p = Player(0, kZ);
  GameObj& behind = AI(0, kZ - 20);
  GameObj& ahead = AI(0, kZ + 20);
  CarCollision::ResetPlayerOvertakeCollision();
  EXPECT_TRUE(behind.beenOvertaken);
  EXPECT_FALSE(ahead.beenOvertaken);
  CarCollision::PlayerOvertakeCollision();
  EXPECT_EQ(GameVars::cars_overtaken, 0);
  // Passed, dropped behind, passed again: one overtake.
  for (double z : {kZ + 30, kZ + 10, kZ + 40}) {
    p.zpos = z;
    CarCollision::PlayerOvertakeCollision();
  }
  EXPECT_EQ(GameVars::cars_overtaken, 1);
  EXPECT_EQ(Stats::GetValueByName("Total Cars Overtaken") - overtaken0, 1);
  EXPECT_EQ(GameVars::cars_lapped, 0);
  // A lap further on, both are lapped, once each.
  for (int i = 0; i < 3; ++i) {
    p.zpos = kZ + lap + 50;
    CarCollision::PlayerOvertakeCollision();
  }
  EXPECT_EQ(GameVars::cars_lapped, 2);
  EXPECT_EQ(GameVars::cars_overtaken, 1);
}

TEST_F(Contact, AFortyCarSceneAllocatesNothingOnceItsEffectClipsAreMade) {
  // Three abreast, rows 0.9 apart, the player in the middle of the first.
  std::vector<GameObj*> cars{&Player(0, kZ)};
  for (int i = 1; i < 40; ++i) cars.push_back(&AI((i % 3 - 1) * 90.0, kZ + (i / 3) * 0.9));
  auto tick = [&] {
    for (size_t i = 0; i < cars.size(); ++i) {
      cars[i]->xpos = (static_cast<int>(i) % 3 - 1) * 90.0;
      cars[i]->zpos = kZ + static_cast<double>(i / 3) * 0.9;
      cars[i]->zvel = 5;
      cars[i]->state = GameObj::carState_Driving;
      cars[i]->health = 1;
    }
    CarCollision::CarCarCollision();
    CarCollision::PlayerOvertakeCollision();
    GameObjects::Update();
    GameObjects::KillObjects();
  };
  // The first ticks make the effect clips on their first use (debris, the
  // cash pop-ups, chosen at random, so enough ticks for every one); from
  // then on nothing.
  for (int t = 0; t < 300; ++t) tick();
  const size_t before = testsupport::Allocations();
  for (int t = 0; t < 60; ++t) tick();
  // Debris and pop-ups from the player's contacts take pool slots, never
  // the heap.
  EXPECT_EQ(testsupport::Allocations(), before);
  EXPECT_GT(CarCollision::pairList.size(), 40u);
}

TEST_F(Contact, AContactHeavyTickAllocatesNothingFromTheRacesFirstContact) {
  // A race set up with no sound requested yet: its set-up prepares every
  // sound and list a contact tick uses, so the first tick of contact, with
  // the impact, the hits, the first slow-down, a spin and the wreck's crash
  // sound in it, takes nothing from the heap, nor do the ticks after it.
  const bool muted = Audio::muteSFX;
  Audio::soundDefs.clear();
  Audio::muteSFX = false;
  std::vector<CarCollisionPair>().swap(CarCollision::pairList);
  std::vector<CarCollisionPair>().swap(CarCollision::collisionsThisFrame);
  ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(0, kLaps), 23));
  racefixture::LeavePlayerAlone();
  GameVars::doingRollingStart = GameVars::doingRollingStartFinal = false;
  GameVars::normalStartTimer = 1000;
  Game::levelState = Game::levelState_Play;
  std::vector<GameObj*> cars{&Player(0, kZ)};
  for (int i = 1; i < 40; ++i) cars.push_back(&AI(0, 100.0 * i));
  player().health = CarData::strength / 2;
  player().loseDriftTimer = 0;
  CarCollision::sfxtimer = 0;
  cars[1]->spinForceAngle = -9.5;  // the player's push to its right: -1.5
  cars[1]->state = GameObj::carState_Driving;
  // The race's first tick, before any contact, sizes the lists for this
  // field.
  CarCollision::CarCarCollision();
  const size_t before = testsupport::Allocations();
  for (int t = 0; t < 20; ++t) {
    for (size_t i = 0; i < cars.size(); ++i) {
      cars[i]->xpos = (static_cast<int>(i) % 3 - 1) * 90.0;
      cars[i]->zpos = kZ + static_cast<double>(i / 3) * 0.9;
      cars[i]->zvel = 5;
    }
    CarCollision::CarCarCollision();
    CarCollision::PlayerOvertakeCollision();
    GameObjects::Update();
    GameObjects::KillObjects();
    EXPECT_EQ(testsupport::Allocations(), before) << "tick " << t;
  }
  EXPECT_EQ(player().state, GameObj::carState_Wreck);
  EXPECT_EQ(cars[1]->state, GameObj::carState_Spin);
  EXPECT_GT(CarCollision::pairList.size(), 40u);
  Audio::muteSFX = muted;
}

}  // namespace
