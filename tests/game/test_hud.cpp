// The in-race HUD, its touch controls and desktop keys, and the pause
// overlay, on the race page of the headless game with the shipped art.
// Touches and keys go through the headless host, as a device sends them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfos.h"
#include "career/SaveData.h"
#include "objects/GameObj.h"
#include "pages/BasePage_Manger.h"
#include "pages/HudController.h"
#include "pages/PauseMenu.h"
#include "pages/hud.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/services/CrossPromotion.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "race/Main.h"
#include "support/AllocationCounter.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

using plat::InputKind;

// Each test starts with a fresh state and a made day but opens the race page itself, so it can
// still change the day before OpenRace.
class Hud : public HeadlessGame {
 protected:
  void SetUp() override {
    racefixture::ResetRaceState();
    // The pointer is taken from the day just made, so a test that resets the race state again must
    // also make the day again.
    day = &racefixture::MakeDay(0, 3);
  }
  void TearDown() override {
    // The control flags are static and would carry over into the next test. They are cleared
    // first, then the race page is left and ticked, and the state is reset once no race is running
    // on it.
    Main::left1 = Main::right1 = Main::up1 = Main::down1 = Main::speed1 = false;
    BasePage_Manger::StartTransitionImmediate("title");
    Tick(2);
    racefixture::ResetRaceState();
  }

  // The race page opened on the day, as the calendar opens it.
  void OpenRace() {
    // The day and its parent event must both be current before the page opens, because the race is
    // started from them during the change.
    GameVars::currentLevelItemInfoPart = day;
    GameVars::currentLevelItemInfo = day->parentEvent;
    BasePage_Manger::StartTransitionImmediate("gamescreen");
    ASSERT_EQ(Game::gameState, Game::gameState_Play);
    ASSERT_NE(Game::goPlayer, nullptr);
    ASSERT_TRUE(hudMC()->onStage());
  }
  void Tick(int n = 1) { host->runTicks(static_cast<uint64_t>(n)); }
  static HudController& hudc() { return *Game::hudController; }
  static std::shared_ptr<plat::Clip> hudMC() { return Game::hudController->hudMC; }
  static std::string Text(const char* path) {
    auto t = hudMC()->find<plat::TextField>(path);
    return t ? t->text() : "<none>";
  }
  // A missing child reads as hidden, so a check for hidden alone does not prove that the path
  // exists. The first test checks the children the controller lists.
  static bool Shown(const char* path) {
    auto o = hudMC()->find(path);
    return o && o->visible;
  }
  // Frames count from 1, so -1 can never be mistaken for a real frame when the child is missing.
  static int FrameOf(const char* path) {
    auto c = hudMC()->find<plat::Clip>(path);
    return c ? c->currentFrame() : -1;
  }
  // The result is in stage coordinates, as the host's input expects. The child is used without a
  // null check, so the path must exist in the clip.
  static plat::Point Centre(const std::shared_ptr<plat::Clip>& in, const char* path) {
    const plat::Rect r = in->find(path)->bounds(nullptr);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  static plat::Point Centre(const char* path) { return Centre(hudMC(), path); }
  // Each finger keeps its own id from begin to end. The last field is true for id 0 alone, which
  // matches the mouse events of Click below.
  void Touch(InputKind kind, int id, plat::Point at) { host->inject({kind, id, at.x, at.y, id == 0}); }
  // A tap by the mouse, as the session driver sends it.
  void Click(plat::Point at) {
    for (InputKind k : {InputKind::PointerMove, InputKind::TouchBegin, InputKind::PointerDown})
      host->inject({k, 0, at.x, at.y, true});
    // Press and release fall into separate ticks, so one click always costs two ticks. Tests that
    // compare clocks around a click have to count them.
    Tick();
    for (InputKind k : {InputKind::TouchEnd, InputKind::PointerUp}) host->inject({k, 0, at.x, at.y, true});
    Tick();
  }
  // The five digit fields are joined without the point: three for the units and two for the
  // hundredths, so 124.8 reads 12480.
  std::string Speed() {
    return Text("speedoA") + Text("speedoB") + Text("speedoC") + Text("speedo1A") + Text("speedo1B");
  }

  LevelItemInfoPart* day = nullptr;
};

// --- the art ---

TEST_F(Hud, TheShippedClipsHoldEveryChildTheCodeUses) {
  auto clip = plat::Library::MakeClip("hud");
  ASSERT_NE(clip, nullptr);
  for (const char* path : HudController::kChildren) EXPECT_NE(clip->find(path), nullptr) << path;
  // The lights advance one frame per update, so 60 frames are what the start light test below
  // steps through.
  EXPECT_EQ(clip->find<plat::Clip>("lights")->totalFrames(), 60);
  EXPECT_GE(clip->find<plat::Clip>("turbometer")->totalFrames(), 51);
  EXPECT_EQ(clip->find<plat::Clip>("bendArrow")->totalFrames(), 6);
  // The buttons need two frames because the code shows frame 1 when they are released and frame 2
  // when they are pressed.
  for (const char* b : {"b_left", "b_right", "b_go", "b_stop", "b_super"})
    EXPECT_GE(clip->find<plat::Clip>(b)->totalFrames(), 2) << b;
  auto pause = plat::Library::MakeClip("pauseScreen");
  ASSERT_NE(pause, nullptr);
  for (const char* path : PauseMenu::kChildren) EXPECT_NE(pause->find(path), nullptr) << path;
}

TEST_F(Hud, AHudWithoutItsClipSkipsEveryReadoutAndStillTiesTheFlags) {
  HudController bare;  // never made its clip: every child is missing
  bare.StartStartLights();
  // Boost is held with no meter to read: the first update sets the accelerator and lets go of
  // boost, and the second must leave that as it is.
  Main::speed1 = true;
  bare.Update();
  bare.Update();
  EXPECT_TRUE(Main::up1);
  EXPECT_FALSE(Main::speed1);  // no meter reads as empty
  // The race start clears the accelerator flag even when there is no clip to update.
  bare.InitForLevel();
  EXPECT_FALSE(Main::up1);
}

// --- readouts ---

TEST_F(Hud, TheSpeedReadoutSplitsTheScaledSpeedRoundedToHundredths) {
  OpenRace();
  // The shown speed is the sum of both velocities times 24: (4 + 1) * 24 = 120. Dividing by 24 in
  // the table picks the displayed value directly, such as 124.996, which rounds to 125.00.
  struct Case {
    double zvel, turboVel;
    const char* digits;
  } cases[] = {
      {0, 0, "00000"},             // standing
      {5.2, 0, "12480"},           // 124.8
      {124.996 / 24, 0, "12500"},  // the hundredths carry
      {0.995 / 24, 0, "00100"},    // .995 rounds up into the units
      {4, 1, "12000"},             // boost adds
      {41.7, 0, "00080"},          // 1000.8: three digits kept
  };
  for (const Case& c : cases) {
    Game::goPlayer->zvel = c.zvel;
    Game::goPlayer->turboVel = c.turboVel;
    // Update is called without a tick, so the race cannot change the velocities between setting
    // and reading them.
    hudc().Update();
    EXPECT_EQ(Speed(), c.digits) << c.zvel << " + " << c.turboVel;
  }
}

TEST_F(Hud, PlacesLapsAndTheClockRead) {
  OpenRace();
  GameObj* car = Game::goPlayer;
  // Places count from 0 in the car and from 1 on the screen, padded to two digits.
  struct Place {
    int32_t racePosition;
    const char* text;
  } places[] = {{0, "01"}, {8, "09"}, {9, "10"}, {19, "20"}};
  for (const Place& p : places) {
    car->racePosition = p.racePosition;
    hudc().Update();
    EXPECT_EQ(Text("position.pos"), p.text);
  }
  EXPECT_EQ(Text("position.numCarsText"), "/4");  // the day's grid of four
  GameObj* rival = GameObjects::AddObj(0, 0, 0);  // one more racer
  // The field size comes from the racer list, so adding an entry changes the text at the next
  // update.
  Game_Torvane::racerList.push_back(rival);
  hudc().Update();
  EXPECT_EQ(Text("position.numCarsText"), "/5");

  // The lap is held between 1 and the day's 3 laps, so the values before the first crossing and
  // after the last one still read sensibly.
  struct Lap {
    int32_t currentLap;
    const char* text;
  } laps[] = {{-1, "1/3"}, {0, "1/3"}, {1, "1/3"}, {2, "2/3"}, {3, "3/3"}, {4, "3/3"}};
  for (const Lap& l : laps) {
    car->currentLap = l.currentLap;
    hudc().Update();
    EXPECT_EQ(Text("lapholder.lap"), l.text) << l.currentLap;
  }

  // At 30 ticks a second, 1234 ticks are 41 seconds and 4 ticks, and 4 / 30 is 13 hundredths
  // rounded down, which gives 0:41:13.
  GameVars::raceTotalTimer = 1234;
  hudc().Update();
  EXPECT_EQ(Text("time") + ":" + Text("time2") + ":" + Text("time3"), "0:41:13");
}

TEST_F(Hud, TheRaceClockStandsThroughTheRollingStartAndRunsFromTheRelease) {
  OpenRace();
  auto clock = [] { return Text("time") + ":" + Text("time2") + ":" + Text("time3"); };
  Tick(45);
  ASSERT_TRUE(GameVars::IsDoingRollingStart());
  // The level timer already runs during the rolling start, so a race clock driven by it would not
  // read zero here.
  EXPECT_GT(Game::levelTimer, 40);
  EXPECT_EQ(clock(), "0:00:00");
  // The lights' trigger: the field is released 60 ticks on, and the clock
  // counts from that tick.
  GameVars::InitRollingStartFinal();
  Tick(60);
  EXPECT_EQ(clock(), "0:00:00");
  Tick(1);  // the release; the start line ran before it
  EXPECT_FALSE(GameVars::IsDoingRollingStart());
  EXPECT_EQ(clock(), "0:00:00");
  // Thirty ticks after the release are exactly one second, which shows that neither the waiting
  // time nor the release tick was counted.
  Tick(30);
  EXPECT_EQ(GameVars::raceTotalTimer, 30);
  EXPECT_EQ(clock(), "0:01:00");
}

TEST_F(Hud, TheBarsSignsAndMeterFollowTheCar) {
  OpenRace();
  GameObj* car = Game::goPlayer;
  // The frame is the charge in whole hundredths plus 1, held between 1 and 101: 0.0099 rounds down
  // to 0 and shows frame 1, while 0.01 shows frame 2.
  struct Charge {
    double charge;
    int frame;
  } charges[] = {{0, 1}, {0.5, 51}, {1, 101}, {-0.2, 1}, {1.5, 101}, {0.0099, 1}, {0.01, 2}};
  for (const Charge& c : charges) {
    car->turboChargeLevel = c.charge;
    hudc().Update();
    EXPECT_EQ(FrameOf("turbometer"), c.frame) << c.charge;
  }
  // Two different values make sure that a swap of the damage and tyre bars would be noticed.
  car->health = 0.25;
  car->tyreHealth = 0.75;
  car->spinWarning = true;
  car->isDrafting = true;
  hudc().Update();
  EXPECT_DOUBLE_EQ(hudMC()->find("level_damage.powerBar")->scaleX, 0.25);
  EXPECT_DOUBLE_EQ(hudMC()->find("tyre_bar.powerBar")->scaleX, 0.75);
  EXPECT_TRUE(Shown("spinwarning") && Shown("drafting"));
  car->spinWarning = car->isDrafting = false;
  hudc().Update();
  EXPECT_FALSE(Shown("spinwarning") || Shown("drafting"));

  // Without a player car the car's readouts keep what they show.
  car->zvel = 5.2;
  // This update puts 12480 on the readout first, so the one without a car has a known value to
  // keep.
  hudc().Update();
  Game::goPlayer = nullptr;
  hudc().Update();
  EXPECT_EQ(Speed(), "12480");
  EXPECT_DOUBLE_EQ(hudMC()->find("level_damage.powerBar")->scaleX, 0.25);
  // The car goes back before TearDown, which still ticks the game.
  Game::goPlayer = car;
}

TEST_F(Hud, EachKindOfDayShowsItsPanelAndGoal) {
  // The result chooses between the pass goal and the gold goal, but a count that has reached the
  // pass goal moves on to gold by itself: 24 of 25 reads "25 to PASS", while 25 reads "30 for
  // GOLD" even with result 0.
  struct Case {
    const char* kind;
    int32_t result, count;
    const char* panel;
    bool laps;
    std::vector<std::string> texts;  // textInfo1, 2, 3 ("" for not written)
  } cases[] = {
      {"race", 0, 0, "race", true, {"Target Place:", "", "10th or better"}},
      {"race", 1, 0, "race", true, {"Target Place:", "", "1st for GOLD"}},
      {"championship_race", 2, 0, "race", true, {"Target Place:", "", "1st for GOLD"}},
      {"MyRoadBlocks", 0, 24, "MyRoadBlocks", false, {"Hit: 24", "25 to PASS", "Timer: 0:41:13"}},
      {"MyRoadBlocks", 0, 25, "MyRoadBlocks", false, {"Hit: 25", "30 for GOLD", "Timer: 0:41:13"}},
      {"gates", 0, 24, "gates", true, {"Hit: 24", "25 to PASS", "Timer: 0:41:13"}},
      {"gates", 0, 25, "gates", true, {"Hit: 25", "30 for GOLD", "Timer: 0:41:13"}},
      {"gates", 1, 3, "gates", true, {"Hit: 3", "30 for GOLD", "Timer: 0:41:13"}},
      {"grudge", 0, 0, "grudge", true, {"Spin off in", "1:00:00 to PASS", "Timer: 0:41:13"}},
      {"grudge", 1, 0, "grudge", true, {"Spin off in", "0:30:00 for GOLD", "Timer: 0:41:13"}},
      {"overtake", 0, 3, "overtake", true, {"Time: 0:41:13", "Overtake in : 0:10:00", "PASS: 3 / 25"}},
      {"overtake", 2, 3, "overtake", true, {"Time: 0:41:13", "Overtake in : 0:10:00", "GOLD: 3 / 30"}},
  };
  const char* panels[] = {"race", "MyRoadBlocks", "gates", "grudge", "overtake"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " result " + std::to_string(c.result) + " count " +
                 std::to_string(c.count));
    racefixture::ResetRaceState();
    // The reset above may leave the old pointer stale, so the day is made and stored again for
    // each case.
    day = &racefixture::MakeDay(0, 3);
    day->eventType = c.kind;
    day->pass_place = 10;
    day->best_place = 1;
    day->pass_count = 25;
    day->best_count = 30;
    // Goal times are in seconds while the day's timers are in ticks: 60 here reads 1:00:00,
    // whereas an overtakeTimer of 300 reads 0:10:00.
    day->pass_time = 60;
    day->best_time = 30;
    day->result = c.result;
    OpenRace();
    // The timers and counters are set after the race has opened, so that its start cannot
    // overwrite them.
    day->levelTimer = 1234;
    day->overtakeTimer = 300;
    // All three counters get the same number, because each kind of day reads its own and the
    // others do not appear in its panel.
    GameVars::MyRoadBlockshit = GameVars::numGatesSuccess = GameVars::cars_overtaken = c.count;
    hudc().Update();
    for (const char* p : panels) EXPECT_EQ(Shown(p), std::string(p) == c.panel) << p;
    EXPECT_EQ(Shown("lapholder"), c.laps);
    EXPECT_EQ(Shown("position"), c.laps);
    const std::string base = std::string(c.panel) + ".textInfo";
    for (int i = 0; i < 3; ++i) {
      // An empty entry marks a field the HUD does not write for this kind of day, so what it holds
      // is not checked.
      if (c.texts[static_cast<size_t>(i)].empty()) continue;
      EXPECT_EQ(Text((base + std::to_string(i + 1)).c_str()), c.texts[static_cast<size_t>(i)]) << i + 1;
    }
    // The race page is left before the next round resets the state, in the same order as TearDown.
    BasePage_Manger::StartTransitionImmediate("title");
  }
}

TEST_F(Hud, GrudgeInstructionsStayForTheFirst101UpdatesAndTheRollingSignWhileItRuns) {
  day->eventType = "grudge";
  OpenRace();
  // The race page ran one update after the reset.
  for (int i = 2; i <= 101; ++i) {
    hudc().Update();
    ASSERT_TRUE(Shown("ins1")) << i;
  }
  // Counting the one from the race page, this is update 102, the first on which the instructions
  // are gone.
  hudc().Update();
  EXPECT_FALSE(Shown("ins1"));
  GameVars::doingRollingStart = true;
  hudc().Update();
  EXPECT_TRUE(Shown("rollingStart"));
  GameVars::doingRollingStart = false;
  hudc().Update();
  EXPECT_FALSE(Shown("rollingStart"));
}

TEST_F(Hud, TheStartLightsShowOneFramePerUpdateAndSurviveOnlyTheirOwnRaceStart) {
  OpenRace();
  hudc().StartStartLights();
  for (int t = 1; t <= 60; ++t) {
    hudc().Update();
    ASSERT_TRUE(Shown("lights")) << t;
    // The first update after the start must already show frame 1, so update t shows frame t and
    // the last frame falls on update 60.
    ASSERT_EQ(FrameOf("lights"), t);
  }
  // Update 61 finds the lights past their last frame and hides them.
  hudc().Update();
  EXPECT_FALSE(Shown("lights"));
  EXPECT_FALSE(hudc().startLightVisible);

  // Lights a start begins in its set-up see its one update and run on.
  hudc().StartStartLights();
  hudc().Update();
  // The lights have seen just one update when the race start runs, so it takes them for its own
  // and lets them go on to frame 2.
  hudc().InitForLevel();
  EXPECT_TRUE(hudc().startLightVisible);
  hudc().Update();
  EXPECT_EQ(FrameOf("lights"), 2);
  // Lights left from an earlier race stop at the next start.
  for (int i = 0; i < 10; ++i) hudc().Update();
  BasePage_Manger::StartTransitionImmediate("gamescreen");
  EXPECT_FALSE(hudc().startLightVisible);
  EXPECT_FALSE(Shown("lights"));
}

TEST_F(Hud, TheRaceStartClearsTheFiveFlagsButLeavesTheButtonFrames) {
  OpenRace();
  Touch(InputKind::TouchBegin, 1, Centre("b_left"));
  Touch(InputKind::TouchBegin, 2, Centre("b_go"));
  Tick();
  // These two are set after the tick, so that no HUD update can change them before the race starts
  // again.
  Main::down1 = Main::speed1 = true;
  ASSERT_TRUE(Main::left1 && Main::up1);
  // The race restarts while both fingers are still down, so the cleared flags come from the start
  // itself and not from lifted touches.
  BasePage_Manger::StartTransitionImmediate("gamescreen");
  EXPECT_FALSE(Main::left1 || Main::right1 || Main::up1 || Main::down1 || Main::speed1);
  // The frames still show the buttons as pressed although the flags are off; the two are separate
  // state, and the start resets the flags alone.
  EXPECT_EQ(FrameOf("b_left"), 2);
  EXPECT_EQ(FrameOf("b_go"), 2);
}

TEST_F(Hud, ARaceTickWithTheHudShownAllocatesNothing) {
  day->eventType = "overtake";  // the longest texts
  OpenRace();
  // The longest texts and a full meter make the HUD do as much work as possible during the
  // measured ticks.
  Game::goPlayer->turboChargeLevel = 1;
  host->injectKey("Up", true);
  // Held on the road: a car driven into the scenery crashes, and the
  // crash's sounds claim voices, which allocates.
  auto drive = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      Game::goPlayer->xpos = 0;
      Tick();
    }
  };
  // The first 240 ticks are not counted, so that one-time allocations, such as buffers growing to
  // their final size, happen before the measurement.
  drive(240);
  const std::size_t before = testsupport::Allocations();
  drive(240);  // the race, the HUD's new texts and the stage picture
  // Even one allocation in 240 ticks fails the test, so new code on the tick path has to reuse its
  // buffers.
  EXPECT_EQ(testsupport::Allocations() - before, 0u);
  host->injectKey("Up", false);
  Tick();
}

TEST_F(Hud, TheStartLightsTheBoostMeterAndThePedalsShowEveryFrameWithoutBuildingOne) {
  OpenRace();
  // One tick runs before the counter is read, to keep first-time work out of the count.
  Tick();
  const std::size_t before = testsupport::Allocations();
  hudc().StartStartLights();  // every frame of the lights, and their three beeps
  // The lights need 60 updates and hide on the next, so 120 cover the whole run and the time after
  // it.
  for (int t = 0; t < 120; ++t) hudc().Update();
  for (int c = 0; c <= 100; ++c) {  // every frame of the meter
    Game::goPlayer->turboChargeLevel = c / 100.0;
    hudc().Update();
  }
  // The loop above ended with a full meter, so boost holds for one update here and is dropped by
  // the next, after the charge is set to 0.
  Main::speed1 = true;  // the pedals' frames: boost held, then let go on an empty meter
  hudc().Update();
  Game::goPlayer->turboChargeLevel = 0;
  hudc().Update();
  EXPECT_EQ(testsupport::Allocations() - before, 0u);
}

// --- touch controls ---

TEST_F(Hud, TouchesFollowTheTableWithSeveralFingersAtOnce) {
  OpenRace();
  // A second finger on b_left while b_right is held.
  Touch(InputKind::TouchBegin, 1, Centre("b_right"));
  Tick();
  EXPECT_TRUE(Main::right1);
  // The newer finger wins: beginning on b_left clears the right flag and puts b_right back to
  // frame 1, although finger 1 is still down.
  Touch(InputKind::TouchBegin, 2, Centre("b_left"));
  Tick();
  EXPECT_TRUE(Main::left1);
  EXPECT_FALSE(Main::right1);
  EXPECT_EQ(FrameOf("b_left"), 2);
  EXPECT_EQ(FrameOf("b_right"), 1);
  // Lifting the newer finger clears both directions. Steering does not fall back to b_right, even
  // though its finger has not been lifted.
  Touch(InputKind::TouchEnd, 2, Centre("b_left"));
  Tick();
  EXPECT_FALSE(Main::left1 || Main::right1);
  EXPECT_EQ(FrameOf("b_left"), 1);
  EXPECT_EQ(FrameOf("b_right"), 1);
  Touch(InputKind::TouchEnd, 1, Centre("b_right"));
  Tick();

  // Accelerate and brake together; lifting the brake also lets go of the
  // accelerator.
  Touch(InputKind::TouchBegin, 3, Centre("b_go"));
  Touch(InputKind::TouchBegin, 4, Centre("b_stop"));
  Tick();
  EXPECT_TRUE(Main::up1 && Main::down1);
  Touch(InputKind::TouchEnd, 4, Centre("b_stop"));
  Tick();
  EXPECT_FALSE(Main::up1 || Main::down1);
  // Lifting the brake clears the accelerator flag but not its button, so b_go keeps its pressed
  // frame while the finger rests on it.
  EXPECT_EQ(FrameOf("b_go"), 2);
  EXPECT_EQ(FrameOf("b_stop"), 1);
  Touch(InputKind::TouchEnd, 3, Centre("b_go"));
  Tick();

  // Boost on a full meter clears the brake and holds the accelerator;
  // lifting it leaves the accelerator set.
  Game::goPlayer->turboChargeLevel = 1;
  // The brake is set by hand, so that its clearing can only come from the boost touch.
  Main::down1 = true;
  Touch(InputKind::TouchBegin, 5, Centre("b_super"));
  Tick();
  EXPECT_TRUE(Main::speed1 && Main::up1);
  EXPECT_FALSE(Main::down1);
  Touch(InputKind::TouchEnd, 5, Centre("b_super"));
  Tick();
  EXPECT_FALSE(Main::speed1);
  EXPECT_TRUE(Main::up1);
  EXPECT_EQ(FrameOf("b_super"), 1);
  // Every touch above was ended with its own id, so none may still be recorded as held.
  EXPECT_EQ(hud::TouchesHeld(), 0);
}

TEST_F(Hud, BoostHeldOnAnEmptyMeterLetsGoAtTheNextUpdateWithTheAcceleratorSet) {
  OpenRace();
  Game::goPlayer->turboChargeLevel = 0;
  // The touch sets boost and accelerator together. The update in the same tick finds the meter
  // empty and takes back the boost, but not the accelerator.
  Touch(InputKind::TouchBegin, 1, Centre("b_super"));
  host->runTicks(1);  // the touch, then the race tick's update
  EXPECT_FALSE(Main::speed1);
  EXPECT_TRUE(Main::up1);
  EXPECT_EQ(FrameOf("b_super"), 1);
  EXPECT_EQ(FrameOf("b_go"), 2);
  EXPECT_EQ(FrameOf("b_stop"), 1);
}

TEST_F(Hud, ATouchEndsOnTheButtonItBeganOnWhereverTheFingerLifts) {
  OpenRace();
  // The table is built after OpenRace, because Centre measures buttons on the live HUD clip.
  struct Case {
    const char* where;
    plat::Point at;
    bool paused;
  } cases[] = {
      {"on b_right", Centre("b_right"), false},
      {"on the road", {400, 240}, false},
      {"off the stage", {-50, -50}, false},
      {"over the pause overlay", Centre("b_right"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A thumb held on b_go elsewhere must be left alone.
    Touch(InputKind::TouchBegin, 7, Centre("b_go"));
    Touch(InputKind::TouchBegin, 1, Centre("b_left"));
    Tick();
    ASSERT_TRUE(Main::left1 && Main::up1);
    // Pausing between begin and end puts the overlay above the button, and the end still has to
    // reach the HUD or the car would keep steering after the pause.
    if (c.paused) PauseMenu::Pause(1);
    Touch(InputKind::TouchMove, 1, c.at);
    // The id alone ties this end to b_left. Going by position, the first case would end b_right
    // and leave the left flag set.
    Touch(InputKind::TouchEnd, 1, c.at);
    Tick();
    EXPECT_FALSE(Main::left1);
    EXPECT_FALSE(Main::right1);
    EXPECT_TRUE(Main::up1);  // b_right's and b_go's end handlers did not run
    EXPECT_EQ(FrameOf("b_left"), 1);
    EXPECT_EQ(FrameOf("b_go"), 2);
    // The race resumes before finger 7 lifts, so every case ends with no pause and no held touch.
    if (c.paused) PauseMenu::Unpause();
    Touch(InputKind::TouchEnd, 7, Centre("b_go"));
    Tick();
    EXPECT_FALSE(Main::up1);
  }
  // An end the HUD never saw begin changes nothing.
  Main::left1 = true;
  // The flag is set without a touch. Finger 9 never began, so its end over b_left must not clear
  // it.
  Touch(InputKind::TouchEnd, 9, Centre("b_left"));
  Tick();
  EXPECT_TRUE(Main::left1);
  EXPECT_EQ(hud::TouchesHeld(), 0);
}

TEST_F(Hud, LosingFocusEndsHeldKeysAndTouches) {
  OpenRace();
  Touch(InputKind::TouchBegin, 1, Centre("b_left"));
  host->injectKey("Up", true);
  Tick();
  ASSERT_TRUE(Main::left1 && Main::up1);
  // No touch end and no key release is sent here, so the loss of focus alone has to let go of
  // both.
  host->injectFocusLost();
  Tick();
  EXPECT_FALSE(Main::left1 || Main::up1);
  EXPECT_EQ(FrameOf("b_left"), 1);
  EXPECT_EQ(hud::TouchesHeld(), 0);
  // The host gets its focus back and the key its release, so that neither state reaches the next
  // test.
  host->injectActivation(true);
  host->injectKey("Up", false);
  Tick();
}

TEST_F(Hud, EachDesktopKeyPressesItsButton) {
  OpenRace();
  // With an empty meter the boost flag would be dropped within the same tick and the Space case
  // could never see it set.
  Game::goPlayer->turboChargeLevel = 1;
  struct Case {
    const char* key;
    // Pointers to the flags let a single loop check each key against the flag its button sets.
    bool* flag;
    const char* button;
  } cases[] = {{"Left", &Main::left1, "b_left"},
               {"Right", &Main::right1, "b_right"},
               {"Up", &Main::up1, "b_go"},
               {"Down", &Main::down1, "b_stop"},
               {"Space", &Main::speed1, "b_super"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    host->injectKey(c.key, true);
    Tick();
    EXPECT_TRUE(*c.flag);
    EXPECT_EQ(FrameOf(c.button), 2);
    host->injectKey(c.key, false);
    Tick();
    EXPECT_FALSE(*c.flag);
    Main::up1 = false;  // boost leaves it set
  }
  for (const char* key : {"Escape", "P"}) {
    SCOPED_TRACE(key);
    host->injectKey(key, true);
    Tick();
    EXPECT_FALSE(PauseMenu::IsPaused());  // the click comes on release
    host->injectKey(key, false);
    Tick();
    EXPECT_TRUE(PauseMenu::IsPaused());
    // The second key has to start from a running race, or it would find the pause left by the
    // first.
    PauseMenu::Unpause();
  }
}

// --- the pause overlay ---

// On the pause overlay Escape and P press its continue button; everywhere
// else they press where the pause button is, as they always have.
TEST_F(Hud, EscapeAndPOnThePauseOverlayPressContinueAndElsewhereThePauseButton) {
  OpenRace();
  Tick(10);
  // Where each key's press lands, as the game receives it.
  struct Tap {
    plat::Host& host;
    std::function<void(const plat::InputEvent&)> game;
    std::vector<std::string> downs;
    ~Tap() { host.onInput = game; }
  } tap{*host, host->onInput, {}};
  host->onInput = [&tap](const plat::InputEvent& e) {
    if (e.kind == InputKind::PointerDown && e.id >= 1000)
      tap.downs.push_back(std::to_string(std::lround(e.x)) + "," + std::to_string(std::lround(e.y)));
    tap.game(e);
  };
  auto press = [this](const char* key) {
    host->injectKey(key, true);
    Tick();
    host->injectKey(key, false);
    Tick();
  };
  auto at = [](plat::Point p) {
    return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
  };
  const std::string pause = at(Centre("btn_pause"));
  for (const char* key : {"Escape", "P"}) {
    SCOPED_TRACE(key);
    tap.downs.clear();
    press(key);
    ASSERT_TRUE(PauseMenu::IsPaused());
    auto overlay = PauseMenu::pauseMC;
    const std::string cont = at(Centre(overlay, "btn_continue"));
    ASSERT_NE(cont, pause);
    const int32_t clock = Game::levelTimer;
    press(key);
    EXPECT_FALSE(PauseMenu::IsPaused());
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_EQ(Game::levelTimer, clock + 1);  // the race went on at the tick after the click's

    press(key);  // the pause button again, and continue by the mouse
    ASSERT_TRUE(PauseMenu::IsPaused());
    Click(Centre(PauseMenu::pauseMC, "btn_continue"));
    EXPECT_FALSE(PauseMenu::IsPaused());
    press(key);
    EXPECT_TRUE(PauseMenu::IsPaused());
    press(key);
    EXPECT_FALSE(PauseMenu::IsPaused());
    EXPECT_EQ(tap.downs, (std::vector<std::string>{pause, cont, pause, pause, cont}));
  }

  // A wrecked car's overlay offers no continue: the keys stay where they were.
  tap.downs.clear();
  PauseMenu::Pause(2);
  press("Escape");
  EXPECT_TRUE(PauseMenu::IsPaused());
  Click(Centre(PauseMenu::pauseMC, "btn_quit"));
  Settle();
  ASSERT_EQ(BasePage_Manger::CurrentName(), "title");
  press("P");  // the title: the pause button's place, nothing there
  EXPECT_EQ(BasePage_Manger::CurrentName(), "title");
  EXPECT_FALSE(PauseMenu::IsPaused());
  EXPECT_EQ(tap.downs, (std::vector<std::string>{pause, pause}));
}

TEST_F(Hud, ThePauseOverlayStopsTheRaceAndContinueResumesWhereItStopped) {
  OpenRace();
  Tick(10);
  Click(Centre("btn_pause"));
  ASSERT_TRUE(PauseMenu::IsPaused());
  // The local pointer keeps the overlay alive after the pause ends, so its parent can still be
  // checked then.
  auto overlay = PauseMenu::pauseMC;
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->parent(), Game::main);
  // Later children are drawn over earlier ones, so the last place on the stage is the topmost.
  EXPECT_EQ(Game::main->at(Game::main->count() - 1), overlay);  // over everything
  EXPECT_TRUE(overlay->find("btn_continue")->visible && overlay->find("txt1")->visible);
  EXPECT_FALSE(overlay->find("txt2")->visible);
  EXPECT_TRUE(plat::CrossPromotion::BannerShown());

  // Clock, car position and displayed time are noted before 20 ticks of pause, and all three have
  // to be unchanged afterwards.
  const int32_t clock = Game::levelTimer;
  const double z = Game::goPlayer->zpos;
  const std::string shown = Text("time2") + Text("time3");
  Tick(20);
  EXPECT_EQ(Game::levelTimer, clock);  // the race clock stands still
  EXPECT_EQ(Game::goPlayer->zpos, z);
  EXPECT_EQ(Text("time2") + Text("time3"), shown);

  Click(Centre("btn_pause"));  // the pause button under the overlay does nothing
  // The same object must still be up: a second overlay would mean that the covered button was
  // pressed.
  EXPECT_EQ(PauseMenu::pauseMC, overlay);
  Click(Centre(overlay, "btnMore"));  // the store leaves it up
  EXPECT_TRUE(PauseMenu::IsPaused());

  Click(Centre(overlay, "btn_continue"));
  EXPECT_FALSE(PauseMenu::IsPaused());
  EXPECT_EQ(overlay->parent(), nullptr);
  EXPECT_FALSE(plat::CrossPromotion::BannerShown());
  // Click runs two ticks, and just one of them moves the race on, because the overlay is still up
  // when the press arrives.
  EXPECT_EQ(Game::levelTimer, clock + 1);  // the tick after the click's
}

TEST_F(Hud, AWreckedCarsOverlayHasNoContinueAndReplayRestartsTheDayUnbooked) {
  OpenRace();
  Tick(40);
  const int32_t saves = SaveData::saveCount;
  // Reason 2 shows txt2 and offers no way to continue, while reason 1, used in the tests around
  // this one, shows txt1 and the continue button.
  PauseMenu::Pause(2);
  auto overlay = PauseMenu::pauseMC;
  EXPECT_FALSE(overlay->find("btn_continue")->visible);
  EXPECT_FALSE(overlay->find("txt1")->visible);
  EXPECT_TRUE(overlay->find("txt2")->visible);
  EXPECT_TRUE(overlay->find("btn_replay")->visible && overlay->find("btn_quit")->visible);
  Click(Centre(overlay, "btn_continue"));  // hidden: cannot be touched
  EXPECT_TRUE(PauseMenu::IsPaused());

  Click(Centre(overlay, "btn_replay"));
  EXPECT_FALSE(PauseMenu::IsPaused());
  EXPECT_EQ(BasePage_Manger::CurrentName(), "gamescreen");
  EXPECT_EQ(Game::levelState, Game::levelState_Play);
  // The click's second tick may already have run the new race once, so 1 is allowed as well as 0.
  EXPECT_LE(Game::levelTimer, 1);  // a fresh race clock
  // An unchanged save count proves that the abandoned race was not booked as a result.
  EXPECT_EQ(SaveData::saveCount, saves);
  // The extra ticks give a result page left over from the abandoned race time to appear if there
  // were one.
  Tick(40);
  EXPECT_EQ(BasePage_Manger::CurrentName(), "gamescreen");  // no result page
  EXPECT_TRUE(hudMC()->visible);
}

TEST_F(Hud, QuitWipesToTheTitleAndStopsTheRace) {
  OpenRace();
  Tick(5);
  PauseMenu::Pause(1);
  Click(Centre(PauseMenu::pauseMC, "btn_quit"));
  EXPECT_FALSE(PauseMenu::IsPaused());
  // Quit uses the ticked change, so right after the click the wipe is still running and the title
  // arrives within the 40 ticks below.
  EXPECT_TRUE(BasePage_Manger::isInTransition);
  Tick(40);
  EXPECT_EQ(BasePage_Manger::CurrentName(), "title");
  // The state has gone from play back to the menus, so the race no longer runs behind the title
  // page.
  EXPECT_EQ(Game::gameState, Game::gameState_UI);
}

}  // namespace
