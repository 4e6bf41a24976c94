// What a new career's first race needs, made ahead on the pages before the
// calendar starts day 1 in the very tick it is made.
#include <gtest/gtest.h>

#include <vector>

#include "career/LevelItemInfoPart.h"
#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "pages/Kiv_LevelSelect.h"
#include "platform/gfx/Bitmap.h"
#include "race/Game.h"
#include "race/RaceAhead.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "road/RoadRender.h"
#include "sound/Audio.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

class MadeAhead : public HeadlessGame {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { racefixture::ResetRaceState(); }

  // A new career on the title page, nothing of a track held.
  static void Fresh() {
    racefixture::ResetRaceState();
    RoadData::GiveBackTextureCopies();
    Game::road->GetRenderer()->GiveBackTrackPictures();
    RaceAhead::Reset();
    BasePage_Manger::StartTransitionImmediate("title");
  }

  static std::vector<int32_t> SkyPictures() {
    const DisplayObj* sky = GraphicObjects::GetDisplayObjByName("bg_sky_edit");
    std::vector<int32_t> held;
    for (int32_t f = 0; sky && f < sky->GetNumFrames(); ++f)
      if (sky->GetBitmapData(f)) held.push_back(f);
    return held;
  }

  // The race page's first frame: the start, one tick, the picture.
  static plat::Bitmap FirstFrame(LevelItemInfoPart& day) {
    EXPECT_TRUE(racefixture::StartDay(day, 11));
    Game::UpdateGameplay();
    plat::Bitmap frame(800, 480, false);
    Game::Render(frame);
    return frame;
  }
};

}  // namespace

// One piece a step: the effect clips, the contact sounds, day 1's sky
// frame, then its track's copies one at a time; then nothing. A step in a
// tick that changed page makes nothing. The race start finds every copy it
// shows made (it makes none) and draws what a race started cold draws.
TEST_F(MadeAhead, TheFirstDayIsMadeOnePieceAStepAndItsRaceDrawsAsIfStartedCold) {
  LevelItemInfoPart* day = Kiv_LevelSelect::DayStartedByItself();
  ASSERT_NE(day, nullptr);
  const Level* track = Levels::GetLevel(day->levelIndex);
  ASSERT_NE(track, nullptr);
  RaceAhead::Step();  // the tick that made the title page
  EXPECT_EQ(RoadData::CopiesHeld(), 0u);

  int copySteps = 0, skySteps = 0, idle = 0;
  for (int step = 0; step < 200 && idle < 5; ++step) {
    const size_t clips = GraphicObjects::nameList.size(), sounds = Audio::soundDefs.size(),
                 copies = RoadData::CopiesHeld(), sky = SkyPictures().size();
    RaceAhead::Step();
    const int kinds = (GraphicObjects::nameList.size() != clips) + (Audio::soundDefs.size() != sounds) +
                      (RoadData::CopiesHeld() != copies) + (SkyPictures().size() != sky);
    ASSERT_LE(kinds, 1) << "step " << step;
    ASSERT_LE(RoadData::CopiesHeld(), copies + 1) << "step " << step;
    copySteps += RoadData::CopiesHeld() != copies;
    skySteps += SkyPictures().size() != sky;
    idle = kinds == 0 ? idle + 1 : 0;
  }
  EXPECT_EQ(skySteps, 1);
  EXPECT_GT(copySteps, 2);
  EXPECT_EQ(SkyPictures(), std::vector<int32_t>{track->bgFrame - 1});
  EXPECT_NE(GraphicObjects::GetIndexByName("fx_smoke"), 0);

  const size_t made = RoadData::CopiesHeld();
  const plat::Bitmap ahead = FirstFrame(*day);
  EXPECT_EQ(RoadData::CopiesHeld(), made);  // the race made no copy of its own

  Fresh();  // a new calendar
  day = Kiv_LevelSelect::DayStartedByItself();
  ASSERT_NE(day, nullptr);
  const plat::Bitmap cold = FirstFrame(*day);
  int differ = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 800; ++x) differ += ahead.getPixel32(x, y) != cold.getPixel32(x, y);
  EXPECT_EQ(differ, 0);
}

// Through the pages as a player meets them: the title shown a while, then
// START, whose calendar starts day 1 in the same tick. That tick builds no
// clip and decodes no sound: the pages made them ahead.
TEST_F(MadeAhead, TheTickThatStartsANewCareersFirstRaceBuildsNoClipAndDecodesNoSound) {
  BasePage_Manger::StartTransition("preparingscreen");
  for (int t = 0; t < 600 && BasePage_Manger::CurrentName() != "title"; ++t) host->runTicks(1);
  ASSERT_EQ(BasePage_Manger::CurrentName(), "title");
  host->runTicks(60);
  const size_t clips = GraphicObjects::nameList.size(), sounds = Audio::soundDefs.size();
  BasePage_Manger::StartTransition("levelselect");  // START
  host->runTicks(1);
  ASSERT_EQ(Game::gameState, Game::gameState_Play);
  EXPECT_EQ(GraphicObjects::nameList.size(), clips);
  EXPECT_EQ(Audio::soundDefs.size(), sounds);
}

// What a track's road may draw, found from its blocks without building,
// holds every definition its built road draws, skid marks too.
TEST_F(MadeAhead, EveryTracksBlocksForeseeWhatItsRoadDraws) {
  for (int32_t i = 0; i < static_cast<int32_t>(Levels::list.size()); ++i) {
    const Level* level = Levels::GetLevel(i);
    if (!level || !level->roadLayout) continue;
    SCOPED_TRACE(level->displayName);
    TexturesDrawn foreseen = Road::TexturesDrawnBy(*level->roadLayout);
    Game::MarkSkidSurfaces(foreseen);
    for (uint64_t seed : {1u, 2u}) {
      ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(i, 1), seed));
      const TexturesDrawn drawn = RoadData::DrawnBy(Game::road->roadSegs);
      for (size_t k = 0; k < drawn.edges.size(); ++k)
        EXPECT_TRUE(!drawn.edges[k] || foreseen.edges[k]) << RoadData::roadEdgeBlocks[k].name;
      for (size_t k = 0; k < drawn.surfaces.size(); ++k)
        EXPECT_TRUE(!drawn.surfaces[k] || foreseen.surfaces[k]) << RoadData::roadSurfaces[k].name;
      racefixture::ResetRaceState();
    }
  }
}

// A track made ahead for and no longer the one to race (its day played)
// gives its copies and sky back; a race running makes nothing ahead.
TEST_F(MadeAhead, ATrackNoLongerToBeRacedGivesItsOwnBackAndARaceMakesNothingAhead) {
  LevelItemInfoPart* day = Kiv_LevelSelect::DayStartedByItself();
  ASSERT_NE(day, nullptr);
  RaceAhead::Step();
  for (int step = 0; step < 200; ++step) RaceAhead::Step();
  ASSERT_GT(RoadData::CopiesHeld(), 0u);
  day->played = true;
  RaceAhead::Step();
  EXPECT_EQ(RoadData::CopiesHeld(), 0u);
  EXPECT_TRUE(SkyPictures().empty());
  day->played = false;

  ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(2, 1)));
  const size_t held = RoadData::CopiesHeld();
  for (int step = 0; step < 50; ++step) RaceAhead::Step();
  EXPECT_EQ(RoadData::CopiesHeld(), held);
}
