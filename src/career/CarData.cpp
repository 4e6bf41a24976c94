/*
 * Holds the car records and turns the selected car's upgrade levels into the handling values of a
 * race. InitForLevel sets the AI constants, fetches the record of GameVars::selectedCar and
 * computes each value from it, so the records and the selection must be in place before it runs.
 * The results stay in statics until the next call, and an upgrade bought in between has no effect
 * on them. The save pair stores one array per field, and loading writes only into records that
 * already exist, so ResetEverything has to come first.
 */
#include "career/CarData.h"

#include <string>

#include "career/GameVars.h"
#include "platform/base/DebugLog.h"

namespace torvane {

std::vector<CarInfo> CarData::carInfo;

double CarData::accelModifier = 0.01;
double CarData::accel = 50;
double CarData::decel = 0.1;
double CarData::coastDecel = 0.05;
double CarData::maxSpeed = 6;
double CarData::turnAccel = 9;
double CarData::maxTurnVel = 50;
double CarData::turboMaxVel = 0.5;
double CarData::turboCharge = 0.002;
double CarData::tinyTurboCharge = 0.0002;
double CarData::tyreWear = 0.0003;
double CarData::offroadModifier = 0;
double CarData::strength = 0.015;

double CarData::racerTopSpeedMin = 6;
double CarData::racerTopSpeedMax = 7;
double CarData::racerSkillSpeedChange = 0.2;
double CarData::racerRubberBandSpeedSubtractMax = 0.5;
double CarData::racerAccelMin = 0.5;
double CarData::racerAccelMax = 10;

int32_t CarData::no_tyre = 0;
int32_t CarData::slice_x = 0;

// Emptying the list invalidates each pointer GetInfo has handed out, so callers must fetch the
// record again afterwards.
void CarData::ResetEverything() {
  carInfo.clear();
  CarInfo& car = carInfo.emplace_back("Dirt Boy", 1000);
  car.owned = true;
}

void CarData::InitAIForLevel() {
  racerTopSpeedMin = 6;
  racerTopSpeedMax = 7;
  racerSkillSpeedChange = 0.2;
  racerRubberBandSpeedSubtractMax = 0.5;
  racerAccelMin = 0.5;
  racerAccelMax = 10;
}

void CarData::InitForLevel() {
  InitAIForLevel();
  // Null when there are no records; every level then counts as 0 and the base values apply.
  const CarInfo* car = GetPlayerInfo();
  coastDecel = 0.05;
  accel = 50;
  turnAccel = 9;
  maxTurnVel = 50;
  tinyTurboCharge = 0.0002;
  // Base b plus gain g (level 10 less level 0) times L / 10; a level is
  // 0..10 by the record's own rule, so nothing is clamped.
  auto value = [car](double b, double g, int32_t slot) {
    const int32_t L = car ? car->GetUpgradeLevel(slot) : 0;
    return b + g * L / 10;
  };
  // At level 5 this gives 0.01 + 0.02 * 5 / 10 = 0.02. The gain is a double, so odd levels lose
  // nothing to integer division.
  accelModifier = value(0.01, 0.02, 0);
  decel = value(0.1, 0.1, 0);
  maxSpeed = value(6, 1, 0);
  turboCharge = value(0.002, 0.005, 1);
  // A negative gain makes upgrades lower the loss: level 10 gives 0.00021 here, and 0.014 for
  // strength.
  tyreWear = value(0.0003, -0.00009, 2);
  offroadModifier = value(0, 1, 3);
  strength = value(0.015, -0.001, 4);
  turboMaxVel = value(0.5, 0.5, 5);
}

CarInfo* CarData::GetInfo(int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(carInfo.size())) return &carInfo[static_cast<size_t>(index)];
  plat::DebugLog::Write("CarData: no car " + std::to_string(index) + ", car 0 used");
  return carInfo.empty() ? nullptr : &carInfo[0];
}

CarInfo* CarData::GetPlayerInfo() { return GetInfo(GameVars::selectedCar); }

plat::StoreValue CarData::ToSharedObject() {
  plat::StoreValue::Array colors, owned;
  plat::StoreValue::Array levels[CarInfo::numUpgrades];
  // Entry i of each array belongs to car i. Name and cost are not stored; they come from
  // ResetEverything.
  for (const CarInfo& c : carInfo) {
    colors.emplace_back(c.colorIndex);
    owned.emplace_back(c.owned);
    for (int k = 0; k < CarInfo::numUpgrades; ++k)
      levels[k].emplace_back(c.upgradeLevels[static_cast<size_t>(k)]);
  }
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("colors", std::move(colors));
  o.Set("owned", std::move(owned));
  for (int k = 0; k < CarInfo::numUpgrades; ++k)
    o.Set("upgradelevels" + std::to_string(k), std::move(levels[k]));
  // One sponsor level for every car: the last car's.
  o.Set("currentSponsor", carInfo.empty() ? 0 : carInfo.back().currentSponsor);
  return o;
}

void CarData::FromSharedObject(const plat::StoreValue* o) {
  if (!o || !o->IsObject()) return;
  const plat::StoreValue::Array* colors = o->Get("colors") ? o->Get("colors")->AsArray() : nullptr;
  const plat::StoreValue::Array* owned = o->Get("owned") ? o->Get("owned")->AsArray() : nullptr;
  const plat::StoreValue::Array* levels[CarInfo::numUpgrades];
  for (int k = 0; k < CarInfo::numUpgrades; ++k) {
    const plat::StoreValue* v = o->Get("upgradelevels" + std::to_string(k));
    levels[k] = v ? v->AsArray() : nullptr;
    // A single missing level array rejects the whole object.
    if (!levels[k]) return;
  }
  if (!colors || !owned) return;  // every array must be there before any car changes
  const int32_t sponsor = o->Get("currentSponsor") ? o->Get("currentSponsor")->AsInt(0) : 0;
  // Surplus entries are ignored, and a car beyond the end of an array keeps its value for that
  // field.
  for (size_t i = 0; i < carInfo.size(); ++i) {
    CarInfo& c = carInfo[i];
    if (i < colors->size()) c.colorIndex = (*colors)[i].AsInt(c.colorIndex);
    if (i < owned->size()) c.owned = (*owned)[i].AsBool(c.owned);
    for (int k = 0; k < CarInfo::numUpgrades; ++k) {
      if (i < levels[k]->size()) c.upgradeLevels[static_cast<size_t>(k)] = (*levels[k])[i].AsInt(0);
    }
    c.currentSponsor = sponsor;
  }
}

}  // namespace torvane
