#pragma once
// A race on track 0 with the test-only object definitions of
// hit_objects.xml added to the game's, and a test car: a pooled object
// with the player's box (x -40..40, y -50..0) that the test moves by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <pugixml.hpp>

#include "career/GameVars.h"
#include "game/test_game_fixture.h"
#include "items/PhysObjs.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/Road.h"

class RaceWithTestObjects : public HeadlessGame {
 protected:
  static constexpr int32_t kLaps = 2;

  void SetUp() override {
    racefixture::ResetRaceState();
    pugi::xml_document doc;
    const std::string path =
        std::string(std::getenv("TORVANE_SOURCE_DIR")) + "/tests/objects/hit_objects.xml";
    ASSERT_TRUE(doc.load_file(path.c_str())) << path;
    PhysObjs extra;
    extra.InitFromXml(doc);
    ASSERT_FALSE(extra.list.empty());
    defsBefore = Game::objectDefs->list.size();
    // Added before the race starts: the placed objects keep pointers into
    // the list.
    for (PhysObj& def : extra.list) Game::objectDefs->list.push_back(def);
    ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(0, kLaps), 19));
    racefixture::LeavePlayerAlone();
    lap = Game::road->GetLapLength();
  }
  void TearDown() override {
    racefixture::ResetRaceState();
    Game::objectDefs->list.resize(defsBefore);
  }

  // A car at distance z that moves to z + step when Drive is called.
  GameObj& MakeCar(double z, double x = 0, bool player = true) {
    GameObj* car = GameObjects::AddObj(x, 0, z);
    EXPECT_NE(car, nullptr);
    SimpleCollision box;
    box.rect = {-40, -50, 80, 50};
    car->collisionData.assign(1, box);
    car->colFlag_isPlayer = player;
    car->oldzpos = z;
    return *car;
  }
  static void Drive(GameObj& car, double step) {
    car.oldzpos = car.zpos;
    car.zpos += step;
    car.zvel = step;
  }
  // A placed test object at x (road units, set after the set-up's mapping)
  // and z, with a handler counting its calls.
  GameObj& Place(const char* def, double x, double z, double scale = 1) {
    GameObj* go = Game::AddRoadGameObjectAt(def, 0, 0, z, 0, scale);
    EXPECT_NE(go, nullptr) << def;
    go->xpos = x;
    go->onHitFunction = [this](GameObj&) { ++hits; };
    return *go;
  }

  size_t defsBefore = 0;
  int32_t lap = 0;
  int hits = 0;
};
