#pragma once
// The whole game started headless once per test suite (the race fixture's
// HeadlessRun); tests reset the race state with racefixture::ResetRaceState
// and start days with racefixture::StartDay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pages/BasePage_Manger.h"
#include "platform/base/DebugLog.h"
#include "platform/display/DisplayObject.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/InputEvent.h"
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

  // Ticks until no page change runs, at most `limit`; the ticks it took.
  static int Settle(int limit = 100) {
    int n = 0;
    while (BasePage_Manger::isInTransition && n < limit) {
      host->runTicks(1);
      ++n;
    }
    return n;
  }

  // No page, no page change and nothing on the stage.
  static void ClearPages() {
    BasePage_Manger::StartTransitionImmediate(std::nullopt, [] {});
    BasePage_Manger::InitOnce();
    game->ClearStage();
  }

  // A tap through the host at the control's centre, as a finger gives it.
  static void Tap(const plat::DisplayObject& obj) {
    const plat::Rect r = obj.bounds(nullptr);
    const double x = r.x + r.w / 2, y = r.y + r.h / 2;
    using K = plat::InputKind;
    for (K k : {K::PointerMove, K::TouchBegin, K::PointerDown}) host->inject({k, 0, x, y, true});
    host->runTicks(1);
    for (K k : {K::TouchEnd, K::PointerUp}) host->inject({k, 0, x, y, true});
    host->runTicks(1);
  }

  static inline std::unique_ptr<racefixture::HeadlessRun> run;
  static inline std::string folder;
  static inline plat::HeadlessHost* host = nullptr;
  static inline std::shared_ptr<Main> game;
};

// The headless game with a fresh race state for each test and the debug log
// captured.
class LoggedRace : public HeadlessGame {
 protected:
  void SetUp() override {
    racefixture::ResetRaceState();
    plat::DebugLog::SetCapture([this](std::string_view l) { log.emplace_back(l); });
  }
  void TearDown() override {
    plat::DebugLog::SetCapture({});
    racefixture::ResetRaceState();
  }
  // Whether a line of the log is exactly this one.
  bool Logged(std::string_view line) const {
    for (const std::string& l : log)
      if (l == line) return true;
    return false;
  }
  // Whether a line of the log holds this text.
  bool LoggedPart(std::string_view part) const {
    for (const std::string& l : log)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> log;
};
