#pragma once
// Race positions and racers: the racer list of the race, places from the
// distance run, the rubber-band offset and the racer profiles with their
// championship points.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "career/BendArrowMark.h"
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
  // --- bend warning marks ---
  static constexpr int32_t kBendArrowLaps = 10;   // laps of marks, whatever the day's count
  static constexpr int32_t kBendArrowLead = 300;  // segments before the bend
  // Every mark in order: lap by lap, the layout's blocks in order; absent
  // until the first race start.
  static std::optional<std::vector<BendArrowMark>> bendArrowPositions;
  static int32_t bendArrowNext;  // index of the next mark due
  // The HUD frame of a bend's curve: 1..3 left, 4..6 right by sharpness; 0
  // (no mark) for |c| < 2 or no number.
  static int32_t BendArrowFrame(double c);
  // The marks of ten laps, one per active "bend" block whose "bend_curve"
  // is at most -2 or at least 2, at its z0 + lap length x lap - 300.
  static void InitBendArrows();
  // One tick (no path calls it): the HUD's arrow stepped, then at most one
  // mark shown, once the player's zpos has reached the next one.
  static void UpdateBendArrows();
  static void ResetAllCarsTouched();

  // The save slot's key "racerProfiles".
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);

 private:
  static std::vector<GameObj*> order;  // sort buffer
};

}  // namespace torvane
