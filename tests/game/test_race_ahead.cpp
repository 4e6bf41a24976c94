// What a new career's first race needs once a run, made ahead on the pages
// before the calendar starts day 1 in the very tick it is made.
#include <gtest/gtest.h>

#include "frame/GraphicObjects.h"
#include "race/Game.h"
#include "race/RaceAhead.h"
#include "sound/Audio.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

using MadeAhead = HeadlessGame;

}  // namespace

// Through the pages as a player meets them: the loading page's builds, then
// the wipe to the title and the title, on whose ticks the effect clips and
// then the race's sounds are made, each in a tick of its own; then START,
// whose calendar starts day 1 in the same tick. That tick builds no clip and
// decodes no sound.
TEST_F(MadeAhead, TheTitleMakesTheFirstRacesClipsAndSoundsAndItsStartMakesNone) {
  racefixture::ResetRaceState();
  RaceAhead::Reset();
  BasePage_Manger::StartTransition("preparingscreen");
  // To the loading page's last build, which asks for the title.
  for (int t = 0; t < 600 && BasePage_Manger::changeLog.back() != "title"; ++t) host->runTicks(1);
  ASSERT_EQ(BasePage_Manger::changeLog.back(), "title");
  int clipTicks = 0, soundTicks = 0;
  for (int t = 0; t < 60; ++t) {
    const size_t clips = GraphicObjects::nameList.size(), sounds = Audio::soundDefs.size();
    host->runTicks(1);
    const bool madeClips = GraphicObjects::nameList.size() != clips,
               madeSounds = Audio::soundDefs.size() != sounds;
    EXPECT_FALSE(madeClips && madeSounds) << "tick " << t;
    EXPECT_FALSE(madeSounds && clipTicks == 0) << "tick " << t;  // the clips come first
    clipTicks += madeClips;
    soundTicks += madeSounds;
  }
  EXPECT_EQ(clipTicks, 1);
  EXPECT_EQ(soundTicks, 1);

  const size_t clips = GraphicObjects::nameList.size(), sounds = Audio::soundDefs.size();
  BasePage_Manger::StartTransition("levelselect");  // START
  host->runTicks(1);
  ASSERT_EQ(Game::gameState, Game::gameState_Play);
  EXPECT_EQ(GraphicObjects::nameList.size(), clips);
  EXPECT_EQ(Audio::soundDefs.size(), sounds);
  racefixture::ResetRaceState();
}
