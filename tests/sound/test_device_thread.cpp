// The SDL device's own audio thread: one-shots, a long loop and a stream
// played, changed and stopped from the game thread while the device mixes
// on its thread. Runs wherever an audio device opens (scripts/test.sh runs
// it on SDL's disk driver under ThreadSanitizer); the dummy driver is no
// device, so the ordinary suite skips it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "SoundTestSupport.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundDevice.h"
#include "platform/audio/StreamSound.h"

using namespace soundtest;

namespace {

TEST(DeviceThread, SoundsPlayChangeStopAndCompleteWhileTheDeviceMixes) {
  if (!plat::SoundDevice::Open()) GTEST_SKIP() << "no audio device (SDL_AUDIODRIVER=disk gives one)";
  auto shortSound = plat::Sound::FromFrames(Constant(3000, 0.5f, 0.25f));
  auto loopSound = plat::Sound::FromFrames(Ramp(1000));
  int blocks = 0, completions = 0, started = 0;
  plat::StreamSound stream([&](float* out) {
    ++blocks;
    std::fill(out, out + 2 * plat::StreamSound::kBlockFrames, 0.1f);
  });
  auto loop = loopSound->Play(0, 1000000);
  auto streamed = stream.Play({0.5, 0});
  ASSERT_TRUE(loop && streamed);
  std::vector<std::shared_ptr<plat::SoundChannel>> shots;
  // A bound for a hang, far above what the mixing takes.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int step = 0; (completions < 40 || blocks < 40) && std::chrono::steady_clock::now() < giveUp; ++step) {
    if (started < 40 && started - completions < 4) {
      auto ch = shortSound->Play(0, 0, {0.8, started % 2 ? 0.5 : -0.5});
      if (ch) {
        ch->SetOnComplete([&] { ++completions; });
        shots.push_back(ch);
        ++started;
      }
    }
    loop->SetVolume((step % 10) / 10.0);
    loop->SetPan((step % 7) / 3.0 - 1);
    streamed->SetPan((step % 5) / 2.0 - 1);
    plat::SoundDevice::SetGlobal({step % 50 == 0 ? 0.0 : 1.0});
    plat::SoundDevice::Pump();
    std::this_thread::yield();
  }
  EXPECT_EQ(completions, 40);
  EXPECT_GE(blocks, 40);
  // Stopped while mixing: a stopped voice never completes.
  auto last = shortSound->Play();
  ASSERT_TRUE(last);
  bool lastCompleted = false;
  last->SetOnComplete([&] { lastCompleted = true; });
  last->Stop();
  loop->Stop();
  stream.Stop();
  plat::SoundDevice::Pump();
  EXPECT_FALSE(lastCompleted);
  EXPECT_FALSE(loop->Playing());
  plat::SoundDevice::SetGlobal({});
  plat::SoundDevice::Close();
}

}  // namespace
