// The per-frame sound path allocates nothing: fades, volume and pitch
// changes, mixing, and the engine's blocks.
#include <gtest/gtest.h>

#include <new>

#include "SoundTestSupport.h"
#include "sound/Audio.h"
#include "support/AllocationCounter.h"

using namespace torvane;

using namespace soundtest;
using testsupport::Allocations;

TEST(SoundFrame, ARaceFrameAllocatesNothing) {
  Install("sound_click_tap", Constant(200, 0.1f, 0.1f));
  // Mono at 22.05 kHz, as the game's musics: turned into the output's frames as it is mixed.
  Install("t_music", std::vector<float>(22050, 0.2f), 22050, 1);
  Install("t_engine", Ramp(6144 * 2));
  Install("t_nitro", Constant(4410, 0.1f, 0.1f));
  plat::SoundDevice::OpenOffline(nullptr);
  Audio::InitOnce();
  Audio::PlayMusic("t_music");
  Audio::StartPitchControlSound("t_engine", 0);
  Audio::Loop("t_nitro", 99999999, 0, 0);
  auto frame = [](int i) {
    Audio::UpdateOncePerFrame();
    Audio::SetSoundPitch("t_engine", 3);
    Audio::SetSoundVolume("t_engine", 0.2 + 0.3 * (i % 30) / 30.0);
    Audio::SetSoundVolume("t_nitro", 0.6 * (i % 7) / 7.0);
    plat::SoundDevice::Pump();
  };
  for (int i = 0; i < 10; ++i) frame(i);  // the click has ended, buffers have grown
  const std::size_t counted = Allocations();
  ::operator delete(::operator new(16));  // a direct call cannot be optimised away
  ASSERT_GT(Allocations(), counted) << "the counter sees allocations";
  const std::size_t before = Allocations();
  for (int i = 0; i < 300; ++i) frame(i);
  EXPECT_EQ(Allocations(), before);
  EXPECT_EQ(plat::SoundDevice::UnderrunFrames(), 0);
  Audio::StopAllSFX();
  Audio::StopAllMusic();
  plat::SoundDevice::Close();
  plat::Embedded::ClearOverrides();
}

// A 300-frame hit fits inside one 1470-frame pump, so it is over before the next one three ticks
// later. The warm-up plays 10 hits, the counted frames 100.
TEST(SoundFrame, OneShotsPlayedEveryTickAllocateNothing) {
  Install("t_hit", Constant(300, 0.1f, 0.1f));
  plat::SoundDevice::OpenOffline(nullptr);
  Audio::InitOnce();
  auto frame = [](int i) {
    if (i % 3 == 0) Audio::OneShot("t_hit", 0.5, 0.8);
    Audio::UpdateOncePerFrame();
    plat::SoundDevice::Pump();
  };
  for (int i = 0; i < 30; ++i) frame(i);  // voices have started and ended
  const std::size_t before = Allocations();
  for (int i = 0; i < 300; ++i) frame(i);
  EXPECT_EQ(Allocations(), before);
  Audio::StopAllSFX();
  plat::SoundDevice::Close();
  plat::Embedded::ClearOverrides();
}
