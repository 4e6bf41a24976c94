#pragma once
// Race positions and racers: the racer list of the race, places from the
// distance run, the rubber-band offset and the racer profiles with their
// championship points.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/store/StoreValue.h"

namespace torvane {

class GameObj;

class Game_Torvane {
 public:
  static constexpr int32_t numProfiles = 40;
  static constexpr int32_t numRounds = 12;

  static std::vector<GameObj*> racerList;  // every racer of the race, the player's car included
  static double rubberBandOffset;          // added to the AI speeds
  // Championship points of each profile per round, -1 for a round not run;
  // the player's profile first.
  static std::vector<std::array<int32_t, numRounds>> racerProfiles;

  static void InitRacerProfiles();
  // Adds a car to the race's racers.
  static void AddToRacerList(GameObj* car);
  // Places from 0 by zpos, largest first; with final set, also each racer's
  // final place and time.
  static void CalculateRacePositions(bool final = false);
  // The player's place for the HUD and its pop-ups, each tick; today
  // nothing.
  static void UpdatePlayerRacePositionStuff();
  // The bend-warning arrows along the lap; today none are placed.
  static void InitBendArrows();
  static void ResetAllCarsTouched();

  // The save slot's key "racerProfiles".
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);

 private:
  static std::vector<GameObj*> order;  // sort buffer
};

}  // namespace torvane
