#pragma once
// The named career statistics, addressed by their exact names. A name that
// is not a statistic changes nothing and reads as 0. Time statistics count
// ticks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreValue.h"

namespace torvane {

struct Stat {
  std::string name;
  int32_t value = 0;
  std::string type = "highest";  // "highest" or "lowest"
  bool hasBeenSet = false;
  std::string displayType;  // "", "time" or "dollar"

  void Add(int32_t amount);
  void Test(int32_t candidate);
};

// One statistic of the career's list: its name and display type.
struct StatDef {
  std::string_view name;
  std::string_view displayType;  // "", "time" or "dollar"
};

class Stats {
 public:
  // The nineteen statistics in list order.
  static constexpr std::array<StatDef, 19> kStatDefs = {{
      {"Total Events Completed", ""},   {"Total Time Played", "time"}, {"Total Laps Completed", ""},
      {"Total Races Won", ""},          {"Total Podium Finishes", ""}, {"Total Draft Time", "time"},
      {"Total Boost Time", "time"},     {"Total Objects Hit", ""},     {"Total MyRoadBlocks Hit", ""},
      {"Total roadsign Hit", ""},       {"Total myloves Hit", ""},     {"Total roadblockss Hit", ""},
      {"Total superoils Hit", ""},      {"Total Pies Hit", ""},        {"Total Spins Caused", ""},
      {"Total Cars Hit", ""},           {"Total Cars Overtaken", ""},  {"Total Spins", ""},
      {"Most Money In Bank", "dollar"},
  }};

  static std::vector<Stat> statList;

  static void InitOnce() { ResetStats(); }
  // The nineteen statistics, in order, all 0.
  static void ResetStats();
  static void AddStat(std::string_view name);
  static void AddStat_Time(std::string_view name);
  static void AddStat_Dollar(std::string_view name);
  // A total grows by the amount.
  static void Add(std::string_view name, int32_t amount);
  // A record keeps the highest value given.
  static void Test(std::string_view name, int32_t candidate);
  // The value; whole seconds for a time statistic.
  static int32_t GetValueByName(std::string_view name);
  static Stat* Find(std::string_view name);

  // Texts by list index; an index outside the list gives "".
  static std::string GetNameString(int32_t index);
  // A time statistic as M:SS:HH, a dollar one as "$" and the number.
  static std::string GetValueString(int32_t index);
  // Every name, or every value text, each followed by a line break.
  static std::string GetAllNamesString();
  static std::string GetAllValuesString();
  static int32_t GetCount() { return static_cast<int32_t>(statList.size()); }
  // The name, ":  " and the value text.
  static std::string GetString(int32_t index);
  static std::string GetAllString();

  // The save slot's key "stats".
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);
};

}  // namespace torvane
