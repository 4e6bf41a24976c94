#pragma once
// A race on track 0 with the player's car as the day's set-up makes it, on
// a stretch of road straightened and cleared for the test: from the car's
// distance on, no bends, hills or solid edges, so a test shapes only what
// it tests. Touch flags released before and after.
#include <gtest/gtest.h>

#include <cstdint>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "game/test_game_fixture.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "race/Main.h"
#include "road/Road.h"
#include "road/RoadSeg.h"

class PlayerCar : public HeadlessGame {
 protected:
  static constexpr int32_t kStretch = 400;  // segments straightened from the car on

  void SetUp() override {
    racefixture::ResetRaceState();
    ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(0, 3), 5));
    racefixture::LeavePlayerAlone();
    ASSERT_NE(Game::goPlayer, nullptr);
    car = Game::goPlayer;
    z0 = static_cast<int32_t>(car->zpos);
    for (int32_t k = -20; k < kStretch; ++k) {
      RoadSeg& s = Seg(k);
      s.changeX = 0;
      s.absHillAng = 0;
      s.solidedge = 0;
    }
    Release();
  }
  void TearDown() override {
    Release();
    racefixture::ResetRaceState();
  }
  static void Release() { Main::up1 = Main::down1 = Main::left1 = Main::right1 = Main::speed1 = false; }

  // The road segment k past the car's starting segment.
  RoadSeg& Seg(int32_t k) { return Game::road->roadSegs[static_cast<size_t>(z0 + k)]; }
  double Width() const { return Game::road->GetRoadWidth(car->zpos); }

  GameObj* car = nullptr;
  int32_t z0 = 0;
};
