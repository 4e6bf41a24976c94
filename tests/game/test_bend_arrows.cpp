// Bend warning marks: the frame of each curve, the marks of ten laps in
// layout order, at most one shown a tick, and the HUD's arrow.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "career/Game_Torvane.h"
#include "objects/GameObj.h"
#include "pages/HudController.h"
#include "platform/display/Clip.h"
#include "race/Game.h"
#include "road/Level.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadLayout.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

// Checks the warning marks in a started race whose road blocks are exchanged. SetUp swaps the
// layout's blocks for an empty list, a test adds its own, InitBendArrows turns them into marks,
// and UpdateBendArrows compares these with the player's position, which the test sets by hand.
// TearDown swaps the level's own blocks back before the race state is reset.
class BendArrows : public HeadlessGame {
 protected:
  void SetUp() override {
    racefixture::ResetRaceState();
    ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(0, 3)));
    level = Levels::GetCurrent();
    ASSERT_TRUE(level && level->roadLayout);
    lap = Game::road->GetLapLength();
    ASSERT_GT(lap, 0);
    // The saved list is empty until here, so the layout is left without blocks; the lap length was
    // read before this.
    std::swap(saved, level->roadLayout->GetBlocks());
  }
  void TearDown() override {
    std::swap(saved, level->roadLayout->GetBlocks());
    racefixture::ResetRaceState();
  }
  void Add(const char* type, int32_t z0, double curve, bool active = true) {
    auto block = RoadLayout::CreateRoadBlockFromTypeName(type);
    ASSERT_TRUE(block);
    block->type = type;  // as the document's btype sets it
    block->z0 = z0;
    block->active = active;
    // A block may come with the parameter already in it; it is then set in place, so that the name
    // does not appear twice.
    if (block->objParameters.GetValueString("bend_curve")) {
      block->objParameters.SetValueNumber("bend_curve", curve);
    } else {
      block->objParameters.Add("bend_curve", std::to_string(curve));
    }
    level->roadLayout->GetBlocks().push_back(std::move(block));
  }
  std::shared_ptr<plat::Clip> Arrow() { return Game::hudController->hudMC->find<plat::Clip>("bendArrow"); }

  Level* level = nullptr;
  int32_t lap = 0;
  RoadLayout::BlockList saved;
};

}  // namespace

TEST_F(BendArrows, ACurvesFrameFollowsItsDirectionAndSharpness) {
  // Both directions change frame at 2, 3 and 5, and each limit belongs to the sharper frame: 2.9
  // gives 4, 3 gives 5. NaN fails every comparison and must end at 0.
  const std::pair<double, int32_t> cases[] = {
      {-9, 3},  {-5, 3}, {-4.9, 2}, {-3, 2}, {-2.9, 1}, {-2, 1}, {-1.9, 0}, {0, 0},
      {1.9, 0}, {2, 4},  {2.9, 4},  {3, 5},  {4.9, 5},  {5, 6},  {40, 6},   {std::nan(""), 0}};
  for (auto [c, frame] : cases) EXPECT_EQ(Game_Torvane::BendArrowFrame(c), frame) << c;
}

TEST_F(BendArrows, TenLapsOfMarksInLayoutOrderForAThreeLapRace) {
  Add("bend", 1000, 2);         // frame 4
  Add("bend", 2000, -1.9);      // too gentle
  Add("bend", 100, -2);         // frame 1, 300 before it lies before the lap's start
  Add("bend", 3000, 6, false);  // inactive
  Add("width", 4000, 6);        // not a bend
  Add("bend", 5000, -7);        // frame 3
  Game_Torvane::InitBendArrows();
  ASSERT_TRUE(Game_Torvane::bendArrowPositions);
  const auto& marks = *Game_Torvane::bendArrowPositions;
  // Three of the six blocks count, and each gives a mark in ten laps, though the race has three.
  ASSERT_EQ(marks.size(), 30u);
  for (int32_t n = 0; n < 10; ++n) {
    // Lap n takes the three marks from index 3n on, in the order the blocks were added and not by
    // position.
    const BendArrowMark* m = &marks[3 * n];
    EXPECT_EQ(m[0].frame, 4);
    // A mark lies 300 before its bend: 1000 gives 700, and 100 gives -200 in the first lap.
    EXPECT_EQ(m[0].position, 700 + lap * n);
    EXPECT_EQ(m[1].frame, 1);
    EXPECT_EQ(m[1].position, -200 + lap * n);
    EXPECT_EQ(m[2].frame, 3);
    EXPECT_EQ(m[2].position, 4700 + lap * n);
  }
  EXPECT_EQ(Game_Torvane::bendArrowNext, 0);
}

TEST_F(BendArrows, NoSharpBendsGiveNoMarks) {
  Game_Torvane::InitBendArrows();
  ASSERT_TRUE(Game_Torvane::bendArrowPositions);
  EXPECT_TRUE(Game_Torvane::bendArrowPositions->empty());
  Add("bend", 1000, 1.5);
  Add("bend", 2000, -1.99);
  Game_Torvane::InitBendArrows();
  EXPECT_TRUE(Game_Torvane::bendArrowPositions->empty());
  Game_Torvane::UpdateBendArrows();  // nothing to show
  EXPECT_EQ(Game_Torvane::bendArrowNext, 0);
}

TEST_F(BendArrows, AtMostOneMarkIsShownATickAndTheArrowHidesAfterItsTime) {
  Add("bend", 1000, 2);
  Add("bend", 1100, -5);
  Game_Torvane::InitBendArrows();
  ASSERT_TRUE(Game::goPlayer && Arrow());
  Game::goPlayer->zpos = 600;  // before both marks
  Game_Torvane::UpdateBendArrows();
  EXPECT_EQ(Game_Torvane::bendArrowNext, 0);
  EXPECT_FALSE(Arrow()->visible);

  Game::goPlayer->zpos = 900;  // past both
  Game_Torvane::UpdateBendArrows();
  // The marks at 700 and 800 are both behind 900, yet one update uses up only the first; the next
  // one takes the second.
  EXPECT_EQ(Game_Torvane::bendArrowNext, 1);
  EXPECT_TRUE(Arrow()->visible);
  EXPECT_EQ(Arrow()->currentFrame(), 4);
  Game_Torvane::UpdateBendArrows();
  EXPECT_EQ(Game_Torvane::bendArrowNext, 2);
  EXPECT_EQ(Arrow()->currentFrame(), 3);

  // Grows to full size within 20 ticks, gone after fps x 1.2.
  int shown = 1;
  double biggest = 0;
  // The limit of 100 ends the loop if the arrow never hides.
  while (Arrow()->visible && shown < 100) {
    Game_Torvane::UpdateBendArrows();
    if (shown == 20) {
      EXPECT_NEAR(Arrow()->scaleX, 1, 1e-9);
    }
    biggest = std::max(biggest, Arrow()->scaleX);
    ++shown;
  }
  EXPECT_EQ(shown, 37);   // up on 36 ticks, hidden by the 36th update after its set-up
  EXPECT_GT(biggest, 1);  // the spring overshoots
  Game::hudController->SetBendArrow(5);
  EXPECT_TRUE(Arrow()->visible);
  // Frame 0 means no arrow, so this hides it at once.
  Game::hudController->SetBendArrow(0);
  EXPECT_FALSE(Arrow()->visible);
}
