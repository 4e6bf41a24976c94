#pragma once
// The car records, the player's handling values for the current race and
// the AI speed constants. Speeds are road units per tick, rates per tick;
// the values are computed at each race start and fixed through the race.
#include <cstdint>
#include <vector>

#include "career/CarInfo.h"
#include "platform/store/StoreValue.h"

namespace torvane {

class CarData {
 public:
  static constexpr int32_t MaxUpgrade = 10;  // highest upgrade level

  static std::vector<CarInfo> carInfo;  // the one car, "Dirt Boy"

  // --- the player's handling, from the selected car's upgrade levels ---
  static double accelModifier;    // fraction of the gap to top speed gained per tick
  static double accel;            // most speed gained in one tick
  static double decel;            // most speed lost in one tick of braking
  static double coastDecel;       // speed lost per tick with no pedal
  static double maxSpeed;         // top speed before turbo and surface
  static double turnAccel;        // unused by the steering
  static double maxTurnVel;       // largest sideways speed from steering
  static double turboMaxVel;      // top extra speed of the turbo
  static double turboCharge;      // turbo meter per tick per racer drafted
  static double tinyTurboCharge;  // turbo meter per tick of driving
  static double tyreWear;         // tyre health lost per tick in a bend
  static double offroadModifier;  // 0..1: how much off-road slowing is undone
  static double strength;         // health lost per hit

  // --- AI constants ---
  static double racerTopSpeedMin;  // placed speed and low end of the target
  static double racerTopSpeedMax;  // target at day skill 1
  static double racerSkillSpeedChange;
  static double racerRubberBandSpeedSubtractMax;  // taken off the target at rubber band 0
  static double racerAccelMin, racerAccelMax;

  // --- the cars' tyre model (set by the player car) ---
  static int32_t no_tyre;  // 1 once a tyre is worn out
  static int32_t slice_x;  // ticks of the worn tyre's pull

  static void InitOnce() { ResetEverything(); }
  // The car records afresh: all upgrades, the colour and the sponsor lost.
  static void ResetEverything();
  // The AI constants, then the player's handling from the selected car.
  static void InitForLevel();
  static void InitAIForLevel();
  // The record at the index; a car outside the list reads as car 0 (none
  // when the list is empty).
  static CarInfo* GetInfo(int32_t index);
  // The record of GameVars::selectedCar.
  static CarInfo* GetPlayerInfo();

  // The save slot's key "cardata".
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);
};

}  // namespace torvane
