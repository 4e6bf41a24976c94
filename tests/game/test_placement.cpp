// Road objects of a layout placed as game objects through the object
// definitions and their init methods, and the booking of a finished race.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/LevelItemInfo.h"
#include "career/LevelItemInfoPart.h"
#include "career/LevelItemInfos.h"
#include "career/Stats.h"
#include "frame/Utils.h"
#include "items/EdObj.h"
#include "items/PhysObj.h"
#include "items/PhysObjs.h"
#include "objects/GameObj.h"
#include "platform/base/DebugLog.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/Level.h"
#include "road/Levels.h"
#include "road/RoadLayout.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

// Placed lets a test vary only the type, depth and scale. Position across the road and rotation
// stay 0, and other fields of the layout object keep their defaults.
class Placement : public LoggedRace {
 protected:
  static EdObj Placed(const std::string& type, double z, double scale = 1) {
    EdObj e;
    e.typeName = type;
    e.z = z;
    e.x = 0;
    e.rot = 0;
    e.scale = scale;
    return e;
  }
};

// Each definition goes through AddRoadGameObjectAt in table order, and each takes one pool slot,
// so a row's number is also its slot. The asserts on GetGOByIndex further down lean on this:
// adding a row above the road signs shifts their indices.
TEST_F(Placement, EveryDefinitionOfTheObjectDataTakesItsKind) {
  const struct {
    const char* def;
    bool drawn;  // placed 3D and visible
    const char* name;
  } cases[] = {
      {"obj_checkpoint_start", true, "checkpoint_start"},
      {"obj_pitlane_start", false, ""},
      {"obj_pitlane_end", false, ""},
      {"obj_pitmen", true, ""},
      {"obj_roadsign9", true, ""},
      {"obj_roadsign8", true, ""},
      {"obj_MyRoadBlock", true, ""},
      {"obj_roadsign", true, ""},
      {"obj_mylove", true, ""},
      {"obj_roadblocks", true, ""},
      {"obj_superoil", true, ""},
      {"obj_pie", true, ""},
  };
  for (const auto& c : cases) {
    // The rotation goes in as 90 degrees and is stored in radians, about 1.5708. The string "inst"
    // does not become the object's name, which is either set for the kind or left empty.
    GameObj* go = Game::AddRoadGameObjectAt(c.def, 10, 0, 1234, 90, 1, "inst", "a=1,b=2", "id7");
    ASSERT_NE(go, nullptr) << c.def;
    EXPECT_EQ(go->physobj, Game::objectDefs->FindByName(c.def));
    EXPECT_NE(go->dobj, nullptr) << c.def;
    // For the two pit lane markers this holds if the object is not 3D or is hidden; the test does
    // not tell which.
    EXPECT_EQ(go->is3DObject && go->visible, c.drawn) << c.def;
    EXPECT_EQ(go->name, c.name);
    EXPECT_EQ(go->zpos, 1234);
    EXPECT_EQ(go->initParams, "a=1,b=2");
    EXPECT_EQ(go->id, "id7");
    EXPECT_NEAR(go->dir, Utils::DegToRad(90), 1e-12);
  }
  // The message is built only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_EQ(GameVars::StartCheckpointZ, 1234);
  // Slot 4 holds obj_roadsign9 and slot 5 obj_roadsign8, the two sides of a gate, told apart by -1
  // and 1. The object gets one collision entry for each simple collision of its definition.
  const GameObj* gate = GameObjects::GetGOByIndex(4);
  EXPECT_EQ(gate->gateSide, -1);
  EXPECT_EQ(gate->collisionData.size(), gate->physobj->simpleCollisions.size());
  EXPECT_EQ(GameObjects::GetGOByIndex(5)->gateSide, 1);
}

TEST_F(Placement, ScaleAndFrameComeFromTheDefinitionsFirstGraphic) {
  const PhysObj* def = Game::objectDefs->FindByName("obj_checkpoint_start");
  ASSERT_NE(def, nullptr);
  // The frame check below reads graphics[0], so an empty list has to end the test here.
  ASSERT_FALSE(def->graphics.empty());
  GameObj* go = Game::AddRoadGameObjectAt("obj_checkpoint_start", 0, 0, 300, 0, 1);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->scale, 4);  // layout scale 1 on a graphic of scale 4
  EXPECT_EQ(go->frame, def->graphics[0].frame);
  // The two scales multiply: 0.5 from the layout times 4 from the graphic gives 2. A definition
  // whose graphic replaced the layout scale would give 4 again.
  GameObj* twice = Game::AddRoadGameObjectAt("obj_checkpoint_start", 0, 0, 300, 0, 0.5);
  EXPECT_EQ(twice->scale, 2);
}

TEST_F(Placement, LayoutObjectsTakeTheLowestFreeSlotsInLayoutOrder) {
  Game::zsortoffset = 5;
  Game::InitGameObjectsFromRoad_ManagerObjects();  // the current track's layout
  const int32_t placed = GameObjects::CountActive();
  EXPECT_GT(placed, 0);
  // The layout's objects have to go first, or the two placed below would not land in slots 0 and
  // 1.
  GameObjects::ClearAll();
  Game::zsortoffset = 0;
  // The larger z is added first, so slots 0 and 1 holding 700 and 650 show that slots follow the
  // order of the calls and not the depth. The two placements together move zsortoffset from 0 to
  // 0.02.
  Game::AddEdObj_Road(Placed("obj_pitmen", 700));
  Game::AddEdObj_Road(Placed("obj_pitmen", 650));
  EXPECT_EQ(GameObjects::GetGOByIndex(0)->zpos, 700);
  EXPECT_EQ(GameObjects::GetGOByIndex(1)->zpos, 650);
  EXPECT_TRUE(GameObjects::GetGOByIndex(1)->active);
  EXPECT_NEAR(Game::zsortoffset, 0.02, 1e-12);
}

// Both refusals are silent: an unknown name and a definition with a body leave the pool empty and
// write nothing to the log, unlike a missing init method.
TEST_F(Placement, UnknownDefinitionsAndDefinitionsWithBodiesPlaceNothing) {
  Game::AddEdObj_Road(Placed("obj_nothing_by_this_name", 10));
  EXPECT_EQ(Game::AddRoadGameObjectAt("obj_nothing_by_this_name", 0, 0, 10, 0, 1), nullptr);
  // A copy is changed, so the shared definition of obj_pitmen keeps its empty list of bodies for
  // other tests.
  PhysObj withBody = *Game::objectDefs->FindByName("obj_pitmen");
  withBody.name = "obj_test_body";
  withBody.bodies.emplace_back();
  Game::objectDefs->list.push_back(withBody);
  Game::AddEdObj_Road(Placed("obj_test_body", 10));
  Game::objectDefs->list.pop_back();
  EXPECT_EQ(GameObjects::CountActive(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(Placement, MissingInitMethodIsLoggedAndPlacementGoesOn) {
  PhysObj noInit = *Game::objectDefs->FindByName("obj_pitmen");
  noInit.name = "obj_test_noinit";
  noInit.initFunctionName = "InitRoadObject_NotAMethod";
  PhysObj noGraphic = noInit;
  noGraphic.name = "obj_test_nographic";
  // This copy gets back an init name that does exist, so the message logged for it can only come
  // from the missing graphic.
  noGraphic.initFunctionName = "InitRoadObject_Generic";
  noGraphic.graphics.clear();
  Game::objectDefs->list.push_back(noInit);
  Game::objectDefs->list.push_back(noGraphic);
  GameObj* a = Game::AddRoadGameObjectAt("obj_test_noinit", 0, 0, 40, 0, 1);
  GameObj* b = Game::AddRoadGameObjectAt("obj_test_nographic", 0, 0, 40, 0, 1);
  GameObj* c = Game::AddRoadGameObjectAt("obj_pitmen", 0, 0, 41, 0, 1);
  // Both test definitions leave the shared list before the first ASSERT, because a failing ASSERT
  // returns from the test at once and would leave them there for later tests.
  Game::objectDefs->list.pop_back();
  Game::objectDefs->list.pop_back();
  ASSERT_NE(a, nullptr);  // placed, left as the graphic made it
  EXPECT_FALSE(a->is3DObject);
  EXPECT_EQ(b, nullptr);  // no graphic: no object
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->is3DObject);
  EXPECT_TRUE(Logged("init function doesn't exist: InitRoadObject_NotAMethod"));
  // The same message also appears when there is no object to run the method on, even though the
  // named method exists. The third placement, with the same method, works and adds no message,
  // hence two in all.
  EXPECT_TRUE(Logged("init function doesn't exist: InitRoadObject_Generic"));
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Placement, FullPoolGivesNoObjectAndLogsTheInitName) {
  // AddObj returns null once no slot is free, which ends the loop with the pool full.
  while (GameObjects::AddObj(0, 0, 0)) {
  }
  EXPECT_EQ(Game::AddRoadGameObjectAt("obj_pitmen", 0, 0, 41, 0, 1), nullptr);
  EXPECT_TRUE(Logged("init function doesn't exist: InitRoadObject_Generic"));
}

class Booking : public HeadlessGame {
 protected:
  // PrizeGradeSponsorAndNextGroup calls this again for each row, so it has to start from a full
  // reset and fetch day and next anew. The race is booked by setting the current day and event
  // directly, with 40 of hit cash already earned.
  void SetUp() override {
    racefixture::ResetRaceState();
    day = &racefixture::MakeDay(0, 5);
    day->prizeTier = 2;
    day->AddAward_Pass(3);
    day->AddAward_Best(1);
    next = &LevelItemInfos::AddGroup().AddDay(0, 0, 0, LevelItemInfoType::type_RACE);
    GameVars::currentLevelItemInfoPart = day;  // the race booked, not raced
    GameVars::currentLevelItemInfo = day->parentEvent;
    GameVars::levelCash = 40;
  }
  LevelItemInfoPart* day = nullptr;
  LevelItemInfoPart* next = nullptr;
};

// The money is the award plus hit cash, times one more than the sponsor level the car holds after
// the award. Level 5 gives 600 * 6 = 3600, a car raised from 0 to 3 gives 600 * 4 = 2400, and
// level 2 gives 1140 * 3 = 3420. So the sponsor has to be settled before the money is counted. The
// awarded flag is set even when the car already has a higher level and keeps it.
TEST_F(Booking, PrizeGradeSponsorAndNextGroup) {
  const struct {
    int32_t place;     // 0 is first
    int32_t award;     // sponsor level the day awards
    int32_t carLevel;  // the car's sponsor before
    int32_t result, money, carAfter;
    bool awarded, opens;
  } cases[] = {
      {9, 3, 0, 0, 100 + 20 + 40, 0, false, false},      // failed: failed award and hit cash, nothing opened
      {1, 3, 5, 1, (500 + 60 + 40) * 6, 5, true, true},  // a lower sponsor keeps the car's level 5
      {1, 3, 0, 1, (500 + 60 + 40) * 4, 3, true, true},  // sponsor 3 multiplies this race's money
      {0, 0, 2, 2, (1000 + 100 + 40) * 3, 2, false, true},
  };
  for (const auto& c : cases) {
    // Without a fresh state the cash of earlier rows would add up, and Game::cash would no longer
    // equal this race's money alone. The next group would also still be open from a row before.
    SetUp();
    CarData::GetPlayerInfo()->currentSponsor = c.carLevel;
    day->sponsorship_awarded = c.award;
    Game::playerFinalPosition = c.place;
    Game::DoEndLevelStuff();
    SCOPED_TRACE(c.place);
    EXPECT_TRUE(day->played);
    EXPECT_EQ(day->lastResult, c.result);
    EXPECT_EQ(Game::playerRaceCash, c.money);
    EXPECT_EQ(Game::cash, c.money);
    EXPECT_EQ(Game::playerRaceCashString, "$" + std::to_string(c.money));
    // The hit bonus is shown as earned, 40 in each row, before the sponsor multiplies it.
    EXPECT_EQ(Game::playerRaceHitBonusString, "$40");
    EXPECT_EQ(Game::playerSponsorshipAwarded, c.awarded);
    EXPECT_EQ(CarData::GetPlayerInfo()->currentSponsor, c.carAfter);
    EXPECT_EQ(next->available, c.opens);
  }
}

// Place 9 fails, so each row books 100 + 20 + 40 = 160 to both cash and score. From kMax - 100 the
// sum would pass the limit by 60, so the cash stops at kMax while the score still gets its full
// 160: the two are capped separately.
TEST_F(Booking, APrizeNearTheLimitStopsCashAndScoreAtIt) {
  constexpr int32_t kMax = 2147483647;
  const struct {
    int32_t cash, score, cashAfter, scoreAfter;
  } cases[] = {
      {kMax - 100, 0, kMax, 160},  // the failed award of 160 would wrap the cash
      {0, kMax - 5, 160, kMax},    // and the score
      {kMax, kMax, kMax, kMax},    // already at the limit
      {kMax - 160, 7, kMax, 167},  // exactly to the limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cash);
    // The statistic is a maximum, so without this reset the kMax of the first row would hide the
    // 160 expected in the second.
    Stats::ResetStats();
    Game::cash = c.cash;
    Game::currentScore = c.score;
    Game::playerFinalPosition = 9;
    Game::DoEndLevelStuff();
    // The race's own amount is not cut, even when the bank has room for only part of it.
    EXPECT_EQ(Game::playerRaceCash, 160);
    EXPECT_EQ(Game::cash, c.cashAfter);
    EXPECT_EQ(Game::currentScore, c.scoreAfter);
    EXPECT_EQ(Stats::GetValueByName("Most Money In Bank"), c.cashAfter);
  }
}

TEST_F(Booking, TheCalendarsDay4WonRaisesTheCarToSponsor1AndOpensTheNextGroup) {
  // This drops the day and group made by SetUp, so day and next are not used in this test.
  racefixture::ResetRaceState();  // the built calendar
  LevelItemInfoPart* day4 = LevelItemInfos::GetDayByDate(0, 4);
  ASSERT_NE(day4, nullptr);
  day4->Unlock();
  GameVars::currentLevelItemInfoPart = day4;
  GameVars::currentLevelItemInfo = day4->parentEvent;
  GameVars::levelCash = 40;
  Game::playerFinalPosition = 0;
  Game::DoEndLevelStuff();
  EXPECT_TRUE(day4->played);
  EXPECT_EQ(day4->lastResult, 2);
  EXPECT_EQ(day4->result, 2);
  EXPECT_EQ(day4->your_best, 0);
  EXPECT_TRUE(Game::playerSponsorshipAwarded);
  EXPECT_EQ(CarData::GetPlayerInfo()->currentSponsor, 1);
  // The sponsor won here counts for this same race: level 1 doubles 1000 + 40 to 2080.
  EXPECT_EQ(Game::playerRaceCash, (1000 + 40) * 2);
  EXPECT_EQ(Game::cash, 2080);
  // Winning opens days 5 to 7 and nothing further: day 8 stays closed, and so does the earlier day
  // 2.
  for (int32_t d : {5, 6, 7}) EXPECT_TRUE(LevelItemInfos::GetDayByDate(0, d)->available) << d;
  EXPECT_FALSE(LevelItemInfos::GetDayByDate(0, 8)->available);
  EXPECT_FALSE(LevelItemInfos::GetDayByDate(0, 2)->available);
  EXPECT_EQ(Stats::GetValueByName("Total Events Completed"), 1);
}

TEST_F(Booking, PercentCompleteCountsGoldPlacesAndQuickTimeTrials) {
  std::vector<Level> saved = std::move(Levels::list);
  // A moved-from vector is valid but its contents are unspecified; clearing it makes sure that
  // resize gives twelve default levels.
  Levels::list.clear();
  Levels::list.resize(12);
  EXPECT_EQ(Game::CalculatePercentComplete(), 0);
  Levels::list[0].complete = true;
  Levels::list[0].bestPlace = 0;
  // Each level can give four points, one for the gold place and three for its time trials, so
  // twelve levels give 48. One point is 2.08 percent, shown as 2.
  EXPECT_EQ(Game::CalculatePercentComplete(), 2);  // 100 / 48, rounded
  for (Level& l : Levels::list) {
    l.complete = true;
    l.bestPlace = 0;
    l.bestTimetrialTime0 = l.bestTimetrialTime1 = l.bestTimetrialTime2 = 30;
  }
  EXPECT_EQ(Game::CalculatePercentComplete(), 100);
  Levels::list = std::move(saved);
}

}  // namespace

TEST_F(Placement, MapCellsOfExtremeCoordinatesAndAttributesAreFoundWithoutOverflow) {
  Level* level = Levels::GetCurrent();
  ASSERT_NE(level, nullptr);
  // The test overwrites the current level, which other code shares, so its map fields are kept
  // here and put back at the end. The loop uses EXPECT, which does not return, so the restoring
  // lines are reached after a mismatch too.
  const int32_t kept[] = {level->mapCellW, level->mapCellH, level->mapMinX,
                          level->mapMaxX,  level->mapMinY,  level->mapMaxY};
  const std::vector<int32_t> keptMap = level->map;
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  const struct {
    int32_t cellW, cellH, minX, maxX, minY, maxY;
    int32_t x, y;
    int32_t expected;
  } cases[] = {
      {16, 16, 0, 1, 0, 1, 16, 16, 4},                // the plain case: cell (1, 1) of a 2 x 2 map
      {-1, 1, kMin, kMax, 0, 0, kMin, 0, 0},          // INT32_MIN / -1
      {1, -1, 0, 0, kMin, kMax, 0, kMin, 0},          // the same in y
      {1, 1, kMin, kMax, kMin, kMax, kMax, kMax, 0},  // width and index past 32 bits: outside the map
      {1, 1, kMin, kMax, 0, 0, kMin, 0, 1},           // the first cell of the widest row
      {1, 1, kMax, kMax, kMin, kMax, kMax, kMin, 1},  // one column, the first row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    level->mapCellW = c.cellW;
    level->mapCellH = c.cellH;
    level->mapMinX = c.minX;
    level->mapMaxX = c.maxX;
    level->mapMinY = c.minY;
    level->mapMaxY = c.maxY;
    // Each entry is its index plus one, so the result names the cell read and 0 means outside. In
    // the plain case 16 / 16 gives column 1 and row 1, index 1 * 2 + 1 = 3, value 4. In the fourth
    // row the width is 2^32 and the index 2^64 - 1, beyond even signed 64 bits, so a cell inside
    // the min and max range must still be checked against the map's size.
    level->map = {1, 2, 3, 4};
    EXPECT_EQ(Game::GetMapData(c.x, c.y), c.expected);
  }
  level->mapCellW = kept[0];
  level->mapCellH = kept[1];
  level->mapMinX = kept[2];
  level->mapMaxX = kept[3];
  level->mapMinY = kept[4];
  level->mapMaxY = kept[5];
  level->map = keptMap;
}
