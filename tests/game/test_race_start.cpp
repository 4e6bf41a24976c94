// Race start: the skid marks painted into the new road, what a race holds
// of its track until it ends, the sounds a second start without a stop
// leaves alone, and many races in one process.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "career/LevelItemInfoPart.h"
#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundDevice.h"
#include "platform/gfx/Bitmap.h"
#include "race/Game.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "road/RoadSeg.h"
#include "sound/ActiveSoundEffectItem.h"
#include "sound/Audio.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

class RaceStart : public HeadlessGame {
 protected:
  void SetUp() override {
    racefixture::ResetRaceState();
    day = &racefixture::MakeDay(0, 2);
    ASSERT_TRUE(racefixture::StartDay(*day));
  }
  void TearDown() override { racefixture::ResetRaceState(); }

  static int SlotsPlaying(std::string_view name) {
    int n = 0;
    for (const ActiveSoundEffectItem& s : Audio::activeSounds) n += s.active && s.name == name;
    return n;
  }

  LevelItemInfoPart* day = nullptr;
};

}  // namespace

TEST_F(RaceStart, SkidMarksLieOnTheNamedPlainSurfacesOfTheFirstLapOnlyAndStopAtAnotherSurface) {
  Road& road = *Game::road;
  // A short lap, so that marks start in 0..150 and land on small islands often.
  const int32_t keptLap = road.lapLength;
  road.lapLength = 400;
  const int32_t lap = road.GetLapLength();
  const int32_t segs = road.GetNumSegs();
  ASSERT_EQ(lap, 400);
  ASSERT_GE(segs, 2 * lap);
  const struct {
    const char* what;
    const char* plain;       // the surface under test
    const char* background;  // every other segment
    int32_t from, length;    // where the plain surface lies in each lap
    bool marked;             // whether some seed paints a mark
  } cases[] = {
      {"the whole lap plain", "road_normal", "road_normal", 0, 0, true},
      {"an island in another surface", "road_Blue", "road_normal_grid", 100, 20, true},
      {"an island of one segment", "road_Dusty", "road_normal_grid", 120, 1, true},
      {"beige", "road_Biege", "road_normal_pitlane", 0, 0, true},
      {"a surface not named", "road_normal_pitlane", "road_normal_pitlane", 0, 0, false},
      {"a skid surface", "road_normal_skid1", "road_normal_skid1", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t plain = RoadData::GetRoadSurfaceIndexByName(c.plain);
    const int32_t background = RoadData::GetRoadSurfaceIndexByName(c.background);
    std::vector<int32_t> skids;
    for (int v = 1; v <= 3; ++v)
      skids.push_back(
          RoadData::GetRoadSurfaceIndexByName(std::string(c.plain) + "_skid" + std::to_string(v)));
    auto paint = [&] {
      for (int32_t i = 0; i < segs; ++i) {
        const int32_t inLap = i % lap;
        const bool island = c.length == 0 || (inLap >= c.from && inLap < c.from + c.length);
        road.roadSegs[static_cast<size_t>(i)].surfaceIndex = island ? plain : background;
      }
    };
    bool marked = false;
    for (uint64_t seed = 1; seed <= 3000 && !(marked && seed > 50); ++seed) {
      paint();
      Utils::SeedRandom(seed);
      Game::AddSkids();
      for (int32_t i = 0; i < segs; ++i) {
        const int32_t s = road.roadSegs[static_cast<size_t>(i)].surfaceIndex;
        const int32_t before =
            c.length == 0 || (i % lap >= c.from && i % lap < c.from + c.length) ? plain : background;
        if (s == before) continue;
        marked = true;
        ASSERT_LT(i, lap) << "seed " << seed;  // later laps keep their plain surfaces
        ASSERT_EQ(before, plain) << "seed " << seed << " segment " << i;  // never past the island
        ASSERT_TRUE(s == skids[0] || s == skids[1] || s == skids[2]) << "seed " << seed;
      }
    }
    EXPECT_EQ(marked, c.marked);
  }
  road.lapLength = keptLap;
}

// On a night track the skid marks painted at the start are shown under the
// track's light like the road around them, with their smaller copies.
TEST_F(RaceStart, SkidMarksOnANightTrackAreLitLikeTheirRoad) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    racefixture::ResetRaceState();
    ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(3, 2), seed));  // Night Oval
    int marked = 0;
    for (int32_t i = 0; i < Game::road->GetLapLength(); ++i) {
      const RoadSurfaceDef* s = Game::road->GetRoadSurfaceDef(i);
      if (!s || s->name.find("_skid") == std::string::npos) continue;
      ++marked;
      ASSERT_NE(s->Shown(), s->origBD) << s->name << " seed " << seed;
      EXPECT_TRUE(s->levels) << s->name;
      const plat::ARGB lit = s->Shown()->getPixel32(256, 128), day = s->origBD->getPixel32(256, 128);
      EXPECT_LT((lit >> 8) & 255, (day >> 8) & 255) << s->name;  // darker
    }
    EXPECT_GT(marked, 0) << "seed " << seed;
  }
}

// A race holds what only its own track draws (the road textures its road
// draws and nothing of the others, the textures' lit and smaller copies,
// the track's sky frame) and gives it all back when it ends; the next race
// makes its own and draws the very pixels a first race on its track draws.
TEST_F(RaceStart, ARaceGivesItsTexturesCopiesAndSkyBackAtItsEndAndTheNextDrawsAsAFirstRace) {
  auto firstFrame = [](int32_t track) {
    EXPECT_TRUE(racefixture::StartDay(racefixture::MakeDay(track, 2), 7));
    Game::UpdateGameplay();
    plat::Bitmap frame(800, 480, false);
    Game::Render(frame);
    return frame;
  };
  auto copies = [] {
    int n = 0;
    for (const RoadEdgeDef& e : RoadData::roadEdgeBlocks) n += e.shownBD != nullptr || e.levels != nullptr;
    for (const RoadSurfaceDef& s : RoadData::roadSurfaces) n += s.shownBD != nullptr || s.levels != nullptr;
    return n;
  };
  auto skyPictures = [] {
    const DisplayObj* sky = GraphicObjects::GetDisplayObjByName("bg_sky_edit");
    std::vector<int32_t> held;
    for (int32_t f = 0; sky && f < sky->GetNumFrames(); ++f)
      if (sky->GetBitmapData(f)) held.push_back(f);
    return held;
  };
  using ClipFrames = std::set<std::pair<std::string, int32_t>>;
  auto texturePictures = [] {  // the road designs' frames with a picture, in every cache entry
    ClipFrames held;
    for (size_t i = 0; i < GraphicObjects::graphicobjs.size(); ++i) {
      const DisplayObj* d = GraphicObjects::graphicobjs[i].get();
      if (!d || !GraphicObjects::nameList[i].starts_with("RoadDesign")) continue;
      for (int32_t f = 0; f < d->GetNumFrames(); ++f)
        if (d->GetBitmapData(f)) held.insert({GraphicObjects::nameList[i], f});
    }
    return held;
  };
  auto texturesDrawn = [] {  // the clip frames of the verges, walls and roads the road draws
    ClipFrames drawn;
    auto edge = [&](int32_t index) {
      if (const RoadEdgeDef* e = RoadData::GetEdgeDefByIndex(index)) drawn.insert({e->mcName, e->mcFrame});
    };
    for (const RoadSeg& rs : Game::road->roadSegs) {
      if (rs.colL != 0) edge(rs.edgeIndexL);
      if (rs.colR != 0) edge(rs.edgeIndexR);
      if (rs.wallHeightL != 0) edge(rs.wallIndexL);
      if (rs.wallHeightR != 0) edge(rs.wallIndexR);
      if (const RoadSurfaceDef* s =
              RoadData::GetRoadSurfaceDefByIndex(rs.surfaceIndex == -1 ? 0 : rs.surfaceIndex))
        drawn.insert({s->mcName, s->frame});
    }
    return drawn;
  };
  constexpr int32_t kNight = 3;  // Night Oval: lit copies as well as smaller ones
  racefixture::ResetRaceState();
  EXPECT_TRUE(texturePictures().empty());
  const plat::Bitmap first = firstFrame(kNight);
  EXPECT_GT(copies(), 0);
  EXPECT_EQ(skyPictures(), std::vector<int32_t>{Levels::GetLevel(kNight)->bgFrame - 1});
  EXPECT_FALSE(texturesDrawn().empty());
  EXPECT_EQ(texturePictures(), texturesDrawn());
  Game::StopLevel();
  EXPECT_EQ(copies(), 0);
  EXPECT_TRUE(skyPictures().empty());
  EXPECT_TRUE(texturePictures().empty());

  firstFrame(0);  // another track, another sky and other textures
  EXPECT_EQ(skyPictures(), std::vector<int32_t>{Levels::GetLevel(0)->bgFrame - 1});
  EXPECT_EQ(texturePictures(), texturesDrawn());
  Game::StopLevel();
  EXPECT_TRUE(texturePictures().empty());

  const plat::Bitmap again = firstFrame(kNight);
  int differ = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 800; ++x) differ += again.getPixel32(x, y) != first.getPixel32(x, y);
  EXPECT_EQ(differ, 0);
}

TEST_F(RaceStart, ARestartWithoutAStopKeepsTheMusicAndStartsNoSecondEngineOrNitroLoop) {
  ActiveSoundEffectItem* music = Audio::GetActiveSoundByName("Sound_GameBG");
  ASSERT_NE(music, nullptr);
  const std::shared_ptr<plat::SoundChannel> channel = music->sc;
  ASSERT_EQ(SlotsPlaying("sound_engine_work"), 1);
  ASSERT_EQ(SlotsPlaying("sound_nitro_1"), 1);

  Game::StartLevel();  // the pause overlay's restart
  EXPECT_EQ(Audio::GetActiveSoundByName("Sound_GameBG"), music);
  EXPECT_EQ(music->sc, channel);  // the same playback, not started again
  EXPECT_EQ(SlotsPlaying("Sound_GameBG"), 1);
  EXPECT_EQ(SlotsPlaying("sound_engine_work"), 1);
  EXPECT_EQ(SlotsPlaying("sound_nitro_1"), 1);

  // After a stop, the next start finds both loops stopped and starts them again.
  Game::StopLevel();
  EXPECT_EQ(SlotsPlaying("sound_engine_work"), 0);
  EXPECT_EQ(SlotsPlaying("sound_nitro_1"), 0);
  Game::StartLevel();
  EXPECT_EQ(SlotsPlaying("sound_engine_work"), 1);
  EXPECT_EQ(SlotsPlaying("sound_nitro_1"), 1);
  EXPECT_EQ(music->sc, channel);
}

// The fixture's sound output mixes and ends sounds as the game's does, so
// a process that runs many races hears the last one as well as the first.
TEST_F(RaceStart, TwentyRacesInOneProcessFreeTheirVoicesAndTheLastPlaysEngineNitroAndMusic) {
  std::vector<int> busyAfterStop;
  for (int race = 1; race <= 20; ++race) {
    racefixture::ResetRaceState();
    ASSERT_TRUE(racefixture::StartDay(racefixture::MakeDay(race % 13, 2))) << race;
    host->runTicks(120);  // the start lights' beeps, contact, the music at full gain
    if (race == 20) break;
    Game::StopLevel();
    host->runTicks(90);  // every one-shot of the race has ended
    busyAfterStop.push_back(plat::SoundDevice::BusyVoices());
  }
  // The race music alone plays on after each stop.
  for (size_t i = 0; i < busyAfterStop.size(); ++i) EXPECT_EQ(busyAfterStop[i], 1) << "race " << i + 1;

  ActiveSoundEffectItem* music = Audio::GetActiveSoundByName("Sound_GameBG");
  ActiveSoundEffectItem* nitro = Audio::GetActiveSoundByName("sound_nitro_1");
  ActiveSoundEffectItem* engine = Audio::GetActiveSoundByName("sound_engine_work");
  ASSERT_TRUE(music && nitro && engine);
  EXPECT_TRUE(music->sc && music->sc->Playing());
  EXPECT_NEAR(music->sc->Volume(), 0.3, 1e-9);
  EXPECT_TRUE(nitro->sc && nitro->sc->Playing());
  ASSERT_TRUE(engine->pitchControl);
  const double read = engine->pitchControl->position();
  host->runTicks(10);
  EXPECT_NE(engine->pitchControl->position(), read);  // the output asks it for sound
}
