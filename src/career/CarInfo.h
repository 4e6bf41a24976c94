#pragma once
// One car record: name, cost, owned, paint colour, car-sponsor level and
// the levels 0..10 of its six upgrade slots with the price of the next one.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace torvane {

class CarInfo {
 public:
  static constexpr int32_t numUpgrades = 6;

  CarInfo(std::string name, int32_t cost) : name(std::move(name)), cost(cost) {}

  std::string name;
  int32_t cost = 0;  // cash; nothing buys cars
  bool owned = false;
  int32_t colorIndex = 0;      // paint colour 0..15 of GameVars
  int32_t currentSponsor = 0;  // car-sponsor level 0..6
  // Slot 0: acceleration, braking and top speed; 1 turbo charge; 2 tyre
  // wear; 3 off-road grip; 4 strength; 5 turbo top speed.
  std::array<int32_t, numUpgrades> upgradeLevels{};

  // A slot outside 0..5 reads as level 0 and costs the first price.
  int32_t GetUpgradeLevel(int32_t slot) const;
  // The price of the slot's next level: 100 + 300 L + 100 L squared.
  int32_t GetUpgradeCost(int32_t slot) const;
  // The level as a fraction of the highest, 0..1.
  double GetUpgradePercent(int32_t slot) const;
  // One level up, never above the highest.
  void IncrementUpgradeLevel(int32_t slot);
  // "top speed", "acceleration" or "turbo" for slots 0..2; "" otherwise.
  std::string GetUpgradeName(int32_t slot) const;
};

}  // namespace torvane
