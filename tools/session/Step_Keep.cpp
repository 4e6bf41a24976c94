// Session steps that compare a career across runs: keep FILE writes what a
// save slot holds of the career (cash, score, the player's car: paint,
// sponsor and upgrade levels, and each day: open, played, best grade) into
// FILE, one line a value; same FILE checks that the running game shows the
// same, naming every line that differs. A relative FILE is under --out.
#include <fstream>
#include <string>
#include <vector>

#include "career/CarData.h"
#include "career/CarInfo.h"
#include "career/LevelItemInfos.h"
#include "race/Game.h"
#include "session/Session.h"

namespace session {
namespace {

// The career, one line a value.
std::vector<std::string> CareerLines() {
  std::vector<std::string> lines;
  lines.push_back("cash " + std::to_string(torvane::Game::cash));
  lines.push_back("score " + std::to_string(torvane::Game::currentScore));
  if (const torvane::CarInfo* car = torvane::CarData::GetPlayerInfo()) {
    lines.push_back("paint " + std::to_string(car->colorIndex));
    lines.push_back("sponsor " + std::to_string(car->currentSponsor));
    std::string levels = "upgrades";
    for (int32_t slot = 0; slot < torvane::CarInfo::numUpgrades; ++slot) {
      levels += ' ';
      levels += std::to_string(car->GetUpgradeLevel(slot));
    }
    lines.push_back(levels);
  }
  int day = 0;
  for (const auto& group : torvane::LevelItemInfos::list) {
    for (const auto& d : group->days) {
      std::string line = "day ";
      line += std::to_string(++day);
      line += d->available ? " open" : " locked";
      line += d->played ? " played" : " new";
      line += " grade ";
      line += std::to_string(d->result);
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

std::string Keep(Session& s, const Args& a) {
  const std::filesystem::path path = s.OutPath(a[0]);
  std::ofstream out(path);
  for (const std::string& line : CareerLines()) out << line << '\n';
  out.close();
  return out ? std::string() : "could not write " + path.string();
}

std::string Same(Session& s, const Args& a) {
  const std::filesystem::path path = s.OutPath(a[0]);
  std::ifstream in(path);
  if (!in) return "cannot read " + path.string() + " (made by keep)";
  std::vector<std::string> kept;
  for (std::string line; std::getline(in, line);) kept.push_back(line);
  const std::vector<std::string> now = CareerLines();
  std::string diff;
  for (size_t i = 0; i < std::max(kept.size(), now.size()); ++i) {
    const std::string was = i < kept.size() ? kept[i] : "(nothing)";
    const std::string is = i < now.size() ? now[i] : "(nothing)";
    if (was != is) diff += "; kept \"" + was + "\", now \"" + is + "\"";
  }
  return diff.empty() ? std::string() : "the career differs from " + path.string() + diff;
}

std::string NoCheck(const Args&) { return {}; }

}  // namespace

SESSION_STEP(keep, "keep FILE", 1, 1, NoCheck, Keep);
SESSION_STEP(same, "same FILE", 1, 1, NoCheck, Same);

}  // namespace session
