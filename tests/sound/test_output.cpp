// The sound output: voices, loops, completion, volume and pan, the global
// volume, streamed sounds and the offline and WAV outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <unistd.h>

#include "SoundTestSupport.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundDevice.h"
#include "platform/audio/StreamSound.h"
#include "platform/audio/WavReader.h"
#include "platform/host/HeadlessHost.h"

using namespace soundtest;

namespace {

// Plays sounds of known samples through the static plat::SoundDevice, pumps it by whole ticks and
// compares the captured output frame by frame. One pump is 1470 frames, a thirtieth of a second at
// 44100 Hz, and the expected frame numbers follow from that. Reopening the capture starts its
// count at zero again, which lets a test loop over cases. A voice glides in over
// Mixer::kRampFrames, so exact levels are checked from that frame on. Completions and stream
// blocks arrive inside Pump, on the calling thread.
class Output : public ::testing::Test {
 protected:
  void SetUp() override { out.Open(); }
  // Runs even when an ASSERT leaves a test early, so an open output, a global volume of 0 or an
  // installed sound can't leak into the next test.
  void TearDown() override {
    plat::SoundDevice::Close();
    plat::SoundDevice::SetGlobal({});
    plat::Embedded::ClearOverrides();
  }
  Capture out;
};

TEST(NoOutput, NothingPlaysAndTheDummyDriverCountsAsNone) {
  plat::SoundDevice::Close();
  auto sound = plat::Sound::FromFrames(Constant(100, 0.5f, 0.5f));
  EXPECT_FALSE(plat::SoundDevice::Available());
  EXPECT_EQ(sound->Play(), nullptr);
  // With no output Play returns null, and the Pump below must not call this callback: a single
  // call fails the test.
  plat::StreamSound stream([](float*) { FAIL() << "no output asks for blocks"; });
  EXPECT_EQ(stream.Play(), nullptr);
  plat::SoundDevice::Pump();

  // The last argument overwrites a driver already chosen in the environment, so the result doesn't
  // depend on how the suite was started.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(plat::SoundDevice::Open());
  EXPECT_FALSE(plat::SoundDevice::Available());
}

TEST_F(Output, OneShotPlaysItsFramesAtVolumeAndPanThenCompletesOnce) {
  struct Case {
    double volume, pan, left, right;
  };
  // Pan only turns down the far side: left is 0.5 x volume x min(1, 1 - pan), right is 0.25 x
  // volume x min(1, 1 + pan). For volume 0.8 and pan -0.5 that gives 0.4 on the left and 0.8 x
  // 0.25 x 0.5 = 0.1 on the right.
  const Case cases[] = {{1, 0, 0.5, 0.25}, {0.5, 0, 0.25, 0.125}, {1, -1, 0.5, 0},
                        {1, 1, 0, 0.25},   {1, 0.5, 0.25, 0.25},  {0.8, -0.5, 0.4, 0.1},
                        {0, 0, 0, 0},      {1, 7, 0, 0.25}};  // pans beyond 1 clamp
  auto sound = plat::Sound::FromFrames(Constant(3000, 0.5f, 0.25f));
  for (const Case& c : cases) {
    out.Open();
    int completions = 0;
    auto ch = sound->Play(0, 0, {c.volume, c.pan});
    ASSERT_NE(ch, nullptr);
    ch->SetOnComplete([&] { ++completions; });
    // 1470 of the 3000 frames are out after this pump. The second reaches 2940, and the third
    // plays the last 60 and then silence, which is where the completion is due.
    Pump(1);
    EXPECT_TRUE(ch->Playing());
    EXPECT_EQ(completions, 0);
    Pump(2);
    ASSERT_EQ(out.Count(), 3u * plat::SoundDevice::kFramesPerPump);
    // The voice glides in from silence over the ramp, then plays at its gains.
    EXPECT_LE(std::abs(out.L(0)), 0.5 / plat::Mixer::kRampFrames + 1e-6);
    EXPECT_NEAR(out.L(plat::Mixer::kRampFrames), c.left, 1e-6) << c.volume << " " << c.pan;
    EXPECT_NEAR(out.R(2999), c.right, 1e-6) << c.volume << " " << c.pan;
    EXPECT_EQ(out.L(3000), 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ch->Playing());
    // Further pumps after the end must not report the completion a second time.
    Pump(3);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(Output, LoopCountsPlayTheWholeSoundThatManyTimes) {
  const int frames = 1000;
  auto sound = plat::Sound::FromFrames(Ramp(frames));
  // Each pair is the loop count and the plays it gives: 0, 1 and negative counts all play once, 3
  // plays three times. The longest case, 3000 frames, ends within the four pumps (5880 frames).
  const std::pair<int32_t, int> cases[] = {{0, 1}, {1, 1}, {-5, 1}, {3, 3}};
  for (auto [loops, plays] : cases) {
    out.Open();
    bool done = false;
    auto ch = sound->Play(0, loops);
    ch->SetOnComplete([&] { done = true; });
    Pump(4);
    EXPECT_TRUE(done) << loops;
    for (int i = 0; i < frames * plays; ++i) {
      if (i < plat::Mixer::kRampFrames) {
        // The glide scales the sample that carries the frame number, so the decoded number can
        // only be too low here.
        ASSERT_LE(CodeOut(out.L(i)), i % frames) << "loops " << loops << " frame " << i;  // gliding in
      } else {
        ASSERT_EQ(CodeOut(out.L(i)), i % frames) << "loops " << loops << " frame " << i;
      }
    }
    EXPECT_EQ(out.L(frames * plays), 0.0f) << loops;
  }
  // A start position repeats from there; a huge count keeps playing.
  out.Open();
  // The start is in milliseconds: 500 / 44.1 ms is frame 500, so each pass is frames 500 to 999.
  // The count times 500 frames is far beyond 32 bits, yet the voice must still be playing after
  // ten pumps, about 29 passes.
  auto ch = sound->Play(500.0 / 44.1, 1410065407);
  Pump(10);
  EXPECT_TRUE(ch->Playing());
  EXPECT_LE(CodeOut(out.L(0)), 500);
  EXPECT_EQ(CodeOut(out.L(plat::Mixer::kRampFrames)), 500 + plat::Mixer::kRampFrames);
  EXPECT_EQ(CodeOut(out.L(499)), 999);
  // The second pass begins at the start position again, not at frame 0.
  EXPECT_EQ(CodeOut(out.L(500)), 500);
}

TEST_F(Output, StopSilencesAtOnceAndSendsNoCompletion) {
  auto sound = plat::Sound::FromFrames(Constant(44100, 0.5f, 0.5f));
  bool done = false;
  auto ch = sound->Play();
  ch->SetOnComplete([&] { done = true; });
  Pump(1);
  ch->Stop();
  // Playing() turns false with the call itself, before any pump has run.
  EXPECT_FALSE(ch->Playing());
  // 40 pumps are 58800 frames, past the sound's natural end at 44100, so a completion that was
  // merely delayed would show up.
  Pump(40);
  EXPECT_FALSE(done);
  // The first frame after Stop is already exactly zero: a stop has no glide out.
  EXPECT_EQ(out.L(plat::SoundDevice::kFramesPerPump), 0.0f);
  EXPECT_EQ(plat::SoundDevice::BusyVoices(), 0);
}

TEST_F(Output, EveryNewVoiceAndStreamGlidesInFromSilence) {
  // With samples of 1.0 the output equals the voice's gain, and at volume 0.5 it stays under the
  // limiter's bend.
  auto sound = plat::Sound::FromFrames(Constant(2000, 1.0f, 1.0f));
  plat::StreamSound stream([](float* f) { std::fill(f, f + 2 * plat::StreamSound::kBlockFrames, 1.0f); });
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "sound" : "stream");
    out.Open();
    auto ch = kind == 0 ? sound->Play(0, 0, {0.5, 0}) : stream.Play({0.5, 0});
    ASSERT_NE(ch, nullptr);
    Pump(1);
    ch->Stop();
    // One glide step a frame up to the voice's gain, never a jump.
    const float step = 1.0f / plat::Mixer::kRampFrames;
    // The first frame already carries one step of the glide instead of a zero.
    EXPECT_NEAR(out.L(0), step, 1e-6);
    for (int i = 1; i < plat::Mixer::kRampFrames; ++i) {
      ASSERT_LE(out.L(i) - out.L(i - 1), step + 1e-6) << i;
      // Equal neighbours are allowed because the step is sized for a rise to 1: a gain of 0.5 is
      // reached halfway through the ramp and then holds.
      ASSERT_GE(out.L(i), out.L(i - 1)) << i;
    }
    EXPECT_NEAR(out.L(plat::Mixer::kRampFrames), 0.5f, 1e-6);
  }
}

TEST_F(Output, VolumeChangesGlideWithoutSteps) {
  auto sound = plat::Sound::FromFrames(Constant(44100, 1.0f, 1.0f));
  auto ch = sound->Play(0, 0, {1, 0});
  Pump(1);
  ch->SetVolume(0);
  // The channel reports the new volume at once, while the output still has to glide there.
  EXPECT_EQ(ch->Volume(), 0);
  Pump(1);
  const std::size_t at = plat::SoundDevice::kFramesPerPump;
  float worst = 0;
  // Starts by comparing with the last frame of the first pump, so a jump right at the change is
  // caught too.
  for (std::size_t i = at; i < at + plat::Mixer::kRampFrames + 1; ++i)
    worst = std::max(worst, out.L(i - 1) - out.L(i));
  EXPECT_LE(worst, 1.0f / plat::Mixer::kRampFrames + 1e-6);
  // The glide has to land on exact zero after kRampFrames, not merely come close.
  EXPECT_EQ(out.L(at + plat::Mixer::kRampFrames), 0.0f);
  EXPECT_EQ(out.L(2 * at - 1), 0.0f);
}

TEST_F(Output, GlobalVolumeSilencesEverythingAndLeavesChannelsAlone) {
  auto sound = plat::Sound::FromFrames(Constant(44100 * 2, 0.5f, 0.5f));
  auto ch = sound->Play(0, 0, {0.8, 0});
  Pump(1);
  plat::SoundDevice::SetGlobal({0, 0});
  Pump(2);
  // Reads the last frame of the tick, well after the glide down has finished.
  EXPECT_EQ(out.L(out.Count() - 1), 0.0f);
  EXPECT_EQ(ch->Volume(), 0.8);
  EXPECT_TRUE(ch->Playing());
  plat::SoundDevice::SetGlobal({1, 0});
  Pump(1);
  // The channel's own 0.8 still applies: 0.8 x 0.5 = 0.4.
  EXPECT_NEAR(out.L(out.Count() - 1), 0.4f, 1e-6);
}

TEST_F(Output, AllVoicesBusyGivesNoChannelUntilOneEnds) {
  auto shortSound = plat::Sound::FromFrames(Constant(100, 0.01f, 0.01f));
  auto longSound = plat::Sound::FromFrames(Constant(44100 * 10, 0.001f, 0.001f));
  std::vector<std::shared_ptr<plat::SoundChannel>> held;
  // Holds all voices but one. The very low levels keep the sum of the many copies small.
  for (int i = 0; i < plat::Mixer::kVoices - 1; ++i) held.push_back(longSound->Play());
  EXPECT_NE(shortSound->Play(), nullptr);  // the last voice; the channel is dropped but plays on
  EXPECT_EQ(longSound->Play(), nullptr);
  Pump(1);  // the short one ends and frees its voice
  EXPECT_NE(shortSound->Play(), nullptr);
  EXPECT_EQ(plat::SoundDevice::BusyVoices(), plat::Mixer::kVoices);
}

TEST_F(Output, CompletionRunsOnTheGameThreadAndMayStartAnotherSound) {
  auto sound = plat::Sound::FromFrames(Constant(200, 0.25f, 0.25f));
  int plays = 0;
  std::shared_ptr<plat::SoundChannel> next;
  auto ch = sound->Play();
  // Runs inside Pump, so Play and SetOnComplete must work while completions are being delivered.
  // The channel is kept in next, outside the callback.
  ch->SetOnComplete([&] {
    ++plays;
    next = sound->Play();
    next->SetOnComplete([&] { ++plays; });
  });
  Pump(1);
  EXPECT_EQ(plays, 1);
  ASSERT_NE(next, nullptr);
  Pump(1);
  EXPECT_EQ(plays, 2);
  // The second copy starts a pump later, gliding in.
  EXPECT_EQ(out.L(plat::SoundDevice::kFramesPerPump - 1), 0.0f);
  // The tick's frames were already mixed when the completion ran, so the new voice is first heard
  // at frame 1470.
  EXPECT_GT(out.L(plat::SoundDevice::kFramesPerPump), 0.0f);
  // Frame n of a glide has had n + 1 steps, hence 101 at frame 100.
  EXPECT_NEAR(out.L(plat::SoundDevice::kFramesPerPump + 100), 0.25f * 101 / plat::Mixer::kRampFrames, 1e-6);
}

TEST_F(Output, StreamIsFedWholeBlocksOnTheGameThreadAndPlaysThemInOrder) {
  // Each block carries its number, scaled to stay below the limiter.
  constexpr float kMarkScale = 64;
  int blocks = 0;
  plat::StreamSound stream([&](float* f) {
    for (int i = 0; i < plat::StreamSound::kBlockFrames; ++i) {
      f[2 * i] = 0;
      // Only the right side carries the number, so the left must not be read below. Block 0 is all
      // zeros, which hides the start glide and lets the comparison be exact from the first frame.
      f[2 * i + 1] = static_cast<float>(blocks) / kMarkScale;
    }
    ++blocks;
  });
  auto ch = stream.Play({0.5, 0});
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(blocks, 0);  // blocks are asked for during Pump only
  Pump(30);
  EXPECT_EQ(plat::SoundDevice::UnderrunFrames(), 0);
  const std::size_t total = out.Count();
  ASSERT_EQ(total, 30u * plat::SoundDevice::kFramesPerPump);
  EXPECT_GE(blocks, static_cast<int>(total / plat::StreamSound::kBlockFrames));
  // At most one block beyond the whole ones played: the stream isn't asked far ahead.
  EXPECT_LE(blocks, static_cast<int>(total / plat::StreamSound::kBlockFrames) + 1);
  for (std::size_t i = 0; i < total; ++i) {
    const int b = static_cast<int>(i / plat::StreamSound::kBlockFrames);
    ASSERT_EQ(out.R(i), 0.5f * static_cast<float>(b) / kMarkScale) << i;
  }
  stream.Stop();
  // Taken after Stop, so any later request for a block shows as a difference.
  const int asked = blocks;
  Pump(5);
  EXPECT_EQ(blocks, asked);
  EXPECT_EQ(out.R(out.Count() - 1), 0.0f);
  EXPECT_EQ(plat::SoundDevice::BusyVoices(), 0);
}

// Limit is the identity up to 0.9, then rises steadily but stays under 1, the same for both signs.
// Starting last at 0.9 also checks that the bend joins the straight part without a dip.
TEST(Limiter, QuietSamplesPassLoudOnesBendBelowFullScale) {
  const float quiet[] = {0.0f, 0.25f, -0.5f, 0.9f, -0.9f};
  for (float x : quiet) EXPECT_EQ(plat::Mixer::Limit(x), x);
  float last = 0.9f;
  for (float x = 0.91f; x < 1.3f; x += 0.01f) {
    const float y = plat::Mixer::Limit(x);
    EXPECT_GT(y, last);
    EXPECT_LT(y, 1.0f);
    EXPECT_EQ(plat::Mixer::Limit(-x), -y);
    last = y;
  }
  // A huge input may reach full scale but not pass it, and NaN becomes silence.
  EXPECT_EQ(plat::Mixer::Limit(1e30f), 1.0f);
  EXPECT_EQ(plat::Mixer::Limit(std::nanf("")), 0.0f);
}

TEST_F(Output, ALoudPileOfSoundsIsTurnedDownWholeAndTheLevelComesBack) {
  // Copies of one loud tone started a tick apart, as a wreck restarted by
  // every tick of contact piles up its explosions. 300 Hz: ten periods a
  // tick, so every copy is in phase and the raw sum is copies x the tone.
  constexpr int kPeriod = 147;
  constexpr float kTone = 0.75f;
  std::vector<float> tone(2 * 44100);
  for (int i = 0; i < 44100; ++i) {
    tone[2 * i] = tone[2 * i + 1] = kTone * static_cast<float>(std::sin(2 * M_PI * i / kPeriod));
  }
  auto loud = plat::Sound::FromFrames(tone);
  auto quiet = plat::Sound::FromFrames(Constant(4000, 0.5f, -0.25f));
  const int copiesOf[] = {1, 2, 10};
  for (int copies : copiesOf) {
    out.Open();
    for (int k = 0; k < copies; ++k) {
      ASSERT_NE(loud->Play(), nullptr);
      Pump(1);
    }
    Pump(5);
    // The last tick: every copy plays at its full gain. Its gain against the
    // raw sum stays within a few percent over each period (the shape is
    // kept) and the peak at the ceiling; a sum under it passes untouched.
    float lo = 1e9f, hi = 0, peak = 0;
    // The capture began at frame 0 and a tick is exactly ten periods, so i % kPeriod is the phase
    // of every copy, whichever tick it started in.
    for (std::size_t i = out.Count() - plat::SoundDevice::kFramesPerPump; i < out.Count(); ++i) {
      const double raw = copies * kTone * std::sin(2 * M_PI * static_cast<double>(i % kPeriod) / kPeriod);
      peak = std::max(peak, std::abs(out.L(i)));
      // Near the zero crossings the ratio divides by almost nothing and would say little about the
      // gain.
      if (std::abs(raw) < 0.2) continue;
      const float ratio = static_cast<float>(out.L(i) / raw);
      lo = std::min(lo, ratio);
      hi = std::max(hi, ratio);
    }
    if (copies * kTone <= plat::Mixer::kCeiling) {
      EXPECT_NEAR(lo, 1, 1e-5) << copies;
      EXPECT_NEAR(hi, 1, 1e-5) << copies;
    } else {
      EXPECT_LE(peak, plat::Mixer::kCeiling + 1e-4f) << copies;
      EXPECT_GT(peak, 0.85f) << copies;
      // Separates turning down from clipping. Ten copies peak at 7.5 raw; clipping would leave the
      // small samples at ratio 1 and cut the peaks to below 0.14, while one common gain keeps the
      // ratios nearly equal.
      EXPECT_LT(hi / lo, 1.05f) << copies;
      // The expected gain shrinks with the number of copies, so the tolerance shrinks with it.
      EXPECT_NEAR(hi, plat::Mixer::kCeiling / (copies * kTone), 0.05 / copies) << copies;
    }
    // Half a second after the pile has ended, a quiet sound plays at
    // exactly its own level on both sides.
    Pump(30 + 15);
    ASSERT_NE(quiet->Play(), nullptr);
    Pump(2);
    // The first frame of the second tick is frame 1470 of the quiet sound: past its glide and
    // before its end at 4000. Exact equality means no gain reduction is left over.
    const std::size_t at = out.Count() - plat::SoundDevice::kFramesPerPump;
    EXPECT_EQ(out.L(at), 0.5f) << copies;
    EXPECT_EQ(out.R(at), -0.25f) << copies;
  }
}

TEST_F(Output, ASampleThatIsNoNumberOrRunsAwayDoesNotSilenceWhatFollows) {
  const float bad[] = {std::nanf(""), 1e30f, -std::numeric_limits<float>::infinity()};
  for (float x : bad) {
    out.Open();
    std::vector<float> frames = Constant(3000, 0.5f, 0.5f);
    // Spoils only the left sample of frame 300. NaN survives further arithmetic, so one that
    // entered a level kept between ticks would spoil everything after it, hence the check with a
    // new sound a second later.
    frames[2 * 300] = x;
    auto sound = plat::Sound::FromFrames(frames);
    ASSERT_NE(sound->Play(), nullptr);
    Pump(30);  // a second
    auto after = plat::Sound::FromFrames(Constant(3000, 0.5f, 0.5f));
    ASSERT_NE(after->Play(), nullptr);
    Pump(1);
    EXPECT_EQ(out.L(out.Count() - 1), 0.5f) << x;
    EXPECT_EQ(out.R(out.Count() - 1), 0.5f) << x;
  }
}

TEST_F(Output, ClosingStopsEverythingWithoutCompletions) {
  auto sound = plat::Sound::FromFrames(Constant(44100, 0.5f, 0.5f));
  bool done = false;
  auto ch = sound->Play();
  ch->SetOnComplete([&] { done = true; });
  plat::StreamSound stream([](float* f) { std::fill(f, f + 2 * plat::StreamSound::kBlockFrames, 0.1f); });
  stream.Play();
  Pump(1);
  plat::SoundDevice::Close();
  EXPECT_FALSE(ch->Playing());
  EXPECT_FALSE(plat::SoundDevice::Available());
  // Pumping a closed output is allowed and must not deliver the completion late.
  Pump(5);
  EXPECT_FALSE(done);
  ch->SetVolume(0.5);  // harmless on a closed output
  stream.Stop();
}

// The sound's 2000 frames end in the second tick. If the host's pump and the game's both counted,
// three ticks would give 8820 frames instead of 4410.
TEST(HostOutput, TheHostPumpsTheOutputOnceATickEvenWhenTheGamePumpsToo) {
  Capture out;
  plat::HeadlessHost host;
  int completions = 0;
  auto sound = plat::Sound::FromFrames(Constant(2000, 0.5f, 0.5f));
  std::shared_ptr<plat::SoundChannel> ch;
  host.onFrame = [&] {
    if (host.ticks() == 0) {
      ch = sound->Play();
      ch->SetOnComplete([&] { ++completions; });
    }
    plat::SoundDevice::Pump();  // a second pump in the same tick changes nothing
  };
  out.Open();
  host.runTicks(3);
  EXPECT_EQ(out.Count(), 3u * plat::SoundDevice::kFramesPerPump);
  EXPECT_EQ(completions, 1);
  plat::SoundDevice::Close();
  host.runTicks(2);  // the hook is gone with the output
  EXPECT_EQ(out.Count(), 3u * plat::SoundDevice::kFramesPerPump);
}

TEST(DefaultOutput, AWavFileNamedInTheEnvironmentWinsAndHeadlessHasNoDevice) {
  // The process id keeps test runs side by side from sharing a file.
  const std::string path = ::testing::TempDir() + "/torvane_default_" + std::to_string(getpid()) + ".wav";
  setenv("TORVANE_SOUND_WAV", path.c_str(), 1);
  EXPECT_TRUE(plat::SoundDevice::OpenDefault(false));
  EXPECT_TRUE(plat::SoundDevice::IsOffline());
  unsetenv("TORVANE_SOUND_WAV");
  // This call also ends the WAV output opened above: Available() turns false without a Close.
  EXPECT_FALSE(plat::SoundDevice::OpenDefault(false));
  EXPECT_FALSE(plat::SoundDevice::Available());
  std::remove(path.c_str());
}

TEST(WavOutput, MixesOneTickPerPumpIntoAFileThatReadsBack) {
  const std::string path = ::testing::TempDir() + "/torvane_output_" + std::to_string(getpid()) + ".wav";
  ASSERT_TRUE(plat::SoundDevice::OpenWav(path));
  EXPECT_TRUE(plat::SoundDevice::Available());
  auto sound = plat::Sound::FromFrames(Constant(2000, 0.5f, -0.5f));
  ASSERT_NE(sound->Play(), nullptr);
  Pump(30);
  // Closed before reading, so that the file is complete.
  plat::SoundDevice::Close();
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  auto frames = plat::WavReader::Decode(bytes.str(), error);
  ASSERT_TRUE(frames) << error;
  ASSERT_EQ(frames->size() / 2, 30u * plat::SoundDevice::kFramesPerPump);
  EXPECT_NEAR((*frames)[2 * plat::Mixer::kRampFrames], 0.5f, 1e-4);
  // Samples are interleaved: 2 x 1999 + 1 is the right side of the sound's last frame, and 2 x
  // 2000 the left side of the silence after it.
  EXPECT_NEAR((*frames)[2 * 1999 + 1], -0.5f, 1e-4);
  EXPECT_EQ((*frames)[2 * 2000], 0.0f);
  std::remove(path.c_str());
}

}  // namespace

TEST(DefaultOutput, AWavFileThatCannotBeWrittenIsNamedOnStandardError) {
  // A missing folder makes the open fail whatever rights the user has, and with a known system
  // message.
  const std::string path = "/nonexistent-folder/torvane.wav";
  setenv("TORVANE_SOUND_WAV", path.c_str(), 1);
  ::testing::internal::CaptureStderr();
  const bool opened = plat::SoundDevice::OpenDefault(false);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Cleared before the checks so that later tests don't inherit the path.
  unsetenv("TORVANE_SOUND_WAV");
  EXPECT_FALSE(opened);
  EXPECT_FALSE(plat::SoundDevice::Available());
  EXPECT_NE(err.find(path), std::string::npos) << err;
  EXPECT_NE(err.find("No such file or directory"), std::string::npos) << err;
}
