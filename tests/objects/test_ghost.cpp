// The recording of a time-trial run and its ghost cars: the samples by
// index, recording from the first crossing on without allocating, the lap
// rule that makes the ghosts, and ghosts replaying one recording apart.
#include <memory>
#include <vector>

#include "career/AI_EnemyWork.h"
#include "career/GameVars.h"
#include "career/LevelItemInfoPart.h"
#include "game/test_game_fixture.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "support/AllocationCounter.h"
#include "support/Autopilot.h"

namespace {

// Ghosts are told apart by pointer identity: a ghost is an active object, other than the player's
// car, that holds the very recording the car holds. Without the null check, objects with no
// recording would match a car that has none either. Game::goPlayer must be set. The pointers lead
// into GameObjects::objs, so they are not owned.
std::vector<GameObj*> Ghosts() {
  std::vector<GameObj*> out;
  for (GameObj& go : GameObjects::objs) {
    if (go.active && &go != Game::goPlayer && go.playerRecording &&
        go.playerRecording == Game::goPlayer->playerRecording)
      out.push_back(&go);
  }
  return out;
}

// Race state is global, so it is reset on both sides of each test.
class TimeTrial : public HeadlessGame {
 protected:
  void SetUp() override {
    racefixture::ResetRaceState();
    day = &racefixture::MakeDay(0, 3);
    // Set before StartDay, so that the race is started as a time trial.
    day->eventType = LevelItemInfoType::type_TIMETRIAL;
    ASSERT_TRUE(racefixture::StartDay(*day, 7));
    car = Game::goPlayer;
    ASSERT_NE(car, nullptr);
  }
  void TearDown() override {
    Autopilot::ReleaseAll();
    racefixture::ResetRaceState();
  }
  // One tick: the pilot's input is pressed first, so the update that follows acts on it.
  void Drive() {
    pilot.Press(car, Game::road.get());
    Game::UpdateGameplay();
  }
  LevelItemInfoPart* day = nullptr;
  GameObj* car = nullptr;
  Autopilot pilot;
};

}  // namespace

TEST(GhostRecording, GetItemAnswersNoneOutsideTheRecordedRange) {
  AI_EnemyWork work(3, 0);
  EXPECT_EQ(work.levelIndex, 3);
  EXPECT_EQ(work.GetItem(0), nullptr);
  EXPECT_EQ(work.GetItem(-1), nullptr);
  work.AddPos(1, -2, 30, 5, true);
  work.AddPos(4, 0, 31, 6, false);
  // Two samples make 0 and 1 the valid indices; 2 is the first past the end.
  const struct {
    int32_t index;
    bool some;
  } cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}, {1 << 30, false}};
  for (const auto& c : cases) EXPECT_EQ(work.GetItem(c.index) != nullptr, c.some) << c.index;
  EXPECT_EQ(work.GetItem(0)->zpos, 30);
  EXPECT_TRUE(work.GetItem(0)->xflip);
  EXPECT_EQ(work.GetItem(1)->frame, 6);
}

TEST(GhostRecording, ATenMinuteRunIsRecordedWithoutAllocating) {
  AI_EnemyWork work(0, 0);
  // Read after construction, so whatever the constructor allocates is not counted, only what
  // AddPos does up to kReserveTicks.
  const std::size_t before = testsupport::Allocations();
  for (size_t i = 0; i < AI_EnemyWork::kReserveTicks; ++i) work.AddPos(0, 0, double(i), 0, false);
  EXPECT_EQ(testsupport::Allocations(), before);
}

TEST_F(TimeTrial, OnlyATimeTrialRecordsAndNoSampleComesBeforeTheFirstCrossing) {
  ASSERT_TRUE(car->playerRecording);
  int ticks = 0;
  // The tick limit makes a car that never crosses fail the check below instead of looping forever.
  // The count is read before each drive, so the crossing tick's sample is left to `first`.
  while (car->currentLap < 1 && ticks < 2000) {
    EXPECT_EQ(car->playerRecording->Count(), 0) << ticks;
    Drive();
    ++ticks;
  }
  ASSERT_GE(car->currentLap, 1);
  const int32_t first = car->playerRecording->Count();
  EXPECT_EQ(first, 1);  // the crossing tick's own sample
  for (int k = 0; k < 30; ++k) Drive();
  EXPECT_EQ(car->playerRecording->Count(), first + 30);
  // With first at 1 this is index 30, the newest of 31 samples; it must equal where the car stands
  // after the tick.
  const AI_EnemyItem* last = car->playerRecording->GetItem(first + 29);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->zpos, car->zpos);
  EXPECT_EQ(last->xpos, car->xpos);

  // A race day keeps no recording.
  racefixture::ResetRaceState();
  ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(0, 1)));
  EXPECT_EQ(Game::goPlayer->playerRecording, nullptr);
}

TEST_F(TimeTrial, FromTheThirdCrossingEachCrossingAddsAGhostFromTheSecondLapsMark) {
  AI_EnemyWork& run = *car->playerRecording;
  for (int i = 0; i < 50; ++i) run.AddPos(i, 0, 1000 + i, i % 4, i % 2 == 0);
  // Emptied so that index 1 below is the mark of the second call in this test.
  car->checkpointRecordingZPositions.clear();
  const int32_t counts[] = {0, 10, 20, 30};
  size_t made = 0;
  for (int32_t n : counts) {
    while (run.Count() < n + 1) run.AddPos(0, 0, 0, 0, false);  // grows between crossings
    const int32_t length = run.Count();
    day->OnLapComplete(*car);
    EXPECT_EQ(car->checkpointRecordingZPositions.back(), length);
    made = Ghosts().size();
  }
  ASSERT_EQ(made, 2u);  // the third and fourth crossings
  const int32_t second = car->checkpointRecordingZPositions[1];
  for (GameObj* ghost : Ghosts()) {
    // A ghost's timer is the index of the sample it replays next, so both start at the second
    // mark.
    EXPECT_EQ(ghost->timer, second);
    EXPECT_TRUE(ghost->is3DObject);
    EXPECT_TRUE(ghost->collisionData.empty());
    EXPECT_FALSE(ghost->colFlag_canHitPlayer);
  }
}

TEST_F(TimeTrial, GhostsReplayOneRecordingApartAndWaitPastItsEnd) {
  auto run = std::make_shared<AI_EnemyWork>(0, 0);
  // The ghosts are never handed the recording directly; it is on the player's car before they are
  // initialised.
  car->playerRecording = run;
  GameObj* early = GameObjects::AddObj(0, 0, 0);
  GameObj* late = GameObjects::AddObj(0, 0, 0);
  GameObj* waiting = GameObjects::AddObj(0, 0, 0);
  ASSERT_TRUE(early && late && waiting);
  for (GameObj* g : {early, late, waiting}) g->InitAI_EnemyPlayer();
  late->timer = 5;
  waiting->timer = 100;
  // Nothing recorded: all wait at the origin.
  for (GameObj* g : {early, late, waiting}) {
    g->UpdateAI_EnemyPlayer();
    EXPECT_EQ(g->xpos, 0);
    EXPECT_EQ(g->ypos, 0);
    EXPECT_EQ(g->zpos, 0);
  }
  // Waiting does not advance the timer, so `early` still begins with sample 0.
  EXPECT_EQ(early->timer, 0);
  for (int i = 0; i < 20; ++i) run->AddPos(i * 2, -i, 500 + i, i, i % 3 == 0);
  for (int t = 0; t < 10; ++t) {
    early->UpdateAI_EnemyPlayer();
    late->UpdateAI_EnemyPlayer();
    waiting->UpdateAI_EnemyPlayer();
    EXPECT_EQ(early->zpos, 500 + t);
    // Each ghost reads at its own timer: at t = 3, `early` shows sample 3 and `late` sample 8, at
    // 508.
    EXPECT_EQ(late->zpos, 505 + t);
    EXPECT_EQ(late->xpos, (5 + t) * 2);
    EXPECT_EQ(late->frame, 5 + t);
    EXPECT_EQ(late->xflip, (5 + t) % 3 == 0);
    EXPECT_EQ(waiting->zpos, 0);
  }
  // Caught up with the end: it stays on the last sample.
  for (int t = 0; t < 10; ++t) late->UpdateAI_EnemyPlayer();
  // `late` enters the loop above at timer 15, uses samples 15 to 19 in five updates, and the other
  // five change nothing.
  EXPECT_EQ(late->zpos, 519);
  EXPECT_EQ(late->timer, 20);
}
