#include "career/CarInfo.h"

#include <algorithm>
#include <limits>

#include "career/CarData.h"

namespace torvane {

namespace {

bool IsSlot(int32_t slot) { return slot >= 0 && slot < CarInfo::numUpgrades; }

}  // namespace

int32_t CarInfo::GetUpgradeLevel(int32_t slot) const {
  return IsSlot(slot) ? upgradeLevels[static_cast<size_t>(slot)] : 0;
}

int32_t CarInfo::GetUpgradeCost(int32_t slot) const {
  // Each level owned adds the step, and the step grows by 200 from 400. In
  // closed form, so a level from a damaged save can neither hang nor wrap.
  const double l = std::max(0, GetUpgradeLevel(slot));
  const double price = 100 + 300 * l + 100 * l * l;
  return static_cast<int32_t>(std::min<double>(price, std::numeric_limits<int32_t>::max()));
}

double CarInfo::GetUpgradePercent(int32_t slot) const {
  return static_cast<double>(GetUpgradeLevel(slot)) / CarData::MaxUpgrade;
}

void CarInfo::IncrementUpgradeLevel(int32_t slot) {
  if (!IsSlot(slot)) return;
  int32_t& level = upgradeLevels[static_cast<size_t>(slot)];
  if (level < CarData::MaxUpgrade) ++level;
}

std::string CarInfo::GetUpgradeName(int32_t slot) const {
  static const char* const names[] = {"top speed", "acceleration", "turbo"};
  return slot >= 0 && slot < 3 ? names[slot] : "";
}

}  // namespace torvane
