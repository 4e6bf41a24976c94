// The entries reach what they exercise: a shipped document or file given to
// its entry is read and the game goes on with it (a race drawn, objects
// placed), so a target that quietly stops early shows here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FuzzEntries.h"
#include "items/PhysObjs.h"
#include "objects/GameObj.h"
#include "platform/base/Embedded.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "race/Main.h"
#include "road/Road.h"

namespace {

std::string Shipped(const char* path) { return std::string(*plat::Embedded::Find(path)); }

size_t Colours(const plat::Bitmap& b) {
  std::set<uint32_t> seen;
  for (int y = 0; y < b.height(); y += 4)
    for (int x = 0; x < b.width(); x += 4) seen.insert(b.getPixel32(x, y));
  return seen.size();
}

class Entries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { torvane::fuzz::StartGame(); }
  void TearDown() override { torvane::fuzz::RestoreDocuments(); }
};

TEST_F(Entries, TheTrackEntryBuildsTheFirstTrackForItsLapCountAndDrawsARace) {
  const std::string doc = Shipped("data/Game_Data_level1.xml");
  torvane::fuzz::Tracks("2\n" + doc);
  ASSERT_TRUE(torvane::Game::RaceRuns());
  EXPECT_EQ(torvane::Game::road->numLaps, 2);
  EXPECT_GT(Colours(*torvane::Game::main->screenBD), 50u);
  torvane::fuzz::Tracks(doc);  // no lap line: three laps
  EXPECT_EQ(torvane::Game::road->numLaps, 3);
}

TEST_F(Entries, TheObjectEntryPlacesEveryDefinition) {
  torvane::fuzz::Objects(Shipped("data/Game_Data_object1.xml"));
  ASSERT_TRUE(torvane::Game::RaceRuns());
  ASSERT_FALSE(torvane::Game::objectDefs->list.empty());
  for (const torvane::PhysObj& def : torvane::Game::objectDefs->list) {
    bool placed = false;
    for (const torvane::GameObj& go : torvane::GameObjects::objs)
      if (go.active && go.physobj == &def) placed = true;
    EXPECT_TRUE(placed) << def.name;
  }
}

}  // namespace
