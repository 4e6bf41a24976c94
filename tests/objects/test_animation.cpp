// Sprite animation, the generic behaviours and the record's helpers.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "career/GameVars.h"
#include "frame/DisplayObj.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "race/Camera.h"
#include "race/Game.h"
#include "race/GameObjects.h"

using namespace torvane;

namespace {

// A sprite of n empty frames with the given labels.
std::unique_ptr<DisplayObj> Sprite(int n, std::initializer_list<DisplayObjLabel> labels = {}) {
  // The frames hold no picture: the animation code under test needs only their number and the
  // labels. The caller owns the sprite and must keep it alive while a record's dobj points to it.
  auto d = std::make_unique<DisplayObj>(nullptr, 1, 0);
  d->frames.resize(static_cast<size_t>(n));
  d->labels = labels;
  return d;
}

TEST(Animation, PlayAnimationHoldsAtEitherEnd) {
  auto ten = Sprite(10);
  GameObj go;
  go.dobj = ten.get();
  go.frame = 0;
  go.frameVel = 1;
  // Landing on the last frame does not yet report the end. The ninth call reaches 9 and returns
  // false; the tenth would pass it, is held and returns true.
  for (int i = 1; i <= 9; ++i) {
    EXPECT_FALSE(go.PlayAnimation()) << i;
    EXPECT_EQ(go.frame, i);
  }
  EXPECT_TRUE(go.PlayAnimation());
  EXPECT_EQ(go.frame, 9);
  EXPECT_TRUE(go.PlayAnimation());  // stays held
  EXPECT_EQ(go.frame, 9);

  go.frame = 1;
  // Backwards the first frame is the end: 1 - 0.6 = 0.4 goes on, 0.4 - 0.6 = -0.2 is held at 0.
  go.frameVel = -0.6;
  EXPECT_FALSE(go.PlayAnimation());
  EXPECT_TRUE(go.PlayAnimation());
  EXPECT_EQ(go.frame, 0);

  go.dobj = nullptr;  // no sprite: one frame, never read outside it
  go.frameVel = 1;
  EXPECT_TRUE(go.PlayAnimation());
  EXPECT_EQ(go.frame, 0);
}

TEST(Animation, CycleAnimationWrapsOncePerCall) {
  auto four = Sprite(4);
  const struct {
    // The frame count is added or taken off at most once, so 1 + 9 = 10 becomes 6, still outside
    // the four frames. A speed must stay below the frame count for the result to be a valid frame.
    double from, vel, to;
  } cases[] = {
      {3.9, 0.3, 3.9 + 0.3 - 4},  {0, 1, 1}, {3, 1, 0},
      {0.2, -0.5, 0.2 - 0.5 + 4}, {1, 9, 6},  // one wrap only
  };
  for (const auto& c : cases) {
    GameObj go;
    go.dobj = four.get();
    go.frame = c.from;
    go.frameVel = c.vel;
    go.CycleAnimation();
    EXPECT_NEAR(go.frame, c.to, 1e-12) << c.from << " + " << c.vel;
  }
  GameObj go;
  go.dobj = four.get();
  go.frame = 3.9;
  go.frameVel = 0.3;
  go.CycleAnimation();
  EXPECT_NEAR(go.frame, 0.2, 1e-12);
}

TEST(Animation, TheSecondSpriteKeepsItsOwnCounter) {
  auto three = Sprite(3);
  GameObj go;
  go.dobj1 = three.get();
  // A value outside the second sprite's three frames, which would change if the two counters were
  // mixed up.
  go.frame = 7;
  go.frame1 = 2.5;
  go.frameVel1 = 1;
  go.CycleAnimation1();
  EXPECT_NEAR(go.frame1, 0.5, 1e-12);
  EXPECT_EQ(go.frame, 7);
  go.frame1 = 1;
  // Unlike PlayAnimation, this reports the end as soon as it lands on the last frame: 1 + 1 = 2
  // already returns true.
  EXPECT_TRUE(go.PlayAnimation1());  // at the last frame: held
  EXPECT_EQ(go.frame1, 2);
}

TEST(Animation, LabelledRangesCycleBounceAndPlay) {
  auto sprite = Sprite(12, {{"run_start", 2}, {"run_end", 6}, {"run", 2}});
  GameObj go;
  go.dobj = sprite.get();
  go.frame = 10;
  // Without a restart the old frame is only clamped into the new range, so 10 becomes 6.
  go.SetAnimRange("run_start", "run_end", false);
  EXPECT_EQ(go.minFrame, 2);
  EXPECT_EQ(go.maxFrame, 6);
  EXPECT_EQ(go.frame, 6);  // held inside
  go.SetAnimRangeSingle("run");
  EXPECT_EQ(go.minFrame, 2);
  EXPECT_EQ(go.maxFrame, 6);
  EXPECT_EQ(go.frame, 2);  // restarted
  go.frameVel = 3;
  EXPECT_FALSE(go.CycleAnimationEx());  // 5
  // The wrap takes off last minus first, 6 - 2 = 4, not the five frames in the range: 5 + 3 = 8
  // becomes 4.
  EXPECT_TRUE(go.CycleAnimationEx());   // 8 drops by 4
  EXPECT_EQ(go.frame, 4);
  go.SetAnimRange("run_start", "run_end", true, true);
  go.frameVel = 3;
  go.CycleAnimationEx();               // 5
  // 5 + 3 = 8 passes the end: the frame is held at 6 and the speed turns to -3, which the backward
  // checks below rely on.
  EXPECT_TRUE(go.CycleAnimationEx());  // bounces at 6
  EXPECT_EQ(go.frame, 6);
  EXPECT_EQ(go.frameVel, -3);
  go.frame = 5;
  EXPECT_FALSE(go.PlayAnimationEx());  // 2, the range's first frame
  go.frame = 3;
  // 3 - 3 = 0 lies before the range, so the frame is held at 2 and the end is reported; landing
  // exactly on 2 above did not report it.
  EXPECT_TRUE(go.PlayAnimationEx());
  EXPECT_EQ(go.frame, 2);
  go.SetAnimRange("nowhere_start", "nowhere_end");  // missing labels read 0
  EXPECT_EQ(go.minFrame, 0);
  EXPECT_EQ(go.maxFrame, 0);
}

TEST(Animation, AnAnimationListPlaysItsRangesInTurn) {
  auto sprite = Sprite(10, {{"a_start", 0}, {"a_end", 3}, {"b_start", 5}, {"b_end", 9}});
  GameObj go;
  go.dobj = sprite.get();
  // Each entry names a label pair and the speed to play it at, so b runs from b_start to b_end in
  // steps of 2. The order of the entries is the order of play.
  go.initFunctionVarString = "a=1,b=2";
  go.Init_PlayAnimList();
  EXPECT_EQ(go.numAnims, 2);
  EXPECT_EQ(go.frame, 0);
  EXPECT_EQ(go.frameVel, 1);
  // The tick that finds the end also moves to the next entry and puts the frame on its start, so
  // no tick is spent between the two.
  for (int i = 0; i < 4; ++i) go.updateFunction();  // 1, 2, 3, then the end
  EXPECT_EQ(go.currentAnim, 1);
  EXPECT_EQ(go.frame, 5);
  EXPECT_EQ(go.frameVel, 2);
  // After the last entry the list begins again with the first.
  for (int i = 0; i < 3; ++i) go.updateFunction();  // 7, 9, then the end
  EXPECT_EQ(go.currentAnim, 0);
  EXPECT_EQ(go.frame, 0);
}

TEST(Animation, TheSwitchedAnimationTurnsOnAndOffThroughItsLabels) {
  auto full = Sprite(8, {{"idle_off_start", 0},
                         {"idle_off_end", 1},
                         {"off_on_start", 2},
                         {"off_on_end", 3},
                         {"idle_on_start", 4},
                         {"idle_on_end", 5},
                         {"on_off_start", 6},
                         {"on_off_end", 7}});
  GameObj go;
  go.dobj = full.get();
  // The state runs 0 off, 1 turning on, 2 on, 3 turning off. A switch starts a turn from 0 or 2,
  // and the update ends it when the turning range has played out.
  go.Set_SwitchedAnim(0);
  go.SwitchFunction_SwitchedAnim();
  EXPECT_EQ(go.state, 1);
  EXPECT_EQ(go.frame, 2);
  go.Update_SwitchedAnim();  // 3
  go.Update_SwitchedAnim();  // held: idle on
  EXPECT_EQ(go.state, 2);
  EXPECT_EQ(go.frame, 4);
  go.SwitchFunction_SwitchedAnim();
  EXPECT_EQ(go.state, 3);
  go.SwitchFunction_SwitchedAnim();  // ignored while turning
  EXPECT_EQ(go.state, 3);

  auto bare = Sprite(8, {{"idle_on_start", 4}, {"idle_on_end", 5}});
  // The new sprite is set before the reset, since the ranges are looked up by label on the current
  // sprite.
  go.dobj = bare.get();
  go.Set_SwitchedAnim(0);
  go.SwitchFunction_SwitchedAnim();  // no turning range: straight on
  EXPECT_EQ(go.state, 2);
  // Turning off has no range here either, so the state goes from 2 straight to 0.
  go.SwitchFunction_SwitchedAnim();
  EXPECT_EQ(go.state, 0);
}

TEST(Animation, PathsOnALineTheTrackLacksGiveTheOrigin) {
  GameObj go;
  go.lineIndex = 9999;
  go.lineLinearPos = 0.25;
  // An index with no line behind it gives the origin instead of reading outside the track's lines.
  const plat::Point p = go.UpdateLine(0.1);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  go.state = 1;
  go.lineSpeed = 0.1;
  // Moved off the origin first, so the checks show that the path update really writes the position
  // and does not leave the object where it was.
  go.xpos = go.ypos = 5;
  go.UpdateObj_Path();
  EXPECT_EQ(go.xpos, 0);
  EXPECT_EQ(go.ypos, 0);
}

TEST(Animation, GenericSetUpsAreReachedByName) {
  // Set-ups are found by their text, which the compiler does not check against the methods; a name
  // that no longer matches shows up here as null.
  for (const char* name :
       {"GameObj_InitCycleAnim", "GameObj_InitInvisible", "InitSortByY", "Init_SimpleRotator",
        "Init_PlayAnimList", "InitRoadObject", "InitRoadObject_Generic", "InitRoadObject_SmallObstacle",
        "InitRoadObject_Checkpoint_Start", "InitRoadObject_Checkpoint", "InitRoadObject_Pitlane_Start",
        "InitRoadObject_Pitlane_End"}) {
    EXPECT_NE(GameObj::FindMethod(name), nullptr) << name;
  }
  auto four = Sprite(4);
  GameObj go;
  go.dobj = four.get();
  // Zeroed so that the set-up has to supply the speed: five ticks of 1 over four frames run 1, 2,
  // 3, 0, 1.
  go.frameVel = 0;
  EXPECT_TRUE(go.CallMethod("GameObj_InitCycleAnim"));
  for (int i = 0; i < 5; ++i) go.updateFunction();
  EXPECT_EQ(go.frame, 1);
  EXPECT_TRUE(go.CallMethod("GameObj_InitInvisible"));
  EXPECT_FALSE(go.visible);
  EXPECT_TRUE(go.CallMethod("InitSortByY"));
  EXPECT_TRUE(go.sortByY);
}

TEST(Animation, TheRotatorTurnsByItsParameterInDegreesPerTick) {
  const struct {
    const char* params;
    double perTick;  // radians
  } cases[] = {
      {"rotation_speed=90", std::numbers::pi / 2},
      {"a=1,rotation_speed=-45", -std::numbers::pi / 4},
      {"rotation_speed=fast", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    GameObj go;
    go.initParams = c.params;
    go.dir = 0.5;
    go.Init_SimpleRotator();
    EXPECT_NEAR(go.rotVel, c.perTick, 1e-12) << c.params;
    for (int i = 0; i < 5; ++i) go.updateFunction();
    double expected = std::fmod(0.5 + 5 * c.perTick, 2 * std::numbers::pi);
    // fmod keeps the sign of its first argument, so a backward turn needs one full turn added. At
    // -45 degrees, 0.5 - 5 pi / 4 = -3.427 becomes 2.856.
    if (expected < 0) expected += 2 * std::numbers::pi;
    EXPECT_NEAR(go.dir, expected, 1e-9) << c.params;
    EXPECT_GE(go.dir, 0);
    EXPECT_LE(go.dir, 2 * std::numbers::pi);
  }
}

TEST(RecordHelpers, IdsDirectionsAndTheScreenTest) {
  GameObj go;
  go.GetUniqueId();
  // Must hold before the digits are cut off behind the prefix, hence ASSERT.
  ASSERT_EQ(go.id.rfind("uidig_", 0), 0u);
  const std::string digits = go.id.substr(6);
  EXPECT_GE(digits.size(), 6u);
  EXPECT_LE(digits.size(), 12u);
  // isdigit is undefined for negative values, which a plain char may hold, so the character is
  // cast first.
  for (char c : digits) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << go.id;

  EXPECT_NEAR(GameObj::GetDirBetween(1, 1, 1, 3), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(GameObj::GetDirBetween(0, 0, -1, 0), std::numbers::pi, 1e-12);
  go.dir = std::numbers::pi / 2;
  go.GetVelFromDir(4);
  // Compared with a tolerance because the cosine of the rounded pi / 2 is not exactly 0.
  EXPECT_NEAR(go.xvel, 0, 1e-12);
  EXPECT_NEAR(go.yvel, 4, 1e-12);

  Camera* cam = Game::camera.get();
  // There may be no camera when no race has been set up. Adding its position to each case keeps
  // the table in screen coordinates either way.
  const double cx = cam ? cam->x : 0, cy = cam ? cam->y : 0;
  const struct {
    double x, y, margin;
    bool on;
  } cases[] = {
      {-40, 0, 40, true},    {-40.5, 0, 40, false}, {840, 480, 40, true}, {841, 0, 40, false},
      {400, 521, 40, false}, {-5, 0, 0, false},     {800, 480, 0, true},
  };
  for (const auto& c : cases) {
    go.xpos = c.x + cx;
    go.ypos = c.y + cy;
    EXPECT_EQ(go.ClipTest(c.margin), c.on) << c.x << ", " << c.y;
    // This flag makes every position count as on screen. It is global, so it is cleared again
    // before the next case.
    GameVars::takingADump = true;
    EXPECT_TRUE(go.ClipTest(c.margin));
    GameVars::takingADump = false;
  }
}

TEST(RecordHelpers, ASwitchIsThrownOnceAndOnlyByAMissile) {
  // The pool is shared by the whole test program, so it is set up only if no earlier test has done
  // so.
  if (GameObjects::numobjs == 0) GameObjects::InitOnce(600);
  GameObjects::ClearAll();
  GameObj* sw = GameObjects::AddObj(0, 0, 0);
  GameObj* door = GameObjects::AddObj(0, 0, 0);
  GameObj* rocket = GameObjects::AddObj(0, 0, 0);
  sw->id = "gate1";
  // The door is linked to the switch by text alone: its switchName equals the switch's id.
  door->switchName = "gate1";
  int thrown = 0;
  door->switchFunction = [&] { ++thrown; };
  rocket->name = "rocket";
  sw->SwitchOnceHit(*rocket);
  EXPECT_EQ(thrown, 0);
  // The word only has to occur somewhere in the name.
  rocket->name = "big_missile_2";
  sw->SwitchOnceHit(*rocket);
  // The first hit left the switch in state 1, so this one must not call the door again.
  sw->SwitchOnceHit(*rocket);
  EXPECT_EQ(thrown, 1);
  EXPECT_EQ(sw->state, 1);
  // The door's handler refers to the local counter, so the objects are cleared before the test
  // returns.
  GameObjects::ClearAll();
}

}  // namespace
