/*
 * Turns the function and field names written in the achievements document into calls and values.
 * FindTest and FindPass map a name to a member function, which the caller then invokes on the
 * shared object; parameters come from Utils, so they must be loaded before the call. Some tests
 * read per-race fields, by name through two more tables or directly, while others read game state
 * such as cash, the race clock or the tracks. ResetForLevel puts the fields back to their starting
 * values.
 */
#include "pages/AchievementTestFunctions.h"

#include <array>
#include <string>
#include <utility>

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/Stats.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "pages/BasePage_Manger.h"
#include "race/Game.h"
#include "road/Levels.h"

namespace torvane {

namespace {

using Self = AchievementTestFunctions;

// Names must match the document's text exactly. The array size is written out: a new row needs a
// larger number, and a number too large would leave trailing rows with an empty name and a null
// function.
constexpr std::array<std::pair<std::string_view, Self::TestFn>, 30> kTests = {{
    {"AchTest_Stat_GreaterOrEqual", &Self::AchTest_Stat_GreaterOrEqual},
    {"AchTest_IntGreaterOrEqual", &Self::AchTest_IntGreaterOrEqual},
    {"AchTest_IntLessOrEqual", &Self::AchTest_IntLessOrEqual},
    {"AchTest_FlagSet", &Self::AchTest_FlagSet},
    {"AchTest_FlagNotSet", &Self::AchTest_FlagNotSet},
    {"AchTest_GetCash", &Self::AchTest_GetCash},
    {"AchTest_PercentComplete", &Self::AchTest_PercentComplete},
    {"AchTest_LevelTime", &Self::AchTest_LevelTime},
    {"AchTest_NitroOvertake", &Self::AchTest_NitroOvertake},
    {"AchTest_FinishPlace", &Self::AchTest_FinishPlace},
    {"AchTest_FinishAll", &Self::AchTest_FinishAll},
    {"AchTest_TouchAllCars", &Self::AchTest_TouchAllCars},
    {"AchTest_FormulaA", &Self::AchTest_FormulaA},
    {"AchTest_NotUsingSpecialCar", &Self::AchTest_NotUsingSpecialCar},
    {"AchTest_LevelUnlocked", &Self::AchTest_LevelUnlocked},
    {"AchTest_DontHitSides", &Self::AchTest_DontHitSides},
    {"AchTest_Speed", &Self::AchTest_Speed},
    {"AchTest_Place", &Self::AchTest_Place},
    {"AchTest_UsingSpecialCar", &Self::AchTest_UsingSpecialCar},
    {"AchTest_FullyUpgrade", &Self::AchTest_FullyUpgrade},
    {"AchTest_PurchaseAllCars", &Self::AchTest_PurchaseAllCars},
    {"AchTest_WinAllLevels", &Self::AchTest_WinAllLevels},
    {"AchTest_CompleteAllLevels", &Self::AchTest_CompleteAllLevels},
    {"AchTest_AllGreenLights", &Self::AchTest_AllGreenLights},
    {"AchTest_LevelComplete", &Self::AchTest_LevelComplete},
    {"AchTest_MyRoadBlocks", &Self::AchTest_MyRoadBlocks},
    {"AchTest_Nitros", &Self::AchTest_Nitros},
    {"AchTest_CashPickup", &Self::AchTest_CashPickup},
    {"AchTest_FinishTime", &Self::AchTest_FinishTime},
    {"AchTest_Falls", &Self::AchTest_Falls},
}};

// AchPass_Null is a name that is found yet does nothing, unlike an unknown name, which is logged
// when the document is read.
constexpr std::array<std::pair<std::string_view, Self::PassFn>, 4> kPasses = {{
    {"AchPass_Null", &Self::AchPass_Null},
    {"AchPass_Cash", &Self::AchPass_Cash},
    {"AchPass_UnlockLevel", &Self::AchPass_UnlockLevel},
    {"AchPass_UnlockCar", &Self::AchPass_UnlockCar},
}};

// The strings are the names the document uses, so a renamed member must keep its string here.
constexpr std::array<std::pair<std::string_view, int32_t Self::*>, 7> kIntFields = {{
    {"num_hits", &Self::num_hits},
    {"race_time", &Self::race_time},
    {"race_place", &Self::race_place},
    {"boost_times_used", &Self::boost_times_used},
    {"num_crashes", &Self::num_crashes},
    {"top_speed_int", &Self::top_speed_int},
    {"numNitroOvertakes", &Self::numNitroOvertakes},
}};

constexpr std::array<std::pair<std::string_view, bool Self::*>, 8> kFlagFields = {{
    {"off_road_edge", &Self::off_road_edge},
    {"at_full_boost", &Self::at_full_boost},
    {"hit_another_car", &Self::hit_another_car},
    {"used_brake", &Self::used_brake},
    {"released_accelerator", &Self::released_accelerator},
    {"caused_another_car_to_crash", &Self::caused_another_car_to_crash},
    {"crashed", &Self::crashed},
    {"hit_MyRoadBlock", &Self::hit_MyRoadBlock},
}};

// The return type is the table's own pointer type, so nullptr can stand for "not found" in each
// table. The scan is linear and the first equal name wins.
template <class Table>
auto Lookup(const Table& table, std::string_view name) -> decltype(table[0].second) {
  for (const auto& [n, v] : table)
    if (n == name) return v;
  return nullptr;
}

void LogUnknownField(std::string_view name) {
  BasePage_Manger::LogOnce("achievements: no per-race field \"" + std::string(name) + "\"");
}

}  // namespace

void AchievementTestFunctions::ResetForLevel() {
  num_hits = 0;
  // Large starting values keep an at-most test false until a smaller value is stored: 9999999 <= 3
  // fails, where 0 would pass at once. The counters start at 0, so an at-most test on them can
  // hold from the start of the race.
  race_time = 9999999;
  race_place = 9999999;
  off_road_edge = false;
  at_full_boost = false;
  hit_another_car = false;
  used_brake = false;
  released_accelerator = false;
  caused_another_car_to_crash = false;
  crashed = false;
  hit_MyRoadBlock = false;
  boost_times_used = 0;
  num_crashes = 0;
  top_speed_int = 0;
  numNitroOvertakes = 0;
}

Self::TestFn AchievementTestFunctions::FindTest(std::string_view name) { return Lookup(kTests, name); }
Self::PassFn AchievementTestFunctions::FindPass(std::string_view name) { return Lookup(kPasses, name); }

const int32_t* AchievementTestFunctions::IntField(std::string_view name) const {
  auto member = Lookup(kIntFields, name);
  // A null member pointer differs from a pointer to any real member, so even a field at the very
  // start of the object is found.
  return member ? &(this->*member) : nullptr;
}

const bool* AchievementTestFunctions::FlagField(std::string_view name) const {
  auto member = Lookup(kFlagFields, name);
  return member ? &(this->*member) : nullptr;
}

// Integer fields are tried first. A flag is copied as 0 or 1 into flagValue and the result then
// points there, so the caller's variable must live as long as the pointer is used.
const int32_t* AchievementTestFunctions::IntParamField(std::string_view param, int32_t& flagValue) const {
  const std::string_view name = Utils::GetParamView(param);
  if (const int32_t* i = IntField(name)) return i;
  if (const bool* f = FlagField(name)) {
    flagValue = *f ? 1 : 0;
    return &flagValue;
  }
  LogUnknownField(name);
  return nullptr;
}

bool AchievementTestFunctions::AchTest_Stat_GreaterOrEqual() {
  return Stats::GetValueByName(Utils::GetParamView("stat")) >= Utils::GetParamInt("value");
}

bool AchievementTestFunctions::AchTest_IntGreaterOrEqual() {
  int32_t flag = 0;
  const int32_t* v = IntParamField("variable", flag);
  // An unknown field gives null and the test fails, here and in the at-most test alike, so a
  // misspelt name cannot make either one hold.
  return v && *v >= Utils::GetParamInt("value");
}

bool AchievementTestFunctions::AchTest_IntLessOrEqual() {
  int32_t flag = 0;
  const int32_t* v = IntParamField("variable", flag);
  return v && *v <= Utils::GetParamInt("value");
}

bool AchievementTestFunctions::AchTest_FlagSet() {
  const std::string_view name = Utils::GetParamView("flag");
  if (const bool* f = FlagField(name)) return *f;
  // An integer field counts as set when it is not 0, so a num_crashes of 2 reads as set.
  if (const int32_t* i = IntField(name)) return *i != 0;
  LogUnknownField(name);
  return false;
}

// Not the plain opposite of AchTest_FlagSet: an unknown name makes both false.
bool AchievementTestFunctions::AchTest_FlagNotSet() {
  const std::string_view name = Utils::GetParamView("flag");
  if (const bool* f = FlagField(name)) return !*f;
  if (const int32_t* i = IntField(name)) return *i == 0;
  LogUnknownField(name);
  return false;
}

bool AchievementTestFunctions::AchTest_GetCash() { return Game::cash >= Utils::GetParamInt("cash"); }

bool AchievementTestFunctions::AchTest_PercentComplete() {
  return Game::CalculatePercentComplete() >= Utils::GetParamInt("value");
}

bool AchievementTestFunctions::AchTest_LevelTime() { return GameVars::raceTimer >= 300; }

bool AchievementTestFunctions::AchTest_NitroOvertake() {
  return numNitroOvertakes >= Utils::GetParamInt("number");
}

bool AchievementTestFunctions::AchTest_FinishPlace() {
  if (Game::levelState != Game::levelState_Complete || !Game::goPlayer) return false;
  // finalRacePosition counts from 0 and the parameter from 1: place 3 accepts positions 0, 1 and
  // 2.
  return Game::goPlayer->finalRacePosition <= Utils::GetParamInt("place") - 1;
}

bool AchievementTestFunctions::AchTest_FinishAll() {
  for (const Level& track : Levels::list)
    if (!track.complete) return false;
  // Also reached with an empty track list, since nothing in it is incomplete.
  return true;
}

bool AchievementTestFunctions::AchTest_TouchAllCars() { return Game_Torvane::AreAllCarsTouched(); }

// Utils must hold the achievement's pass parameters here, not those of a test; TestAll loads them
// just before the call.
void AchievementTestFunctions::AchPass_Cash() {
  Game::currentScore = Utils::AddSaturated(Game::currentScore, Utils::GetParamInt("cash"));
}

}  // namespace torvane
