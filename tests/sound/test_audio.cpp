// The sound manager: slots, music with fades, mutes, loops, one-shots, the
// pitch-controlled sound and the race's stops.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "frame/Utils.h"
#include "platform/audio/SoundDevice.h"
#include "sound/Audio.h"

using namespace torvane;

using namespace soundtest;

namespace {

// Drives the static Audio manager against an offline output, so a test advances time itself and
// reads both the slots and the mixed frames. SetUp installs constant-level sounds, opens the
// capture and initialises Audio; each test then starts sounds, steps with Tick and checks volumes,
// slot counts or samples. Audio's slots, mutes and definitions are shared by all the tests, so the
// fixture stops everything and drops its sounds afterwards. One tick mixes 1470 frames, and fades
// move by 0.05 of the full gain per tick.
class AudioManager : public ::testing::Test {
 protected:
  void SetUp() override {
    Install("sound_click_tap", Constant(200, 0.1f, 0.1f));
    Install("t_menu", Constant(44100, 0.5f, 0.5f));
    Install("t_race", Constant(44100, 0.25f, 0.25f));
    Install("t_loop", Constant(4410, 0.5f, 0.5f));
    Install("t_short", Constant(300, 0.5f, 0.5f));
    Install("t_engine", Constant(6144 * 2, 0.5f, 0.5f));
    // The output has to be open before InitOnce, which settles from it whether sound is allowed
    // and whether the mutes start off. That also undoes a mute left on by an earlier test.
    out.Open();
    Audio::InitOnce();
  }
  void TearDown() override {
    // The slots are emptied while the output is still open, and the output is closed before the
    // fixture goes away, because its callback writes into `out`.
    Audio::StopAllSFX();
    Audio::StopAllMusic();
    plat::SoundDevice::Close();
    plat::Embedded::ClearOverrides();
  }
  // One frame of the game: fades first, the output's events last.
  static void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Audio::UpdateOncePerFrame();
      plat::SoundDevice::Pump();
    }
  }
  static int ActiveSlots() {
    int n = 0;
    for (const auto& s : Audio::activeSounds) n += s.active ? 1 : 0;
    return n;
  }
  // Returns -1 when no active slot has the name or the slot has no channel. No real volume is
  // negative, so a sound that has ended can be told from one that plays at 0.
  static double ChannelVolume(const char* name) {
    ActiveSoundEffectItem* s = Audio::GetActiveSoundByName(name);
    return s && s->sc ? s->sc->Volume() : -1;
  }
  Capture out;
};

static_assert(Audio::kMusicLoops == 1410065407);

TEST_F(AudioManager, WithoutOutputBothMutesStayOnAndNothingTakesASlot) {
  plat::SoundDevice::Close();
  // The fixture has already initialised Audio with an output; running it again after Close makes
  // it notice that there is none.
  Audio::InitOnce();
  EXPECT_FALSE(Audio::soundAllowed);
  EXPECT_TRUE(Audio::IsMuteSFX());
  EXPECT_TRUE(Audio::IsMuteMusic());
  // Without an output the toggles must do nothing: a plain flip would turn both mutes off here.
  Audio::ToggleMuteMusic();
  Audio::ToggleMuteSFX();
  EXPECT_TRUE(Audio::IsMuteSFX());
  EXPECT_TRUE(Audio::IsMuteMusic());
  Audio::PlayMusic("t_menu");
  Audio::Loop("t_loop", 3);
  Audio::OneShot("t_short");
  EXPECT_EQ(ActiveSlots(), 0);
  // The engine's slot holds a silent resampler, as with muted effects.
  Audio::StartPitchControlSound("t_engine", 0.5);
  EXPECT_EQ(ActiveSlots(), 1);
  Tick(3);
  EXPECT_EQ(plat::SoundDevice::BusyVoices(), 0);
}

TEST_F(AudioManager, WithOutputSoundIsAllowedAndTheMutesStartOff) {
  EXPECT_TRUE(Audio::soundAllowed);
  EXPECT_FALSE(Audio::IsMuteSFX());
  EXPECT_FALSE(Audio::IsMuteMusic());
  EXPECT_EQ(Audio::activeSounds.size(), 32u);
  EXPECT_EQ(ActiveSlots(), 0);  // the output test takes no slot
}

TEST_F(AudioManager, MusicCrossFadesOverTwentyTicks) {
  Audio::PlayMusic("t_menu");
  // A new music starts silent, and its first audible step comes with the next tick.
  EXPECT_EQ(ChannelVolume("t_menu"), 0);
  Tick(20);
  // 0.3 is the gain PlayMusic uses when none is given, reached in 20 steps of 0.05 x 0.3 = 0.015.
  EXPECT_NEAR(ChannelVolume("t_menu"), 0.3, 1e-9);
  Audio::PlayMusic("t_race", 0.4);
  for (int t = 1; t <= 20; ++t) {
    Tick();
    // At t = 10 the old music is at 0.3 x 0.5 = 0.15 and the new one at 0.4 x 0.5 = 0.2. At t = 20
    // the old slot is freed, so the helper returns -1 and not 0.
    const double menu = t < 20 ? 0.3 * (1 - 0.05 * t) : -1;  // stopped on the 20th tick
    EXPECT_NEAR(ChannelVolume("t_menu"), menu, 1e-9) << t;
    EXPECT_NEAR(ChannelVolume("t_race"), 0.4 * 0.05 * t, 1e-9) << t;
  }
  EXPECT_EQ(ActiveSlots(), 1);
  EXPECT_TRUE(Audio::GetActiveSoundByName("t_race")->isMusic);
}

TEST_F(AudioManager, ReplayingTheMusicThatPlaysOrFadesInChangesNothing) {
  Audio::PlayMusic("t_menu");
  Tick(5);
  ActiveSoundEffectItem* menu = Audio::GetActiveSoundByName("t_menu");
  // Keeping the channel shows a restart: a new playback in the same slot would have a different
  // channel, even with the same name and volume.
  auto channel = menu->sc;
  Audio::PlayMusic("t_menu", 0.9);  // fading in: goes on as it was
  EXPECT_EQ(menu->sc, channel);
  EXPECT_EQ(menu->fadeVel, 0.05);
  // With the 5 ticks before, this is 25, past the 20 a fade needs, so the fade velocity has gone
  // back to 0.
  Tick(20);
  Audio::PlayMusic("t_menu", 0.9);  // at full gain: not restarted, not even its volume
  EXPECT_EQ(Audio::GetActiveSoundByName("t_menu"), menu);
  EXPECT_EQ(menu->sc, channel);
  EXPECT_NEAR(channel->Volume(), 0.3, 1e-9);
  EXPECT_EQ(menu->fadeVel, 0);
  EXPECT_EQ(ActiveSlots(), 1);
}

// A quick retry or quit asks again for the music that was just replaced.
TEST_F(AudioManager, AMusicAskedForWhileItFadesOutFadesBackAndTheOtherFadesOut) {
  Audio::PlayMusic("t_menu");
  Tick(25);
  ActiveSoundEffectItem* menu = Audio::GetActiveSoundByName("t_menu");
  auto channel = menu->sc;
  Audio::PlayMusic("t_race");
  Tick(5);  // menu at 0.75 of its gain, race at 0.25
  ActiveSoundEffectItem* race = Audio::GetActiveSoundByName("t_race");
  ASSERT_NE(race, nullptr);
  auto raceChannel = race->sc;

  // Both fades turn round from where they are, with no jump. The 0.9 is ignored, since the slot
  // keeps the gain of 0.3 it started with.
  Audio::PlayMusic("t_menu", 0.9);
  EXPECT_EQ(Audio::GetActiveSoundByName("t_menu"), menu);
  EXPECT_EQ(menu->sc, channel);  // the same playback, not started again
  for (int t = 1; t <= 4; ++t) {
    Tick();
    EXPECT_NEAR(ChannelVolume("t_menu"), 0.3 * (0.75 + 0.05 * t), 1e-9) << t;
    EXPECT_NEAR(ChannelVolume("t_race"), 0.3 * (0.25 - 0.05 * t), 1e-9) << t;
  }
  // The fifth tick after the turn ends both fades: the menu goes from 0.75 to 1 and the race from
  // 0.25 to 0, which stops its channel and frees its slot.
  Tick(2);
  EXPECT_NEAR(ChannelVolume("t_menu"), 0.3, 1e-9);
  EXPECT_EQ(menu->fadeVel, 0);
  EXPECT_FALSE(raceChannel->Playing());
  EXPECT_EQ(ActiveSlots(), 1);
  Tick(30);
  EXPECT_NEAR(ChannelVolume("t_menu"), 0.3, 1e-9);

  // And back again the other way, within the fade.
  Audio::PlayMusic("t_race");
  // After 19 ticks the menu is at 0.05 of its gain, one step from being stopped. The next request
  // lifts it to 0.10 while the race drops from 0.95 to 0.90, and the last one turns both round
  // again.
  Tick(19);
  Audio::PlayMusic("t_menu");
  Tick(1);
  Audio::PlayMusic("t_race");
  Tick(20);
  EXPECT_EQ(Audio::GetActiveSoundByName("t_menu"), nullptr);
  EXPECT_NEAR(ChannelVolume("t_race"), 0.3, 1e-9);
  EXPECT_EQ(ActiveSlots(), 1);
}

TEST_F(AudioManager, MutedMusicIgnoresNewMusicAndUnmutingRestoresTheOldVolume) {
  Audio::PlayMusic("t_menu");
  Tick(20);
  Audio::ToggleMuteMusic();
  EXPECT_TRUE(Audio::IsMuteMusic());
  // Muting reaches the channel at once, without a tick, while the slot keeps the volume to
  // restore.
  EXPECT_EQ(ChannelVolume("t_menu"), 0);
  Audio::PlayMusic("t_race");
  // Longer than a whole fade, so if the ignored request had begun a cross-fade, the menu would
  // have lost its slot by now.
  Tick(30);
  EXPECT_EQ(Audio::GetActiveSoundByName("t_race"), nullptr);
  EXPECT_EQ(ChannelVolume("t_menu"), 0);  // kept its slot, silent
  Audio::ToggleMuteMusic();
  EXPECT_NEAR(ChannelVolume("t_menu"), 0.3, 1e-9);
  EXPECT_FALSE(Audio::IsMuteSFX());  // the mutes act on their own
}

TEST_F(AudioManager, MutingDuringAFadeInKeepsThePartialVolume) {
  Audio::PlayMusic("t_menu");
  Tick(10);
  Audio::ToggleMuteMusic();
  // Ten ticks give 0.3 x 0.5 = 0.15. The mute ends the fade there, so neither the muted ticks nor
  // the ten after unmuting raise it further.
  EXPECT_NEAR(Audio::GetActiveSoundByName("t_menu")->volume, 0.15, 1e-9);
  Tick(20);
  EXPECT_EQ(ChannelVolume("t_menu"), 0);
  Audio::ToggleMuteMusic();
  Tick(10);
  EXPECT_NEAR(ChannelVolume("t_menu"), 0.15, 1e-9);
}

TEST_F(AudioManager, MutedEffectsLeaveMusicFadingInToFullVolume) {
  Audio::ToggleMuteSFX();
  Audio::PlayMusic("t_menu");
  Tick(20);
  EXPECT_NEAR(ChannelVolume("t_menu"), 0.3, 1e-9);
  EXPECT_FALSE(Audio::IsMuteMusic());
}

TEST_F(AudioManager, MutedEffectsSilenceOneShotsLoopsAndTheEngine) {
  Audio::ToggleMuteSFX();
  Audio::OneShot("t_short");
  Audio::Loop("t_loop", 99999999, 0, 0.6);
  Audio::StartPitchControlSound("t_engine", 0.5);
  Audio::SetSoundVolume("t_engine", 0.5);
  Tick(10);
  for (float v : out.frames) ASSERT_EQ(v, 0.0f);
  EXPECT_EQ(ChannelVolume("t_loop"), 0);
  Audio::SetSoundVolume("t_loop", 0.8);  // stored, still silent
  EXPECT_EQ(ChannelVolume("t_loop"), 0);

  Audio::ToggleMuteSFX();
  // Unmuting applies the volume set during the mute, 0.8, not the 0.6 the loop started with.
  EXPECT_NEAR(ChannelVolume("t_loop"), 0.8, 1e-9);
  // The engine's volume is kept in its pitch control, so it is read there and not through
  // ChannelVolume.
  EXPECT_NEAR(Audio::GetActiveSoundByName("t_engine")->pitchControl->volume, 0.5, 1e-9);
  // Drops the silent frames, so the last frame read below was mixed after unmuting.
  out.frames.clear();
  Tick(10);
  // Loop 0.5 x 0.8 plus the engine 0.5 x 0.5 once its blocks are heard.
  EXPECT_NEAR(out.L(out.Count() - 1), 0.4f + 0.25f, 1e-5);
}

TEST_F(AudioManager, AThirtyThirdSlotPlaysNothingButOneShotsStillPlay) {
  // The last argument lets the same name take another slot; without it the 31 later calls would be
  // ignored.
  for (int i = 0; i < 32; ++i) Audio::Loop("t_loop", 99999999, 0, 0.001, false);
  EXPECT_EQ(ActiveSlots(), 32);
  Audio::Loop("t_short", 1);
  Audio::PlayMusic("t_menu");
  Audio::StartPitchControlSound("t_engine");
  EXPECT_EQ(ActiveSlots(), 32);
  EXPECT_EQ(Audio::GetActiveSoundByName("t_menu"), nullptr);
  EXPECT_EQ(Audio::GetFreeActiveSound(), nullptr);
  // One-shots take a voice of the output but no slot, so only the voice count can show that one
  // started.
  const int voices = plat::SoundDevice::BusyVoices();
  Audio::OneShot("t_short");
  EXPECT_EQ(plat::SoundDevice::BusyVoices(), voices + 1);
}

TEST_F(AudioManager, LoopTakesASecondSlotOnlyWhenAskedTo) {
  Audio::Loop("t_loop", 5);
  Audio::Loop("t_loop", 5);
  EXPECT_EQ(ActiveSlots(), 1);
  Audio::Loop("t_loop", 5, 0, 1, false);
  EXPECT_EQ(ActiveSlots(), 2);
}

TEST_F(AudioManager, ALoopFreesItsSlotWhenItsRepetitionsHavePlayed) {
  Audio::Loop("t_short", 3, 0.5, 0.8);
  // The slot is kept by pointer because a lookup by name finds only active slots and would give
  // null once the loop has ended.
  ActiveSoundEffectItem* slot = Audio::GetActiveSoundByName("t_short");
  ASSERT_NE(slot, nullptr);
  EXPECT_NEAR(slot->volume, 0.8, 1e-9);
  EXPECT_EQ(slot->sc->Pan(), 0.5);
  Tick(1);  // 900 frames fit in one tick
  EXPECT_FALSE(slot->active);
  EXPECT_EQ(ActiveSlots(), 0);
}

TEST_F(AudioManager, NamesTheLibraryLacksPlayNothingAndAreNotRecorded) {
  Audio::PlayMusic("no_such_music");
  Audio::Loop("no_such_loop", 3);
  Audio::StartPitchControlSound("no_such_engine");
  Audio::OneShot("no_such_shot");
  Audio::OneShot_Random({});
  EXPECT_EQ(ActiveSlots(), 0);
  // A failed lookup must leave no definition behind, or the name would stay missing after it is
  // installed below.
  EXPECT_TRUE(Audio::soundDefs.empty());
  Install("no_such_loop", Constant(100, 0.1f, 0.1f));  // looked for again next time
  Audio::Loop("no_such_loop", 3);
  EXPECT_EQ(ActiveSlots(), 1);
  EXPECT_EQ(Audio::soundDefs.size(), 1u);
}

TEST_F(AudioManager, SetSoundVolumeOfANameNotPlayingChangesNothing) {
  Audio::Loop("t_loop", 5, 0, 0.6);
  Audio::SetSoundVolume("t_other", 0.1);
  Audio::SetSoundPan("t_other", 1);
  Audio::StopSFX("t_other");
  EXPECT_NEAR(ChannelVolume("t_loop"), 0.6, 1e-9);
  Audio::SetSoundVolume("t_loop", 0.2);
  Audio::SetSoundPan("t_loop", -1);
  EXPECT_NEAR(ChannelVolume("t_loop"), 0.2, 1e-9);
  EXPECT_EQ(Audio::GetActiveSoundByName("t_loop")->sc->Pan(), -1);
}

TEST_F(AudioManager, StoppingTheEffectsOfARaceKeepsTheMusic) {
  Audio::PlayMusic("t_race");
  // Sounds at volume 0 still hold a slot and a voice, which the counts below rely on.
  Audio::StartPitchControlSound("t_engine", 0);
  Audio::Loop("t_loop", 99999999, 0, 0);
  Tick(5);
  EXPECT_EQ(ActiveSlots(), 3);
  const int voices = plat::SoundDevice::BusyVoices();
  Audio::StopAllSFX();
  EXPECT_EQ(Audio::GetActiveSoundByName("t_engine"), nullptr);
  EXPECT_EQ(Audio::GetActiveSoundByName("t_loop"), nullptr);
  EXPECT_NE(Audio::GetActiveSoundByName("t_race"), nullptr);
  Tick(1);
  EXPECT_EQ(plat::SoundDevice::BusyVoices(), voices - 2);
  // The next race finds them free to start again.
  Audio::StartPitchControlSound("t_engine", 0);
  Audio::Loop("t_loop", 99999999, 0, 0);
  EXPECT_EQ(ActiveSlots(), 3);
  Audio::StopAllMusic();
  EXPECT_EQ(Audio::GetActiveSoundByName("t_race"), nullptr);
  EXPECT_EQ(ActiveSlots(), 2);
}

TEST_F(AudioManager, PitchRateGoesToEveryEngineOfThatName) {
  Audio::StartPitchControlSound("t_engine", 0.3);
  Audio::StartPitchControlSound("t_engine", 0.3, false);
  Audio::SetSoundPitch("t_engine", 3);
  // This name is not playing, so both engines must keep the rate of 3.
  Audio::SetSoundPitch("t_loop", 9);
  int engines = 0;
  for (const auto& s : Audio::activeSounds) {
    if (s.active && s.isPitchControl) {
      ++engines;
      EXPECT_EQ(s.pitchControl->rate(), 3);
    }
  }
  EXPECT_EQ(engines, 2);
  // A negative rate is held at 0.
  Audio::SetSoundPitch("t_engine", -2);
  EXPECT_EQ(Audio::GetActiveSoundByName("t_engine")->pitchControl->rate(), 0);
}

TEST_F(AudioManager, OneShotRandomPicksEachNameOfTheList) {
  Install("t_a", Constant(10, 0.1f, 0.1f));
  Install("t_b", Constant(10, 0.1f, 0.1f));
  // A fixed seed makes the 40 picks the same on each run.
  Utils::SeedRandom(7);
  for (int i = 0; i < 40; ++i) Audio::OneShot_Random({"t_a", "t_b"}, 0.5, 0.1);
  // A definition is recorded when a name is first played, so two entries mean that both names were
  // picked.
  ASSERT_EQ(Audio::soundDefs.size(), 2u);  // both were asked for
}

TEST_F(AudioManager, DeactivationSilencesTheOutputAndLeavesTheMutesAlone) {
  Audio::Loop("t_loop", 99999999, 0, 1);
  Tick(1);
  // The global gain acts on the mixed output only: the loop's own volume stays 1 and no mute is
  // set, so restoring the gain is enough to hear it again.
  plat::SoundDevice::SetGlobal({0, 0});
  Tick(2);
  EXPECT_EQ(out.L(out.Count() - 1), 0.0f);
  EXPECT_FALSE(Audio::IsMuteSFX());
  EXPECT_NEAR(ChannelVolume("t_loop"), 1, 1e-9);
  plat::SoundDevice::SetGlobal({1, 0});
  Tick(1);
  EXPECT_NEAR(out.L(out.Count() - 1), 0.5f, 1e-4);
}

}  // namespace

namespace {

// The sound log (TORVANE_SOUND_LOG) gives each event the output's frame at
// the time, so a recording can be matched to what the game played; muted
// sounds, which play nothing, are not in it.
TEST_F(AudioManager, TheSoundLogGivesEachEventTheOutputsFrame) {
  plat::SoundDevice::Close();
  const std::string path = ::testing::TempDir() + "torvane_sound_log.txt";
  ::setenv("TORVANE_SOUND_LOG", path.c_str(), 1);
  // The variable is set only around this call, which is where the output takes up the log path;
  // later tests open without a log.
  out.Open();
  ::unsetenv("TORVANE_SOUND_LOG");
  Audio::InitOnce();
  Tick(2);
  Audio::PlayMusic("t_menu");
  Tick(1);
  // No tick separates the calls up to the music mute, so their events share frame 3 x 1470 = 4410.
  // The second one-shot and the race music come after their mutes and leave no line.
  Audio::OneShot("t_short");
  Audio::Loop("t_loop", 3);
  Audio::StartPitchControlSound("t_engine");
  Audio::ToggleMuteSFX();
  Audio::OneShot("t_short");
  Audio::ToggleMuteMusic();
  Audio::PlayMusic("t_race");
  Tick(1);
  Audio::StopAllMusic();
  // Closing writes the last line, at 4 x 1470 = 5880, so it has to come before the file is read.
  plat::SoundDevice::Close();
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::vector<std::string> lines;
  char buf[256];
  while (std::fgets(buf, sizeof buf, f)) lines.emplace_back(buf);
  std::fclose(f);
  std::remove(path.c_str());
  const std::vector<std::string> expected = {
      "2940 music t_menu\n", "4410 sound t_short\n", "4410 loop t_loop\n",  "4410 engine t_engine\n",
      "4410 mute-sfx -\n",   "4410 mute-music -\n",  "5880 stop-music -\n", "5880 close -\n",
  };
  EXPECT_EQ(lines, expected);
}

TEST(SoundExit, LeavingTheProgramWithSoundsPlayingIsClean) {
  // The statement runs in a child process, so std::exit runs the static destructors there with a
  // music and an engine still active, and a crash among them would change the exit code.
  EXPECT_EXIT(
      {
        Install("sound_click_tap", Constant(200, 0.1f, 0.1f));
        Install("t_engine", Constant(6144 * 2, 0.5f, 0.5f));
        Install("t_menu", Constant(44100, 0.5f, 0.5f));
        plat::SoundDevice::OpenOffline(nullptr);
        Audio::InitOnce();
        Audio::PlayMusic("t_menu");
        Audio::StartPitchControlSound("t_engine");
        for (int i = 0; i < 3; ++i) plat::SoundDevice::Pump();
        std::exit(0);  // the slots outlive the output's own state
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
