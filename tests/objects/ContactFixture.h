#pragma once
// Cars in contact on track 0: the race's own player car and AI cars made
// by hand (racers with the AI contact reaction), placed on a straight well
// into the lap. Tuning values changed by a test are put back after it.
#include <string>
#include <utility>
#include <vector>

#include "ObjectsFixture.h"
#include "career/CarCollision.h"
#include "career/Stats.h"
#include "frame/Vars.h"
#include "pages/Achievements.h"
#include "pages/PauseMenu.h"

class CarContact : public RaceWithTestObjects {
 protected:
  static constexpr double kZ = 600;  // a depth well inside the lap

  void SetUp() override {
    RaceWithTestObjects::SetUp();
    ASSERT_NE(Game::goPlayer, nullptr);
    GameVars::doingRollingStart = GameVars::doingRollingStartFinal = false;
    GameVars::normalStartTimer = 1000;
    Game::levelState = Game::levelState_Play;
    // Out of the way unless a test puts it in place.
    Park(player());
  }
  void TearDown() override {
    for (auto& [name, value] : savedVars) SetVar(name, value);
    if (PauseMenu::IsPaused()) PauseMenu::Unpause();
    RaceWithTestObjects::TearDown();
  }

  static GameObj& player() { return *Game::goPlayer; }
  static void Park(GameObj& car) {
    car.zpos = car.oldzpos = 5 * kZ;
    car.xpos = 0;
    car.zvel = 0;
  }
  // The player at (x, z), driving.
  GameObj& Player(double x, double z) {
    GameObj& p = player();
    p.xpos = x;
    p.zpos = p.oldzpos = z;
    p.state = GameObj::carState_Driving;
    return p;
  }
  // An AI car at (x, z) whose hits are counted.
  GameObj& AI(double x, double z) {
    GameObj& car = MakeCar(z, x, false);
    car.name = "airacer";
    car.isRacer = true;
    car.is3DObject = true;
    car.health = 1;
    car.spinForceAngle = 0;
    car.hasBeenHitByPlayer = car.beenOvertaken = car.beenLapped = car.touchedPlayer = false;
    car.onHitFunction = [this, &car](GameObj& other) {
      ++aiHits;
      car.OnHitAIRacer(other);
    };
    return car;
  }
  void SetVar(const std::string& name, const std::string& value) {
    for (Var& v : Vars::list) {
      if (v.name != name) continue;
      bool known = false;
      for (const auto& s : savedVars) known |= s.first == name;
      if (!known) savedVars.emplace_back(name, v.valueString);
      v.valueString = value;
    }
  }

  int aiHits = 0;
  std::vector<std::pair<std::string, std::string>> savedVars;
};
