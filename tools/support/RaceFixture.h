#pragma once
// The race fixture of tests, benchmarks and tools (library
// torvane_racefixture; never linked into the game): the whole game started
// headless, one reset of every static holder a race touches, and one way to
// start a calendar day.
//
//   racefixture::HeadlessRun run;                 // start-up, as the game's
//   racefixture::ResetRaceState();                // a new career, no race
//   racefixture::StartCalendarDay(0, 7);          // day 7 of the calendar
//   LevelItemInfoPart& d = racefixture::MakeDay(3, 1);  // or a day of the
//   racefixture::StartDay(d);                     // test's own calendar
//
// Start a race only through StartDay or StartCalendarDay, and begin every
// test with ResetRaceState, so a new static holder is reset here once for
// all of them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "career/LevelItemInfoPart.h"
#include "platform/host/HeadlessHost.h"
#include "race/Main.h"

namespace torvane::racefixture {

// The game started headless: the store in a fresh temporary folder (removed
// again at the end), sound mixed offline and dropped, start-up by
// Main::Launch. One at a time.
class HeadlessRun {
 public:
  explicit HeadlessRun(const char* folderPrefix = "torvane-run");
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  std::string folder;  // the store's folder
  std::unique_ptr<plat::HeadlessHost> host;
  std::shared_ptr<Main> game;
};

// Every static holder a race touches as after start-up: a running race
// stopped, a new career (Game::ResetEverything: tracks, statistics, cars,
// achievements, game variables, hints, the built calendar with only day 1
// open, no money), the
// racer profiles, the per-race variables, no day chosen, an empty object
// pool and particles, no player car, no level state, the pause overlay closed,
// no pop-ups queued and no touch held.
void ResetRaceState();

// A calendar of one group with one open day on the track, made by the
// caller in place of the calendar's own (month and day number 0). Further
// groups the caller adds come after it.
LevelItemInfoPart& MakeDay(int32_t track, int32_t laps);

// Chooses the day (and its group) and starts its race, as the calendar does
// before it opens the race page. With a seed, the random generator is seeded
// just before, so the skid marks and the rest of the set-up repeat. Returns
// whether a race runs.
bool StartDay(LevelItemInfoPart& day, std::optional<uint64_t> seed = std::nullopt);

// The calendar's day of that date (LevelItemInfos::GetDayByDate) started
// as above; none, with nothing started, when the calendar has no such day.
LevelItemInfoPart* StartCalendarDay(int32_t month, int32_t day, std::optional<uint64_t> seed = std::nullopt);

// The calendar's n-th day (from 1) in calendar order, as the session's
// `day N`; none when the calendar is shorter.
LevelItemInfoPart* NthCalendarDay(int64_t n);

// The race under way with its AI cars taken out and no start procedure:
// the player's car alone at the start line, as a test of the car, the
// markers or the HUD wants it. Nothing without a player car.
void LeavePlayerAlone();

}  // namespace torvane::racefixture
