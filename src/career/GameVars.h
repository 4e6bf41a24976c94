#pragma once
// The shared game state: the chosen day, the per-race counters, flags and
// clocks, values set per race by the race objects, the start procedures,
// the tuning constants of the car code, the car sponsors and paint colours,
// and the career settings kept in the save slot.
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
  static inline bool takingADump = false;  // a screen dump runs; never set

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
  static double player_roadpush;  // factor of the road-curve push on the player car
  static bool bonusMode;          // the car code's bonus branches; never set

  // --- the start procedures (set by the day's set-up) ---
  static bool doingRollingStart;       // both phases of a rolling start
  static bool doingRollingStartFinal;  // its final phase
  static int32_t rollingStartTimer;    // ticks left
  static bool doingNormalStart;        // a standing start runs
  static int32_t normalStartTimer;     // ticks since it began
  // Whether the standing start holds the cars.
  static bool IsDoingNormalStart() { return doingNormalStart; }

  // --- tuning constants of the car code ---
  static constexpr double gravity_GO = 2;  // added to a falling object's vertical speed per tick
  static constexpr int32_t maxYVel = 50;   // fastest fall, road units per tick
  static constexpr int32_t JumpYVel_Hump = -20, JumpYVel_Apex = -30, JumpYVel_Ramp = -40;  // jump kinds 1..3
  static constexpr int32_t rollingStartZvel = 5;               // every car's speed while rolling
  static constexpr double normalCameraYOffset = 300;           // camera height above the car
  static constexpr double normalCameraZOffset = -13;           // camera depth from the car, segments
  static constexpr double turboDecelWhenInUse = 0.01;          // turbo meter spent per tick
  static constexpr int32_t player_turboMaxRechargeTime = 300;  // ticks
  static constexpr int32_t numLanes = 8;
  static constexpr int32_t checkpointTimerAdder = 900;  // ticks a checkpoint adds to raceTimer
  static constexpr double player_yChangeFrameMul = 88;  // vertical curvature to sprite frame offset
  static constexpr int32_t player_yChangeFrameLimit = 1;
  static constexpr double spinForceToVisibleMultiplier = 0.1;
  static constexpr double scale_car1 = 1.25;          // car sprite scale
  static constexpr double rollingStartSpeed = 4;      // an AI racer's first speed, replaced in its set-up
  static constexpr double start_swoop_time = 45;      // ticks of the start swoop
  static constexpr double start_countdown_time = 50;  // ticks of the start countdown

  // --- tables ---
  static constexpr int32_t numPaintColors = 16;

  static void InitOnce() { ResetEverything(); }
  // A new career.
  static void ResetEverything();
  // The per-race state.
  static void InitForLevel();
  // One tick of the standing start: it ends once its count reaches two
  // seconds. One tick of the rolling start: it ends when its timer drops
  // below 0.
  static void UpdateNormalStart();
  static void UpdateRollingStart();
  // The rolling start's first phase (fps x 99999 ticks) when the race intro
  // is on; with it off, no rolling start.
  static void InitRollingStart();
  // No rolling start; a standing start is left as it is.
  static void ClearRollingStart();
  // A standing start of two seconds, with the HUD's start lights.
  static void InitNormalStart();
  // No standing start, its count 0.
  static void EndNormalStart();
  // Whether a rolling start runs (either phase), and whether its final phase
  // has begun.
  static bool IsDoingRollingStart() { return doingRollingStart; }
  static bool IsDoingRollingStartFinal() { return doingRollingStartFinal; }
  // The final phase of the rolling start, ending two seconds later.
  static void InitRollingStartFinal();

  // Level 0 "none" x1, levels 1..6 "sponsor 1".."sponsor 6" x2..x7; a level
  // outside the table reads as level 0 and writes a debug-log line.
  static const CarSponsor& GetCarSponsor(int32_t level);
  // 3 for place 0, 2 for places 1..4, 1 for places 5..14, else 0.
  static int32_t GetMedalFromPlace(int32_t place);
  // Red, green and blue (0..255) of a paint colour 0..15; an index outside
  // the table reads as colour 0 and writes a debug-log line.
  static std::array<int32_t, 3> GetColorRGBArrayByIndex(int32_t index);
  // The engine sound's playback rate: 3 at any speed ratio, and in the air.
  static double GetGearTime(double speedRatio) { return 3; }
  static double GetGearTimeMax() { return 3; }

  // The save slot's key "gamevars".
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);
};

}  // namespace torvane
