// `set` names of the career's lasting side: the score and every statistic
// by its name, quoted where it holds blanks (set "Total Laps Completed" 19),
// and the step `set stat NAME VALUE`, which takes statistics only. A time
// statistic is given in whole seconds.
#include <cstdint>
#include <string>

#include "career/Stats.h"
#include "race/Game.h"
#include "session/Session.h"

namespace session {
namespace {

constexpr int64_t kTicksPerSecond = 30;

const SettingRegistration score({"score", "the career's score",
                                 [](const std::string& v) { return CheckInt("score", v, 0, INT32_MAX); },
                                 [](const std::string& v) {
                                   torvane::Game::currentScore = static_cast<int32_t>(*ToInt(v));
                                   return std::string();
                                 }});

int64_t TicksPerUnit(const torvane::StatDef& def) { return def.displayType == "time" ? kTicksPerSecond : 1; }

const torvane::StatDef* FindStatistic(const std::string& name) {
  for (const torvane::StatDef& def : torvane::Stats::kStatDefs)
    if (def.name == name) return &def;
  return nullptr;
}

std::string CheckStatistic(const std::string& name, const std::string& v) {
  const torvane::StatDef* def = FindStatistic(name);
  if (!def) return "no statistic named \"" + name + "\"";
  return CheckInt(name, v, 0, INT32_MAX / TicksPerUnit(*def));
}

std::string ApplyStatistic(const std::string& name, const std::string& v) {
  const torvane::StatDef* def = FindStatistic(name);
  torvane::Stat* s = torvane::Stats::Find(name);
  if (!def || !s) return "no statistic named \"" + name + "\"";
  s->value = static_cast<int32_t>(*ToInt(v) * TicksPerUnit(*def));
  s->hasBeenSet = true;
  return std::string();
}

// One `set` name per statistic, from the statistics' own table.
struct StatisticSettings {
  StatisticSettings() {
    for (const torvane::StatDef& def : torvane::Stats::kStatDefs) {
      const std::string name(def.name);
      SettingTable::Add({name, def.displayType == "time" ? "that statistic, in seconds" : "that statistic",
                         [name](const std::string& v) { return CheckStatistic(name, v); },
                         [name](const std::string& v) { return ApplyStatistic(name, v); }});
    }
  }
};
const StatisticSettings statistics;

}  // namespace

static const StepRegistration sessionStep_set_stat(
    {"set stat", "set stat NAME VALUE", 2, 2, [](const Args& a) { return CheckStatistic(a[0], a[1]); },
     [](Session&, const Args& a) { return ApplyStatistic(a[0], a[1]); }});

}  // namespace session
