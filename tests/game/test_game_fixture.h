#pragma once
// The whole game started headless once per test suite (the race fixture's
// HeadlessRun); tests reset the race state with racefixture::ResetRaceState
// and start days with racefixture::StartDay.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/RaceFixture.h"

using namespace torvane;

class HeadlessGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = std::make_unique<racefixture::HeadlessRun>("torvane-game");
    folder = run->folder;
    host = run->host.get();
    game = run->game;
  }
  static void TearDownTestSuite() {
    game.reset();
    host = nullptr;
    run.reset();
  }

  static inline std::unique_ptr<racefixture::HeadlessRun> run;
  static inline std::string folder;
  static inline plat::HeadlessHost* host = nullptr;
  static inline std::shared_ptr<Main> game;
};
