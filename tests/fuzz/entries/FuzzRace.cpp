/*
 * Starts, stops and ticks a race on the headless game, and does nothing while Game::main is null.
 * Start clears the old race before it makes the new day.
 */
#include "FuzzRace.h"

#include "race/Game.h"
#include "race/Main.h"
#include "support/RaceFixture.h"

namespace torvane::fuzz::race {

namespace {
bool Started() { return Game::main != nullptr; }
}  // namespace

void NewCareer() {
  if (Started()) racefixture::ResetRaceState();
}

void Stop() { NewCareer(); }

bool Start(int32_t track, int32_t laps, int32_t cars) {
  if (!Started()) return false;
  racefixture::ResetRaceState();
  LevelItemInfoPart& day = racefixture::MakeDay(track, laps);
  day.numCars = cars;
  return racefixture::StartDay(day, 1);
}

void Ticks(int n) {
  if (!Started() || !Game::main->screenBD) return;
  // A tick can end the race, so this is asked again before each one.
  for (int i = 0; i < n && Game::RaceRuns(); ++i) {
    Main::up1 = true;
    Game::UpdateGameplay();
    Game::Render(*Game::main->screenBD);
  }
  Main::up1 = false;
}

void Drive(int32_t track, int32_t laps, int32_t cars, int ticks) {
  if (Start(track, laps, cars)) Ticks(ticks);
}

}  // namespace torvane::fuzz::race
