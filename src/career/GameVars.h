#pragma once
// The shared game state: the chosen day, the per-race counters, flags and
// clocks, values set per race by the race objects, the start procedures,
// the car sponsors and the career settings kept in the save slot.
// Ticks are thirtieths of a second.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "career/CarSponsor.h"
#include "platform/store/StoreValue.h"

namespace torvane {

class LevelItemInfoPart;
class LevelItemInfo;

class GameVars {
 public:
  // --- the chosen day (set by the calendar page; never cleared) ---
  static LevelItemInfoPart* currentLevelItemInfoPart;
  static LevelItemInfo* currentLevelItemInfo;  // its group

  // --- per race, reset by InitForLevel ---
  static int32_t levelPlayTime;  // ticks of the race so far
  static int32_t levelCash;      // the race's hit cash
  static bool showPassedAward;
  static int32_t raceTotalTimer;  // ticks
  static int32_t raceTimer;       // ticks
  static int32_t raceTimerMode;
  static bool playerFinishedRace;
  static bool playerFailedRace;
  static double playerFinalZ;  // segments
  static bool raceStartFlag;
  static int32_t checkpointTimer;  // ticks
  static double playerRot;         // sky scroll, px (0..1280)
  static double playeryRot;        // sky offset, px (-560..560)
  static int32_t cars_overtaken, cars_lapped, cars_spunoff;
  static int32_t MyRoadBlockshit;
  static int32_t numGatesSuccess, numGatesFail;
  static int32_t coinsCollected, fruitCollected;
  static int32_t numRacersActive;

  // --- set per race by others ---
  static int32_t numLaps;
  static double StartCheckpointZ;  // the start line's distance (segments)
  static double FinalCheckpointZ;  // nothing sets it
  static int32_t pitlaneStartZ, pitlaneEndZ, pitlaneX;

  // --- career settings ---
  static int32_t currentMonth;
  static int32_t selectedCar;
  static int32_t gameMode;  // always 0
  static int32_t trial_difficulty;
  static std::vector<CarSponsor> carSponsors;  // levels 0..6
  static std::string playerName;
  static bool levelSelectFirstTime, championshipFirstTime;
  static std::array<double, 3> levels0, levels1, levels2;
  static std::array<int32_t, 3> upgradeLevels;
  static std::array<bool, 3> SeasonsAvailable;
  static std::array<int32_t, 3> selectedColors;

  static constexpr double gravity_GO = 2;  // downward speed added per tick by two particle behaviours

  static void InitOnce() { ResetEverything(); }
  // A new career.
  static void ResetEverything();
  // The per-race state.
  static void InitForLevel();
  // Count the standing and the rolling start down by one tick.
  static void UpdateNormalStart();
  static void UpdateRollingStart();

  // Level 0 "none" x1, levels 1..6 "sponsor 1".."sponsor 6" x2..x7; a level
  // outside the table reads as level 0.
  static const CarSponsor& GetCarSponsor(int32_t level);
  // 3 for place 0, 2 for places 1..4, 1 for places 5..14, else 0.
  static int32_t GetMedalFromPlace(int32_t place);

  // The save slot's key "gamevars".
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);
};

}  // namespace torvane
