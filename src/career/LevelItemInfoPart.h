#pragma once
// One event day of the career: what is raced, its goals and prize, the
// countdowns of a race in progress and the player's progress on the day.
#include <cstdint>
#include <string>

#include "platform/store/StoreValue.h"

namespace plat {
class Clip;
class TextField;
}  // namespace plat
namespace torvane {

class LevelItemInfo;
class GameObj;

// The event kinds, as a day's eventType holds them.
struct LevelItemInfoType {
  static constexpr const char* type_NULL = "null";
  static constexpr const char* type_RACE = "race";
  static constexpr const char* type_CHAMPIONSHIP_RACE = "championship_race";
  static constexpr const char* type_OVERTAKE = "overtake";
  static constexpr const char* type_MyRoadBlockS = "MyRoadBlocks";
  static constexpr const char* type_GATES = "gates";
  static constexpr const char* type_GRUDGE = "grudge";
  static constexpr const char* type_TIMETRIAL = "timetrial";
};

class LevelItemInfoPart {
 public:
  std::string eventType = LevelItemInfoType::type_RACE;
  int32_t levelIndex = 0;  // the track
  LevelItemInfo* parentEvent = nullptr;
  int32_t month = 0;
  int32_t day = 0;
  int32_t numLaps = 5;
  int32_t numCars = 4;  // the player included
  double skillLevel = 0;
  int32_t timeToBeat = 1000;  // ticks
  int32_t numMyRoadBlocks = 0;
  int32_t MyRoadBlockSubType = 0;
  std::string MyRoadBlockPlacementMode;
  int32_t numGates = 0;
  int32_t gates_minX = 0, gates_maxX = 0;
  int32_t championshipIndex = 0;
  int32_t prizeTier = 0;                   // 0..5
  int32_t sponsorship_awarded = 0;         // car-sponsor level granted on a pass; 0 none
  int32_t pass_place = 0, best_place = 0;  // 1-based places
  int32_t pass_count = 0, best_count = 0;
  int32_t pass_time = 0, best_time = 0;  // seconds
  bool available = false;
  bool played = false;
  int32_t result = 0;      // best grade: 0 none or failed, 1 passed, 2 gold
  int32_t lastResult = 0;  // grade of the latest race
  int32_t your_best = 0;
  int32_t levelTimer = 0;  // ticks
  int32_t overtakeTimer = 0, overtakeTimerMax = 0;
  int32_t currentActiveGate = 0;
  int32_t numGatesPlaced = 0;  // gates the set-up made this race

  // The gates the active turn wraps at: those made, or numGates before a set-up.
  int32_t GatesInCourse() const { return numGatesPlaced > 0 ? numGatesPlaced : numGates; }

  // Whether the player's run is recorded (the time-trial kind).
  bool UsePlayerRecording() const;
  void Unlock() { available = true; }
  void AddAward_Pass(int32_t goal);
  void AddAward_Best(int32_t goal);
  void AddSponsorship(int32_t level) { sponsorship_awarded = level; }
  // The grade of the race just ended (0, 1 or 2); updates your_best.
  int32_t GetEventPassed();

  // Sets up the day's race on the built road and the placed layout, by the
  // day's kind: the cars (goPlayer of Game is the player's), the hitter
  // targets or gates, the start procedure and the day's countdowns. An
  // object the pool or the definitions cannot give is skipped with a
  // debug-log line; a day without a player car still runs.
  void InitForLevel();
  // One tick of play (not called once the level is complete): the timed
  // kinds' countdowns (ticks) and the grudge's spin-off end the day, at most
  // once a race, always as a completed day.
  void OnUpdate();
  // The day's hook when the player's car completes a lap at the start line;
  // nothing for every calendar kind.
  void OnLapComplete(GameObj& car);
  // Does nothing; no path calls it.
  void OnEventHappening(GameObj& car);
  // At the end of the day: the race kinds' final time (raceTotalTimer, also
  // the player's profile's finishTime), place in the frozen order, a
  // championship round's points, the wins and podiums; then the grade into
  // lastResult; a better grade raises result and sets showPassedAward.
  void OnLevelComplete();
  // Prize money for lastResult: 100, 500 or 1000, plus 10, 30 or 50 times
  // the prize tier.
  int32_t GetCashAward() const;

  bool IsRaceKind() const;
  // Whether the HUD shows the lap counter and the place: false for hitter days only.
  bool HudShowLaps() const { return eventType != LevelItemInfoType::type_MyRoadBlockS; }

  // --- texts (LevelItemInfoPart_Texts.cpp) ---
  // Shows the result panel of the day's kind inside `panel` (the result
  // page's `inner`, its six panels hidden) and writes the race's outcome
  // into its fields: place, time, counts against the pass goal, prize and
  // hit bonus. Time trial and null days show none.
  void SetLevelCompleteStuff(plat::Clip& panel) const;
  // One line: the track, then the laps and cars or the goals and time
  // limit, and the best result once played. No page shows it.
  std::string GetInfoString() const;
  // Several lines (track, event, goals, best once played) in the page
  // manager's two alternating colours, into the field; returns the last
  // line. No page shows it.
  std::string GetLevelInfoString(plat::TextField& field) const;
  // The kind's title and one-line description into `raceType` and
  // `race_description`, and the group sponsor's logo on `sponsorLogo`
  // (frame sponsorIndex + 1). No page shows it.
  void SetRaceInfoStuff(plat::Clip& clip) const;

  // The saved progress of the day.
  plat::StoreValue ToSharedObject() const;
  void FromSharedObject(const plat::StoreValue& o);
};

}  // namespace torvane
