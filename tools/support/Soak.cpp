/*
 * Runs around each game tick: BeforeTick feeds random input and, where it drives, the autopilot;
 * AfterTick compares the game's state with what the last tick left and derives page changes and
 * race starts and ends from the difference. The game sends no events for this, so both must be
 * called once per tick, in that order. RaceBegan and RaceEnded keep the counts that Summary
 * prints.
 */
#include "support/Soak.h"

#include <cstdio>
#include <string_view>

#include "career/GameVars.h"
#include "career/LevelItemInfoPart.h"
#include "frame/Utils.h"
#include "pages/BasePage_Manger.h"
#include "pages/PauseMenu.h"
#include "platform/host/HeadlessHost.h"
#include "race/Game.h"
#include "race/Main.h"

namespace torvane {

namespace {

constexpr uint64_t kInputStream = 0x9e3779b97f4a7c15ull;  // the input's seed apart from the game's
constexpr double kAutopilotShare = 1.0 / 3;

bool RaceInPlay() {
  return Game::gameState == Game::gameState_Play && Game::goPlayer &&
         Game::levelState == Game::levelState_Play;
}

}  // namespace

Soak::Soak(plat::HeadlessHost& host, uint64_t seed) : host_(host), input_(host, seed ^ kInputStream) {
  Utils::SeedRandom(seed);
}

void Soak::Log(const std::string& line) const {
  if (log) log("tick " + std::to_string(host_.ticks()) + ": " + line);
}

void Soak::RaceBegan() {
  ++races_;
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  // Months count from 0 here: month 2, day 14 gives 214, which Summary prints as 3-14. Without a
  // day the key is -1.
  const int32_t key = day ? day->month * 100 + day->day : -1;
  ++days_[key];
  // Whether the autopilot drives follows the game's own generator, so a
  // replay of the seed repeats it.
  autopilot_ = Utils::Random01() < kAutopilotShare;
  if (autopilot_) ++byAutopilot_;
  // The burst under way was planned before the driver was chosen, so its touches and keys are let
  // go first.
  input_.EndBurst();
  Log(std::string("race of month ") + std::to_string(day ? day->month + 1 : 0) + " day " +
      std::to_string(day ? day->day : 0) + " (" + (day ? day->eventType : std::string("no day")) + "), " +
      (autopilot_ ? "the autopilot drives" : "random input drives"));
}

void Soak::RaceEnded(const char* how) {
  if (std::string_view(how) == "finished") ++finished_;
  Log(std::string("race ended: ") + how + ", place " + std::to_string(Game::playerFinalPosition + 1) +
      " after " + std::to_string(lastLevelTimer_) + " race ticks");
  // Flags the autopilot pressed have no finger or key behind them whose release would clear them.
  if (autopilot_) Autopilot::ReleaseAll();
  autopilot_ = false;
}

void Soak::BeforeTick() {
  // While paused the race stands still: random input finds the overlay's
  // buttons whoever drives.
  input_.driving = !autopilot_ || PauseMenu::IsPaused();
  input_.BeforeTick();
  if (autopilot_ && RaceInPlay()) pilot_.Press(Game::goPlayer, Game::road.get());
}

std::string Soak::AfterTick() {
  ++ticks_;
  raceTick_ = RaceInPlay();
  const std::string page = BasePage_Manger::CurrentName();
  // An empty name is passed over, so coming back to the same page after one does not count as a
  // new visit.
  if (!page.empty() && page != page_) {
    ++pages_[page];
    Log("page " + page);
  }
  if (!page.empty()) page_ = page;

  const bool nowInRace = Game::gameState == Game::gameState_Play && Game::goPlayer &&
                         (Game::levelState == Game::levelState_Play);
  // A restart can happen within one tick, with a race in play before and after. It shows as
  // another player object or a timer that ran backwards, say from 1200 to 3.
  const bool restarted =
      nowInRace && inRace_ && (Game::goPlayer != lastPlayer_ || Game::levelTimer < lastLevelTimer_);
  // The end is handled before the beginning, so a restart logs both, and before lastLevelTimer_ is
  // updated, so the log gives the old race's length.
  if (inRace_ && (!nowInRace || restarted)) {
    const bool over =
        Game::levelState == Game::levelState_Complete || Game::levelState == Game::levelState_Null;
    RaceEnded(restarted ? "restarted" : over ? (Game::levelSuccessFlag ? "finished" : "failed") : "left");
  }
  if (nowInRace && (!inRace_ || restarted)) RaceBegan();
  inRace_ = nowInRace;
  if (nowInRace) {
    lastLevelTimer_ = Game::levelTimer;
    lastPlayer_ = Game::goPlayer;
    // The first takeover tick is 2701. While the game is paused random input keeps control, as it
    // has to find the way out of the overlay.
    if (!autopilot_ && Game::levelTimer > kRandomRaceTicks && !PauseMenu::IsPaused()) {
      input_.EndBurst();
      autopilot_ = true;
      ++takenOver_;
      Log("the autopilot takes over");
    }
  }

  // The autopilot holds flags with nothing pressed, so the check applies only while random input
  // drives.
  if (input_.BurstJustEnded() && !autopilot_) {
    std::string held;
    if (Main::left1) held += " left1";
    if (Main::right1) held += " right1";
    if (Main::down1) held += " down1";
    if (Main::speed1) held += " speed1";
    if (!held.empty())
      return "with every finger, the mouse and every key up after a burst, still set:" + held + " (page \"" +
             page_ + "\", level state " + std::to_string(Game::levelState) + ")";
  }
  return {};
}

std::string Soak::Summary() const {
  std::string s = "pages visited:";
  // Goes by the list of known pages rather than by the visits, so pages never reached show up with
  // 0.
  for (const char* name : BasePage_Manger::kPageNames) {
    auto it = pages_.find(name);
    s.append(" ").append(name).append(" ").append(std::to_string(it == pages_.end() ? 0 : it->second));
  }
  s.append("\ndays raced (month-day: races):");
  for (const auto& [key, n] : days_) {
    s.append(" ").append(std::to_string(key / 100 + 1)).append("-").append(std::to_string(key % 100));
    s.append(": ").append(std::to_string(n));
  }
  s.append("\nraces ").append(std::to_string(races_)).append(": ").append(std::to_string(byAutopilot_));
  s.append(" by the autopilot, ").append(std::to_string(takenOver_)).append(" taken over by it, ");
  s.append(std::to_string(finished_)).append(" finished; bursts ").append(std::to_string(input_.Bursts()));
  return s;
}

}  // namespace torvane
