#include "career/LevelItemInfoPart.h"

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"

namespace torvane {

bool LevelItemInfoPart::IsRaceKind() const {
  return eventType == LevelItemInfoType::type_RACE || eventType == LevelItemInfoType::type_CHAMPIONSHIP_RACE;
}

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

int32_t LevelItemInfoPart::GetEventPassed() {
  if (IsRaceKind()) {
    const int32_t v = Game::playerFinalPosition;
    if (v < your_best) your_best = v;
    if (v <= best_place - 1) return 2;
    if (v <= pass_place - 1) return 1;
    return 0;
  }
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
    if (GameVars::cars_spunoff < 1) return 0;
    const int32_t v = pass_time * 30 - levelTimer;
    if (v < your_best) your_best = v;
    if (v <= best_time * 30) return 2;
    if (v <= pass_time * 30) return 1;
    return 0;
  }
  return 0;
}

void LevelItemInfoPart::InitForLevel() {
  // Stand-in: the player's car only.
  GameVars::numLaps = numLaps;
  Game_Torvane::racerList.clear();
  const GameObj* start = GameObjects::GetGameObjByName("checkpoint_start");
  const double z = start ? start->zpos : 0;
  // The car is placed only when the pool has room; the race tick copes
  // with a day that has no player car.
  Game::goPlayer = GameObjects::AddObj(0, 0, z);
  if (Game::goPlayer) Game::goPlayer->InitPlayer();
}

void LevelItemInfoPart::OnUpdate() {
  // Stand-in: no timed rules.
}

void LevelItemInfoPart::OnLapComplete(GameObj&) {
  // Stand-in: no lap rules.
}

void LevelItemInfoPart::OnLevelComplete() {
  if (IsRaceKind() && Game::goPlayer) {
    Game::playerFinalPosition = Game::goPlayer->finalRacePosition;
    Game::playerFinalTime = Game::goPlayer->finalRaceTime;
  }
  lastResult = GetEventPassed();
  if (lastResult > result) {
    result = lastResult;
    GameVars::showPassedAward = true;  // the result page announces it
  }
}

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

plat::StoreValue LevelItemInfoPart::ToSharedObject() const {
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("available", available);
  o.Set("played", played);
  o.Set("result", result);
  o.Set("your_best", your_best);
  o.Set("sponsorship_awarded", sponsorship_awarded);
  return o;
}

void LevelItemInfoPart::FromSharedObject(const plat::StoreValue& o) {
  if (const plat::StoreValue* v = o.Get("available")) available = v->AsBool(available);
  if (const plat::StoreValue* v = o.Get("played")) played = v->AsBool(played);
  if (const plat::StoreValue* v = o.Get("result")) result = v->AsInt(result);
  if (const plat::StoreValue* v = o.Get("your_best")) your_best = v->AsInt(your_best);
  if (const plat::StoreValue* v = o.Get("sponsorship_awarded"))
    sponsorship_awarded = v->AsInt(sponsorship_awarded);
}

}  // namespace torvane
