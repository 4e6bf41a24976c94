#pragma once
// The one object the achievements call their test and pass functions on, by
// the names the achievements document gives, and the per-race fields the
// driving and collision code set for those tests. Names are bound through
// fixed tables: an unknown function name finds nothing, an unknown field
// name reads as false. A test reads its parameters from the shared lists of
// Utils; nothing here allocates on a test.
#include <cstdint>
#include <string_view>

namespace torvane {

class AchievementTestFunctions {
 public:
  using TestFn = bool (AchievementTestFunctions::*)();
  using PassFn = void (AchievementTestFunctions::*)();

  // --- per-race fields (ResetForLevel at every race start) ---
  int32_t num_hits = 0;
  int32_t race_time = 999999;  // 9999999 after the first reset
  int32_t race_place = 99999;  // 9999999 after the first reset
  bool off_road_edge = false;
  bool at_full_boost = false;
  bool hit_another_car = false;       // the player's car met another car this race
  bool used_brake = false;            // the player braked this race
  bool released_accelerator = false;  // the player let go of the accelerator this race
  bool caused_another_car_to_crash = false;
  bool crashed = false;  // the player's car exploded this race
  bool hit_MyRoadBlock = false;
  int32_t boost_times_used = 0;
  int32_t num_crashes = 0;  // the player's explosions this race
  int32_t top_speed_int = 0;
  int32_t numNitroOvertakes = 0;

  // Sets the per-race fields to their race-start values.
  void ResetForLevel();
  // Run at the start of every test pass; nothing to refresh.
  void UpdateFromGameVars() {}

  // The function of that name, or none.
  static TestFn FindTest(std::string_view name);
  static PassFn FindPass(std::string_view name);
  // A per-race field by name; none for a name that is not one. A flag reads
  // as 0 or 1 when an integer is asked for.
  const int32_t* IntField(std::string_view name) const;
  const bool* FlagField(std::string_view name) const;

  // --- tests (parameters by name from Utils' lists) ---
  bool AchTest_Stat_GreaterOrEqual();  // stat, value
  bool AchTest_IntGreaterOrEqual();    // variable, value
  bool AchTest_IntLessOrEqual();       // variable, value
  bool AchTest_FlagSet();              // flag
  bool AchTest_FlagNotSet();           // flag
  bool AchTest_GetCash();              // cash
  bool AchTest_PercentComplete();      // value
  bool AchTest_LevelTime();            // the race clock at 300 ticks or more
  bool AchTest_NitroOvertake();        // number
  bool AchTest_FinishPlace();          // place, 1 for first; only once the race is complete
  bool AchTest_FinishAll();            // every track complete
  bool AchTest_TouchAllCars();
  bool AchTest_FormulaA() { return false; }  // the season is never 3
  bool AchTest_NotUsingSpecialCar() { return true; }
  bool AchTest_LevelUnlocked() { return true; }
  bool AchTest_DontHitSides() { return true; }
  bool AchTest_Speed() { return false; }
  bool AchTest_Place() { return false; }
  bool AchTest_UsingSpecialCar() { return false; }
  bool AchTest_FullyUpgrade() { return false; }
  bool AchTest_PurchaseAllCars() { return false; }
  bool AchTest_WinAllLevels() { return false; }
  bool AchTest_CompleteAllLevels() { return false; }
  bool AchTest_AllGreenLights() { return false; }
  bool AchTest_LevelComplete() { return false; }
  bool AchTest_MyRoadBlocks() { return false; }
  bool AchTest_Nitros() { return false; }
  bool AchTest_CashPickup() { return false; }
  bool AchTest_FinishTime() { return false; }
  bool AchTest_Falls() { return false; }

  // --- passes ---
  void AchPass_Null() {}
  void AchPass_Cash();  // cash: added to the score
  void AchPass_UnlockLevel() {}
  void AchPass_UnlockCar() {}

 private:
  // The field named by the parameter, as an integer; none when unknown
  // (logged).
  const int32_t* IntParamField(std::string_view param, int32_t& flagValue) const;
};

}  // namespace torvane
