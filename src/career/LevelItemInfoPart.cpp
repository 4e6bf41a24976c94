/*
 * Carries one calendar day from set-up to reward, choosing by eventType at each stage.
 * InitForLevel places the cars and objects and sets the timers, OnUpdate counts them down and ends
 * the day, and OnLevelComplete rates the run through GetEventPassed as 0 (failed), 1 (passed) or 2
 * (best). GetCashAward pays by that latest rating, while result keeps the highest one reached.
 * Goals must be set through AddAward_Pass and AddAward_Best before a run is rated, and eventType
 * before either of them.
 */
#include "career/LevelItemInfoPart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/AI_EnemyWork.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/RacerProfile.h"
#include "career/Stats.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "platform/base/DebugLog.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/Road.h"

namespace torvane {

bool LevelItemInfoPart::IsRaceKind() const {
  return eventType == LevelItemInfoType::type_RACE || eventType == LevelItemInfoType::type_CHAMPIONSHIP_RACE;
}

// Also resets your_best to a value that a real result beats: huge for places and times, where
// lower is better, and 0 for counts. Calling it after FromSharedObject would therefore wipe the
// loaded best.
void LevelItemInfoPart::AddAward_Pass(int32_t goal) {
  if (IsRaceKind()) {
    pass_place = goal;
    your_best = 99999999;
  } else if (eventType == LevelItemInfoType::type_OVERTAKE ||
             eventType == LevelItemInfoType::type_MyRoadBlockS ||
             eventType == LevelItemInfoType::type_GATES) {
    pass_count = goal;
    your_best = 0;
  } else if (eventType == LevelItemInfoType::type_GRUDGE) {
    pass_time = goal;
    your_best = 999999999;
  }
}

// Stores the goal in the field its kind is rated by and leaves your_best to AddAward_Pass.
void LevelItemInfoPart::AddAward_Best(int32_t goal) {
  if (IsRaceKind()) {
    best_place = goal;
  } else if (eventType == LevelItemInfoType::type_OVERTAKE ||
             eventType == LevelItemInfoType::type_MyRoadBlockS ||
             eventType == LevelItemInfoType::type_GATES) {
    best_count = goal;
  } else if (eventType == LevelItemInfoType::type_GRUDGE) {
    best_time = goal;
  }
}

// Not a pure query: it also updates your_best. The higher goal is tested first, since a run that
// meets it normally meets the pass goal too.
int32_t LevelItemInfoPart::GetEventPassed() {
  if (IsRaceKind()) {
    const int32_t v = Game::playerFinalPosition;
    if (v < your_best) your_best = v;
    // Goals count places from 1 but the final position counts from 0: a best_place of 1 needs v =
    // 0, and a pass_place of 3 accepts 0 to 2.
    if (v <= best_place - 1) return 2;
    if (v <= pass_place - 1) return 1;
    return 0;
  }
  // Stays at -1 for kinds not rated by a count, which then fall through to the grudge test.
  int32_t count = -1;
  if (eventType == LevelItemInfoType::type_GATES) count = GameVars::numGatesSuccess;
  if (eventType == LevelItemInfoType::type_MyRoadBlockS) count = GameVars::MyRoadBlockshit;
  if (eventType == LevelItemInfoType::type_OVERTAKE) count = GameVars::cars_overtaken;
  if (count >= 0) {
    if (count > your_best) your_best = count;
    if (count >= best_count) return 2;
    if (count >= pass_count) return 1;
    return 0;
  }
  if (eventType == LevelItemInfoType::type_GRUDGE) {
    // Running out of time without a car spun off fails the day and leaves your_best as it was.
    if (GameVars::cars_spunoff < 1) return 0;
    // Ticks used, from the same product InitForLevel loaded into levelTimer. With pass_time 60 and
    // 600 ticks left, 1800 - 600 = 1200 ticks were used; a best_time of 45 allows 1350, so the
    // result is 2.
    const int32_t v = pass_time * 30 - levelTimer;
    if (v < your_best) your_best = v;
    if (v <= best_time * 30) return 2;
    if (v <= pass_time * 30) return 1;
    return 0;
  }
  return 0;
}

namespace {

constexpr double kNoStartLineZ = 1000;  // start depth on a track without a start line
constexpr double kCarSpacing = 20;      // depth from one car of a grid or column to the next
constexpr int32_t kCarsPerRow = 4;
constexpr int32_t kOvertakeTicks = 390;
constexpr double kGrudgeX = 200;
constexpr int32_t kGrudgePlayerLane = 2, kGrudgeOpponentLane = 5;
constexpr double kLoneDepth = 30;
constexpr const char* kHitterNames[] = {"obj_MyRoadBlock", "obj_roadsign", "obj_mylove",
                                        "obj_roadblocks",  "obj_superoil", "obj_pie"};

// A car from the pool; none, with a debug-log line, when the pool is full.
GameObj* TakeCar(double x, double z, const char* what) {
  GameObj* go = GameObjects::AddObj(x, 0, z);
  if (!go) plat::DebugLog::Write(std::string("Day set-up: the pool is full, no ") + what);
  return go;
}

// A null car, from a full pool, leaves goPlayer null, as InitForLevel set it.
void PlacePlayer(GameObj* go) {
  if (!go) return;
  go->InitPlayer();
  Game::goPlayer = go;
}

GameObj* PlaceObject(const char* def, double x, double z) {
  GameObj* go = Game::AddRoadGameObjectAt(def, x, 0, z, 0, 1);
  if (!go) plat::DebugLog::Write(std::string("Day set-up: no ") + def + " made");
  return go;
}

// A lane's x at the car's depth.
void PutInLane(GameObj& car, int32_t lane) {
  car.carLane = lane;
  car.xpos = car.GetLaneXPos(lane);
}

}  // namespace

bool LevelItemInfoPart::UsePlayerRecording() const { return eventType == LevelItemInfoType::type_TIMETRIAL; }

// Shared state is cleared before any car is placed, and the start line is looked up first because
// nearly every kind measures its depths from it.
void LevelItemInfoPart::InitForLevel() {
  GameVars::numLaps = numLaps;
  Game::goPlayer = nullptr;
  const int32_t lap = Game::road ? Game::road->GetLapLength() : 0;
  Game_Torvane::ResetRacerList();
  const GameObj* line = GameObjects::GetGameObjByName("checkpoint_start");
  const double s = line ? line->zpos : kNoStartLineZ;
  // A standing start left running by the last race would hold this one.
  GameVars::EndNormalStart();

  if (IsRaceKind()) {
    // Only full rows of four are placed: numCars 10 gives 8 cars. The player takes the last slot,
    // at the back of the grid.
    const int32_t cars = (numCars / kCarsPerRow) * kCarsPerRow;
    for (int32_t k = 0; k < cars; ++k) {
      GameObj* go = TakeCar(0, s - kCarSpacing * k, k == cars - 1 ? "player car" : "AI car");
      if (!go) continue;
      // Moves the grid one lap on. This comes before PutInLane, which works out x at the car's
      // final depth.
      go->zpos += lap;
      if (k == cars - 1) {
        PlacePlayer(go);
      } else {
        go->InitAIRacer(k + 1, numCars);
      }
      // Even rows use lanes 0, 2, 4, 6 and odd rows 1, 3, 5, 7, so the rows are staggered. For 8
      // cars the player is k = 7: lane 2 * 3 + 1 = 7, 140 behind the line.
      PutInLane(*go, 2 * (k % kCarsPerRow) + ((k / kCarsPerRow) % 2));
    }
    if (cars == 0) plat::DebugLog::Write("Day set-up: a race of under 4 cars places no player car");
    GameVars::InitRollingStart();
  } else if (eventType == LevelItemInfoType::type_OVERTAKE) {
    for (int32_t k = 0; k < numCars; ++k) {
      GameObj* go = TakeCar(0, s - kCarSpacing * k, k == numCars - 1 ? "player car" : "AI car");
      if (!go) continue;
      if (k == numCars - 1) {
        PlacePlayer(go);
      } else {
        go->InitAIRacer(k, numCars);
      }
      // A single column weaving between the two lanes 3 and 4, with the player last.
      PutInLane(*go, k % 2 == 0 ? 3 : 4);
    }
    GameVars::InitRollingStart();
    // Two clocks run on this day, and whichever runs out first ends it.
    overtakeTimer = overtakeTimerMax = kOvertakeTicks;
    levelTimer = timeToBeat;
  } else if (eventType == LevelItemInfoType::type_MyRoadBlockS) {
    // Keeps the index inside the six names of kHitterNames.
    const int32_t kind = std::clamp(MyRoadBlockSubType, 0, 5);
    const char* def = kHitterNames[kind];
    for (int32_t i = 0; i < numMyRoadBlocks; ++i) {
      // The random spot is the final one unless a sine mode below replaces both coordinates.
      const double z = Utils::RandBetweenInt(0, lap);
      const int32_t w = Game::road ? static_cast<int32_t>(Game::road->GetRoadWidth(z)) : 0;
      GameObj* go = PlaceObject(def, Utils::RandBetweenInt(-w, w), z);
      if (!go) continue;
      const bool sine1 = MyRoadBlockPlacementMode == "sine1";
      if (sine1 || MyRoadBlockPlacementMode == "sine2") {
        // Spreads the objects evenly over one lap from the start line; the loop does not run for a
        // count of 0, so the division is sound.
        go->zpos = s + (static_cast<double>(lap) / numMyRoadBlocks) * i;
        const double ws = Game::road ? std::trunc(Game::road->GetRoadWidth(go->zpos)) : 0;
        const double a = 2 * M_PI / numMyRoadBlocks * i;
        // sine1 swings ten times a lap to 0.7 of the road width, sine2 twenty times to 0.95. With
        // 40 objects in sine1, object 1 has 10 * a = pi / 2 and stands at the full 0.7.
        go->xpos = sine1 ? std::sin(10 * a) * 0.7 * ws : std::sin(20 * a) * 0.95 * ws;
      }
    }
    PlacePlayer(TakeCar(0, s, "player car"));
    GameVars::ClearRollingStart();
    levelTimer = timeToBeat;
  } else if (eventType == LevelItemInfoType::type_GATES) {
    const double gap = numGates > 0 ? static_cast<double>(lap) / numGates : 0;
    double z = s;
    int32_t placed = 0;
    for (int32_t i = 0; i < numGates; ++i) {
      z += gap;
      // Folds the depth back into the lap. With a lap of 6000, the line at 1000 and 4 gates, they
      // stand at 2500, 4000, 5500 and 7000 - 6000 = 1000, the last one on the line.
      if (z > lap) z -= lap;
      const int32_t d = Utils::RandBetweenInt(gates_minX, gates_maxX);
      const bool left = i % 2 == 0;
      // Gates alternate sides starting on the left, where x is negative; d is the random distance
      // from the centre.
      GameObj* go = PlaceObject(left ? "obj_roadsign9" : "obj_roadsign8", left ? -d : d, z);
      // Gates made keep consecutive numbers, so a gap cannot stall the course.
      if (go) go->gateIndex = placed++;
    }
    PlacePlayer(TakeCar(0, s, "player car"));
    GameVars::ClearRollingStart();
    currentActiveGate = 0;
    // Counts the gates really made, which may be fewer than numGates.
    numGatesPlaced = placed;
    levelTimer = timeToBeat;
  } else if (eventType == LevelItemInfoType::type_GRUDGE) {
    GameObj* player = TakeCar(-kGrudgeX, s, "player car");
    PlacePlayer(player);
    if (player) player->carLane = kGrudgePlayerLane;
    if (GameObj* rival = TakeCar(kGrudgeX, s, "grudge opponent")) {
      rival->InitAIRacer(0, 1, 1);
      rival->carLane = kGrudgeOpponentLane;
    }
    GameVars::ClearRollingStart();
    GameVars::InitNormalStart();
    // pass_time is in seconds; GetEventPassed uses the same factor of 30 to get back the time
    // used, so the two must change together.
    levelTimer = pass_time * 30;
  } else {
    // Remaining kinds, the time trial among them, get a lone player car at a fixed depth and no
    // timer.
    PlacePlayer(TakeCar(0, kLoneDepth, "player car"));
    GameVars::ClearRollingStart();
  }
}

namespace {

// Ends the day as completed, once: InitLevelState books and saves on every
// call, so a second end test holding in the same tick ends nothing more.
void EndDay() {
  if (Game::levelState == Game::levelState_Complete) return;
  // Set however the run went; whether a goal was met is decided separately by GetEventPassed.
  Game::levelSuccessFlag = true;
  Game::InitLevelState(Game::levelState_Complete);
}

// One tick of a countdown: ends the day when it has run out, then counts.
void CountDown(int32_t& timer) {
  // Tested before the decrement, so a timer of 2 goes to 1, then 0, and ends the day on the third
  // call.
  if (timer <= 0) EndDay();
  --timer;
}

}  // namespace

void LevelItemInfoPart::OnUpdate() {
  if (eventType == LevelItemInfoType::type_GRUDGE) {
    CountDown(levelTimer);
    // Checked after the countdown, so the tick in which the rival spins off counts towards the
    // time used.
    if (GameVars::cars_spunoff > 0) EndDay();
  } else if (eventType == LevelItemInfoType::type_OVERTAKE) {
    // Both clocks stand still during the rolling start, so it costs the player no time.
    if (GameVars::IsDoingRollingStart()) return;
    CountDown(overtakeTimer);
    CountDown(levelTimer);
  } else if (eventType == LevelItemInfoType::type_MyRoadBlockS ||
             eventType == LevelItemInfoType::type_GATES) {
    CountDown(levelTimer);
  }
}

void LevelItemInfoPart::OnLapComplete(GameObj& car) {
  // Only a time trial has lap rules: a lap mark per crossing and, from the
  // third crossing on, a ghost replaying the run from its second lap.
  if (eventType != LevelItemInfoType::type_TIMETRIAL || !car.playerRecording) return;
  // Notes how long the recording is at this crossing, for use as a starting point in it.
  car.checkpointRecordingZPositions.push_back(car.playerRecording->Count());
  if (car.checkpointRecordingZPositions.size() <= 2) return;
  GameObj* ghost = GameObjects::AddObj(0, 0, 0);
  if (!ghost) return;  // a full pool makes no ghost this lap
  ghost->InitAI_EnemyPlayer();
  // Entry 1 is the recording's length at the second crossing: with marks at 10, 900 and 1750 the
  // ghost starts at 900. Each later crossing adds another ghost from that same point.
  ghost->timer = car.checkpointRecordingZPositions[1];
}

void LevelItemInfoPart::OnEventHappening(GameObj&) {}

// Order matters: the final place has to be set before GetEventPassed reads it, and the finishing
// order must already be frozen for the place and the points.
void LevelItemInfoPart::OnLevelComplete() {
  if (IsRaceKind()) {
    Game::playerFinalTime = GameVars::raceTotalTimer;
    if (RacerProfile* me = Game_Torvane::GetPlayerProfile()) me->finishTime = GameVars::raceTotalTimer;
    // Without a player's car in the final order the place set before stands.
    const int32_t place = Game_Torvane::GetFinalPlayerPosition();
    if (place >= 0) Game::playerFinalPosition = place;
    if (eventType == LevelItemInfoType::type_CHAMPIONSHIP_RACE)
      Game_Torvane::StoreChampionshipRaceResults(championshipIndex);
    // Places count from 0, so 0 is a win and 0 to 2 are the podium; a win adds to both totals.
    if (Game::playerFinalPosition == 0) Stats::Add("Total Races Won", 1);
    if (Game::playerFinalPosition < 3) Stats::Add("Total Podium Finishes", 1);
  }
  lastResult = GetEventPassed();
  // A weaker replay never lowers the stored result, and the award is announced just when it rises.
  if (lastResult > result) {
    result = lastResult;
    GameVars::showPassedAward = true;  // the result page announces it
  }
}

// Pays by the latest run and not by the stored result, so a failed replay of a passed day earns
// the lowest sum. At prizeTier 3 the sums are 1150, 590 and 130.
int32_t LevelItemInfoPart::GetCashAward() const {
  switch (lastResult) {
    case 2:
      return 1000 + 50 * prizeTier;
    case 1:
      return 500 + 30 * prizeTier;
    default:
      return 100 + 10 * prizeTier;
  }
}

// Saves progress only; goals, timers and lastResult are left out, so the calendar has to be built
// again before loading.
plat::StoreValue LevelItemInfoPart::ToSharedObject() const {
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("available", available);
  o.Set("played", played);
  o.Set("result", result);
  o.Set("your_best", your_best);
  o.Set("sponsorship_awarded", sponsorship_awarded);
  return o;
}

// A key absent from the save leaves its field as it is. Load after AddAward_Pass, which would
// overwrite your_best.
void LevelItemInfoPart::FromSharedObject(const plat::StoreValue& o) {
  if (const plat::StoreValue* v = o.Get("available")) available = v->AsBool(available);
  if (const plat::StoreValue* v = o.Get("played")) played = v->AsBool(played);
  if (const plat::StoreValue* v = o.Get("result")) result = v->AsInt(result);
  if (const plat::StoreValue* v = o.Get("your_best")) your_best = v->AsInt(your_best);
  if (const plat::StoreValue* v = o.Get("sponsorship_awarded"))
    sponsorship_awarded = v->AsInt(sponsorship_awarded);
}

}  // namespace torvane
