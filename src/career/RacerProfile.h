#pragma once
// One racer of the career: its name and the points of each of the 12
// championship races, -1 for a race not yet run. The profile of index i
// stands for the car with racerID i; 0 is the player.
#include <array>
#include <cstdint>
#include <string>

namespace torvane {

class RacerProfile {
 public:
  static constexpr int32_t numRounds = 12;

  RacerProfile() { championshipResults.fill(-1); }
  RacerProfile(std::string n, double s) : name(std::move(n)), skill(s) { championshipResults.fill(-1); }

  // Writes one round's points; a round outside 0..11 is ignored.
  void SetChampionshipScore(int32_t round, int32_t points) {
    if (round >= 0 && round < numRounds) championshipResults[static_cast<size_t>(round)] = points;
  }

  std::string name;
  double skill = 0;        // nothing reads it
  int32_t finishTime = 0;  // the player's last finish time, ticks
  bool isPlayer = false;
  std::array<int32_t, numRounds> championshipResults{};
  int32_t championshipTotalScore = 0, championshipScore = 0;
};

// A lap record of a racer on a track; nothing reads them.
struct RacerLevelTime {
  int32_t racerID = 0, levelID = 0, time = 0;
};

}  // namespace torvane
