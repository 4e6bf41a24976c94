#pragma once
// A race for the fuzz entries: a day of one track on the headless game,
// started as the calendar starts it and driven a few ticks with the
// accelerator down. Nothing runs when the game is not started.
#include <cstdint>

namespace torvane::fuzz::race {

// A new career with no race (the state start-up leaves before the slot).
void NewCareer();
// No race runs and the object pool is empty.
void Stop();
// Starts a day of `laps` laps with `cars` cars on the track; whether it runs.
bool Start(int32_t track, int32_t laps, int32_t cars);
// Ticks of the running race, each updated and drawn.
void Ticks(int n);
// Start, then ticks.
void Drive(int32_t track, int32_t laps, int32_t cars, int ticks);

}  // namespace torvane::fuzz::race
