// Prints the career calendar as a new career builds it: each event group
// with its sponsor, and each day with its kind, track, laps, cars, AI skill,
// kind settings (times in ticks), pass and gold goals, prize tier and the
// car sponsor it awards. Runs no race.
//
//   calendar
#include <cstdio>
#include <string>

#include "career/LevelItemInfos.h"

using namespace torvane;

namespace {

std::string Place(int32_t p) {
  const int32_t tens = p % 100;
  const char* suffix = "th";
  if (tens < 11 || tens > 13) {
    if (p % 10 == 1) suffix = "st";
    if (p % 10 == 2) suffix = "nd";
    if (p % 10 == 3) suffix = "rd";
  }
  return std::to_string(p) + suffix;
}

// The kind's own settings.
std::string Settings(const LevelItemInfoPart& d) {
  char text[160] = "-";
  if (d.eventType == LevelItemInfoType::type_CHAMPIONSHIP_RACE) {
    std::snprintf(text, sizeof text, "index %d", d.championshipIndex);
  } else if (d.eventType == LevelItemInfoType::type_OVERTAKE) {
    std::snprintf(text, sizeof text, "%d ticks", d.timeToBeat);
  } else if (d.eventType == LevelItemInfoType::type_MyRoadBlockS) {
    std::snprintf(text, sizeof text, "%d of kind %d, %d ticks, \"%s\"", d.numMyRoadBlocks,
                  d.MyRoadBlockSubType, d.timeToBeat, d.MyRoadBlockPlacementMode.c_str());
  } else if (d.eventType == LevelItemInfoType::type_GATES) {
    std::snprintf(text, sizeof text, "%d gates, %d ticks, %d to %d from centre", d.numGates, d.timeToBeat,
                  d.gates_minX, d.gates_maxX);
  }
  return text;
}

// Pass and gold goals in the kind's own terms.
std::string Goals(const LevelItemInfoPart& d) {
  if (d.IsRaceKind()) return "pass " + Place(d.pass_place) + "  gold " + Place(d.best_place);
  if (d.eventType == LevelItemInfoType::type_GRUDGE)
    return "pass " + std::to_string(d.pass_time) + " s  gold " + std::to_string(d.best_time) + " s";
  return "pass " + std::to_string(d.pass_count) + "  gold " + std::to_string(d.best_count);
}

// Cars and skill play no part on the hitter and gates days.
bool HasField(const LevelItemInfoPart& d) {
  return d.eventType != LevelItemInfoType::type_MyRoadBlockS && d.eventType != LevelItemInfoType::type_GATES;
}

}  // namespace

int main() {
  LevelItemInfos::ResetEverything();
  int32_t days = 0;
  for (const auto& g : LevelItemInfos::list) {
    const LevelItemInfoSponsor* sponsor = LevelItemInfos::GetSponsorByIndex(g->sponsorIndex);
    std::printf("group %2d  \"%s\"  sponsor \"%s\"\n", g->index, g->eventName.c_str(),
                sponsor ? sponsor->name.c_str() : "?");
    for (const auto& d : g->days) {
      ++days;
      const bool field = HasField(*d);
      const bool grudge = d->eventType == LevelItemInfoType::type_GRUDGE;
      const std::string cars = field && !grudge ? std::to_string(d->numCars) : "-";
      char skill[16] = "-";
      if (field) std::snprintf(skill, sizeof skill, "%g", d->skillLevel);
      const std::string award = d->sponsorship_awarded ? std::to_string(d->sponsorship_awarded) : "-";
      std::printf(
          "  day %2d month %d  %-17s  track %2d  laps %2d  cars %2s  skill %5s  %-40s  %-22s  tier %d  award "
          "%s%s\n",
          d->day, d->month, d->eventType.c_str(), d->levelIndex, d->numLaps, cars.c_str(), skill,
          Settings(*d).c_str(), Goals(*d).c_str(), d->prizeTier, award.c_str(), d->available ? "  open" : "");
    }
  }
  std::printf("%zu groups, %d days\n", LevelItemInfos::list.size(), days);
  return 0;
}
