// Library sounds kept in their source form (16-bit, their own rate and
// channels) and turned into the output's frames as they are mixed: the
// output is the sound decoded at once, and the samples take no more room
// than the file's.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundLibrary.h"

using namespace soundtest;

namespace {

// A test signal of some tones and a little noise, below the limiter's ceiling.
std::vector<float> Signal(std::size_t samples) {
  std::vector<float> v(samples);
  uint32_t noise = 12345;
  for (std::size_t i = 0; i < samples; ++i) {
    noise = noise * 1664525u + 1013904223u;
    const double t = static_cast<double>(i);
    v[i] = static_cast<float>(0.4 * std::sin(t * 0.031) + 0.25 * std::sin(t * 0.57 + 1) +
                              0.1 * ((noise >> 8) / 16777216.0 - 0.5));
  }
  return v;
}

// What the output plays for a 16-bit file: each sample code c as c / 32768,
// mono on both sides, other rates by Catmull-Rom interpolation whose reads
// wrap at the ends, kept within full scale.
std::vector<float> Expected(const std::vector<int16_t>& codes, int channels, int rate) {
  const int64_t n = static_cast<int64_t>(codes.size()) / channels;
  const double ratio = static_cast<double>(rate) / 44100;
  const int64_t out = rate == 44100 ? n : std::llround(static_cast<double>(n) / ratio);
  std::vector<float> frames(static_cast<std::size_t>(out) * 2);
  for (int64_t j = 0; j < out; ++j) {
    for (int side = 0; side < 2; ++side) {
      const int c = std::min(side, channels - 1);
      const auto s = [&](int64_t i) {
        return static_cast<double>(codes[static_cast<std::size_t>((((i % n) + n) % n) * channels + c)] /
                                   32768.0f);
      };
      const double t = static_cast<double>(j) * ratio;
      const int64_t i = static_cast<int64_t>(std::floor(t));
      const double x = t - std::floor(t);
      const double p0 = s(i - 1), p1 = s(i), p2 = s(i + 1), p3 = s(i + 2);
      const double v =
          p1 + 0.5 * x * (p2 - p0 + x * (2 * p0 - 5 * p1 + 4 * p2 - p3 + x * (3 * (p1 - p2) + p3 - p0)));
      frames[static_cast<std::size_t>(2 * j + side)] = static_cast<float>(std::clamp(v, -1.0, 1.0));
    }
  }
  return frames;
}

// The codes the WAV writer gives for the samples.
std::vector<int16_t> Codes(const std::vector<float>& samples) {
  std::vector<int16_t> codes(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    codes[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return codes;
}

// Everything the offline output mixes while the sound plays from startMs,
// `loops` times, and a little after.
std::vector<float> Mixed(const plat::Sound& sound, double startMs, int loops) {
  Capture out;
  out.Open();
  auto ch = sound.Play(startMs, loops);
  EXPECT_NE(ch, nullptr);
  while (ch && ch->Playing()) Pump();
  Pump(2);
  plat::SoundDevice::Close();
  return out.frames;
}

TEST(SourceForm, ALibrarySoundMixesAsTheSoundDecodedAtOnce) {
  const struct {
    int rate, channels;
    double startMs;
    int loops;
  } cases[] = {{22050, 1, 0, 1}, {22050, 1, 700, 3}, {44100, 1, 0, 2},  {44100, 2, 250, 1},
               {48000, 2, 0, 2}, {11025, 1, 30, 2},  {32000, 2, 500, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    const std::vector<float> samples = Signal(static_cast<std::size_t>(c.rate * c.channels * 3 / 2));
    Install("t_source", samples, c.rate, c.channels);
    const auto kept = plat::SoundLibrary::Find("t_source");
    ASSERT_NE(kept, nullptr);
    const auto decoded = plat::Sound::FromFrames(Expected(Codes(samples), c.channels, c.rate));
    ASSERT_EQ(kept->Frames(), decoded->Frames());
    const std::vector<float> a = Mixed(*kept, c.startMs, c.loops), b = Mixed(*decoded, c.startMs, c.loops);
    ASSERT_EQ(a.size(), b.size());
    float worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    EXPECT_LE(worst, 1e-6f);
  }
  plat::Embedded::ClearOverrides();
}

std::size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

TEST(SourceForm, ALibrarySoundTakesNoMoreRoomThanItsFile) {
  // Ten seconds of mono at 22.05 kHz, as the game's musics: 441 KB of
  // samples, 3.5 MB as stereo floats at 44.1 kHz.
  const std::vector<float> samples = Signal(220500);
  Install("t_music_form", samples, 22050, 1);
  const std::size_t probe = HeapInUse();
  std::vector<char> block(1 << 20, 1);
  if (HeapInUse() < probe + block.size()) GTEST_SKIP() << "the heap's use cannot be read here";
  block = {};
  const std::size_t before = HeapInUse();
  auto sound = plat::SoundLibrary::Find("t_music_form");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->Frames(), 441000);
  EXPECT_LT(HeapInUse() - before, 2 * samples.size() * sizeof(int16_t));
  plat::Embedded::ClearOverrides();
}

}  // namespace
