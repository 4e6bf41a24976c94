#pragma once
// Race positions and racers: the racer list of the race, places from the
// distance run, the rubber-band offset and the racer profiles with their
// championship points.
#include <cstdint>
#include <optional>
#include <vector>

#include "career/BendArrowMark.h"
#include "career/RacerProfile.h"
#include "platform/store/StoreValue.h"

namespace torvane {

class GameObj;

class Game_Torvane {
 public:
  static constexpr int32_t numProfiles = 40;
  static constexpr int32_t numRounds = RacerProfile::numRounds;
  static constexpr int32_t numAIRacers = 32;

  static std::vector<GameObj*> racerList;         // every racer of the race, in set-up order
  static std::vector<GameObj*> currentPositions;  // race order, first place first; every tick
  static std::vector<GameObj*> finalPositions;    // the last frozen order; empty before any
  // The player's standing between the rearmost car (0) and the foremost (1).
  static double rubberBandAISpeedOffset;
  static std::vector<RacerProfile> racerProfiles;  // the player's profile first
  static std::vector<RacerLevelTime> racerLevelTimes;

  // The 40 profiles ("PLAYER", "PLAYER2".."PLAYER40", results -1) and the
  // lap-record table.
  static void InitRacerProfiles();
  // Empties the racer list; the day's set-up, before any car is placed.
  static void ResetRacerList();
  static void AddToRacerList(GameObj* car);
  // Places from 0 by zpos, largest first (equal distances keep list order);
  // with freeze set, also each racer's final place and time, and the frozen
  // order.
  static void CalculateRacePositions(bool freeze = false);
  // The rubber-band offset from the player's zpos between the lowest and the
  // highest car; 1 when all stand level or there is no player car.
  static void UpdatePlayerRacePositionStuff();
  // The player's index in the frozen order (or the current one); -1 when absent.
  static int32_t GetFinalPlayerPosition();
  static int32_t GetCurrentPlayerPosition();
  // The first profile with isPlayer; none when no profile has it.
  static RacerProfile* GetPlayerProfile();
  // Points 100, 98, ... down the frozen order into each car's profile at
  // that round. A racerID or round outside the profiles is skipped.
  static void StoreChampionshipRaceResults(int32_t round);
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
  // Whether every car but the player has touched the player.
  static bool AreAllCarsTouched();

  // The save slot's key "racerProfiles".
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);
};

}  // namespace torvane
