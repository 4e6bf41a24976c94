// WAV decoding and encoding, and library sounds by name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "SoundTestSupport.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/WavReader.h"
#include "platform/audio/WavWriter.h"
#include "platform/base/DebugLog.h"

using namespace soundtest;

namespace {

// Appends the low bytes of v, least significant first, as WAV fields are stored; with bytes below
// 4 the high part is dropped, so 0xc000 in 2 bytes becomes 00 c0.
void Put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A WAV file with the given format fields and raw data bytes.
std::string RawWav(int tag, int channels, int rate, int bits, const std::string& data) {
  // The header is always 44 bytes: the format chunk's fields start at 20, the "data" tag is at 36
  // and the samples at 44. The tests below that patch or cut a file count on these offsets.
  std::string s = "RIFF";
  // The RIFF size leaves out the tag and the size field themselves: 44 - 8 = 36 bytes of header,
  // plus the data.
  Put(s, static_cast<uint32_t>(36 + data.size()), 4);
  s += "WAVEfmt ";
  Put(s, 16, 4);
  Put(s, static_cast<uint32_t>(tag), 2);
  Put(s, static_cast<uint32_t>(channels), 2);
  Put(s, static_cast<uint32_t>(rate), 4);
  // Widened before multiplying, because a rate of 2000000000 times 16 bits would overflow an int.
  Put(s, static_cast<uint32_t>(static_cast<int64_t>(rate) * channels * bits / 8), 4);
  Put(s, static_cast<uint32_t>(channels * bits / 8), 2);
  Put(s, static_cast<uint32_t>(bits), 2);
  s += "data";
  Put(s, static_cast<uint32_t>(data.size()), 4);
  return s + data;
}

TEST(Wav, SampleFormatsDecodeToStereoFloat) {
  // One sample per format, scaled by half its range. 8-bit samples are unsigned around 128, so
  // 0xc0 gives (192 - 128) / 128 = 0.5; the wider integers are signed, so 0xc000 is -16384 / 32768
  // = -0.5.
  std::string d8, d16, d24, d32, df;
  Put(d8, 0xc0, 1);         // +0.5
  Put(d16, 0xc000, 2);      // -0.5
  Put(d24, 0x200000, 3);    // +0.25
  Put(d32, 0xe0000000, 4);  // -0.25
  float f = 0.75f;
  uint32_t fb;
  std::memcpy(&fb, &f, 4);
  Put(df, fb, 4);
  const struct {
    std::string wav;
    float value;
  } cases[] = {{RawWav(1, 1, 44100, 8, d8), 0.5f},
               {RawWav(1, 1, 44100, 16, d16), -0.5f},
               {RawWav(1, 1, 44100, 24, d24), 0.25f},
               {RawWav(1, 1, 44100, 32, d32), -0.25f},
               {RawWav(3, 1, 44100, 32, df), 0.75f}};
  for (const auto& c : cases) {
    std::string error;
    auto frames = plat::WavReader::Decode(c.wav, error);
    ASSERT_TRUE(frames) << error;
    ASSERT_EQ(frames->size(), 2u);
    EXPECT_FLOAT_EQ((*frames)[0], c.value);
    EXPECT_FLOAT_EQ((*frames)[1], c.value);  // mono on both sides
  }
}

TEST(Wav, FloatSamplesBeyondFullScaleReadAsFullScaleAtAnyRate) {
  // The largest finite floats, alternating in sign, and samples just over 1.
  std::string data;
  // Each value is about 3.4e38 in size, so interpolating between unclamped neighbours would
  // overflow to infinity or NaN. These fill frames 0 to 63, and the two samples after them become
  // frames 64 and 65.
  for (int i = 0; i < 64; ++i) Put(data, i % 2 ? 0xff7f7f7fu : 0x7f7f7f7fu, 4);
  for (const float v : {1.5f, -1.25f}) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Put(data, bits, 4);
  }
  // The first rate needs no resampling; the others go through interpolation, one with more source
  // frames than output frames and one with fewer.
  for (const int rate : {44100, 48000, 8000}) {
    std::string error;
    const auto frames = plat::WavReader::Decode(RawWav(3, 1, rate, 32, data), error);
    ASSERT_TRUE(frames) << rate << ": " << error;
    ASSERT_FALSE(frames->empty());
    for (size_t i = 0; i < frames->size(); ++i) {
      // Written as two comparisons that must hold, so that a NaN fails too.
      ASSERT_TRUE((*frames)[i] >= -1.0f && (*frames)[i] <= 1.0f)
          << rate << " at " << i << ": " << (*frames)[i];
    }
    // Only at 44100 Hz does output frame n come straight from sample n, so only there are exact
    // values known. The index is doubled because frames are stereo.
    if (rate == 44100) {
      EXPECT_EQ((*frames)[0], 1.0f);
      EXPECT_EQ((*frames)[2], -1.0f);
      EXPECT_EQ((*frames)[2 * 64], 1.0f);
      EXPECT_EQ((*frames)[2 * 65], -1.0f);
    }
  }
}

TEST(Wav, EncodedStereoReadsBackAndExtraChannelsAreDropped) {
  const std::vector<float> in = {0.5f, -0.5f, 1.5f, -2.0f, 0.0f, 0.25f};
  std::string error;
  auto frames = plat::WavReader::Decode(plat::WavWriter::Encode(in.data(), 3, 44100, 2), error);
  ASSERT_TRUE(frames) << error;
  const float expect[] = {0.5f, -0.5f, 1.0f, -1.0f, 0.0f, 0.25f};  // clipped to full scale
  ASSERT_EQ(frames->size(), 6u);
  // The tolerance is one 16-bit step: full scale is written as 32767 and read back as 32767 /
  // 32768, which is exactly that far from 1.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR((*frames)[i], expect[i], 1.0 / 32768) << i;

  // A single frame of three channels: left and right are kept, and 0.3 must appear nowhere in the
  // two samples that come back.
  const std::vector<float> three = {0.1f, 0.2f, 0.3f};
  frames = plat::WavReader::Decode(plat::WavWriter::Encode(three.data(), 1, 44100, 3), error);
  ASSERT_TRUE(frames) << error;
  ASSERT_EQ(frames->size(), 2u);
  EXPECT_NEAR((*frames)[1], 0.2f, 1e-4);
}

TEST(Wav, OtherRatesResampleTo44100AndLoopWithoutASeam) {
  // One second of a 441 Hz sine at 22.05 kHz, a whole number of periods.
  std::vector<float> mono(22050);
  // 22050 / 441 is 50 samples a period, so the last sample leads straight into the first and
  // interpolation that wraps at the ends stays on the sine.
  for (int i = 0; i < 22050; ++i) mono[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 441 * i / 22050.0));
  std::string error;
  auto frames = plat::WavReader::Decode(plat::WavWriter::Encode(mono.data(), mono.size(), 22050, 1), error);
  ASSERT_TRUE(frames) << error;
  ASSERT_EQ(frames->size() / 2, 44100u);
  double worst = 0;
  for (int j = 0; j < 44100; ++j) {
    // Even output frames fall on source samples and odd ones halfway between two, so half of the
    // comparisons test interpolated values.
    worst = std::max(worst, std::abs((*frames)[2 * j] - 0.5 * std::sin(2 * M_PI * 441 * j / 44100.0)));
  }
  EXPECT_LT(worst, 2e-3);  // including the frames round the wrap
}

TEST(Wav, BrokenFilesAreRefusedWithAReason) {
  std::string d16;
  Put(d16, 0x1000, 2);
  std::string noData = RawWav(1, 1, 44100, 16, d16);
  // Renames the data chunk in place, at offset 36. The length is unchanged, so every size field
  // still fits and only the missing tag can be the cause of the refusal.
  noData.replace(36, 4, "junk");
  // The second case gives its length, 12, because the zero bytes in the literal would otherwise
  // end the string early.
  const struct {
    std::string bytes;
    std::string reason;
  } cases[] = {{"", "not a RIFF WAVE file"},
               {std::string("RIFF\x10\0\0\0WAVE", 12), "no format chunk"},
               {noData, "no data chunk"},
               {RawWav(2, 1, 44100, 16, d16), "unsupported sample format"},
               {RawWav(1, 1, 44100, 12, d16), "unsupported sample format"},
               {RawWav(1, 0, 44100, 16, d16), "bad format values"},
               {RawWav(1, 1, 0, 16, d16), "sample rate of 0 Hz is outside 4000 to 192000 Hz"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(plat::WavReader::Decode(c.bytes, error));
    EXPECT_EQ(error, c.reason);
  }
  // A file cut off inside its data keeps the whole frames it has.
  std::string data;
  for (int i = 0; i < 10; ++i) Put(data, 0x0100, 2);
  // Keeps 13 of the 20 data bytes while the header still announces 20. At 4 bytes a stereo frame
  // that is three whole frames and one stray byte, hence six floats below.
  std::string cut = RawWav(1, 2, 44100, 16, data).substr(0, 44 + 13);
  std::string error;
  auto frames = plat::WavReader::Decode(cut, error);
  ASSERT_TRUE(frames) << error;
  EXPECT_EQ(frames->size(), 6u);
}

TEST(Wav, RatesFrom4To192KHzAreReadAndOthersRefused) {
  // A 3 KB file at 1 Hz would resample to 44100 times its frames.
  const std::string data(3000, '\x10');
  // The data holds 1500 mono 16-bit frames. The output count is rounded to nearest: 1500 * 44100 /
  // 4000 = 16537.5 gives 16538, and at 192000 Hz 344.53 gives 345. The refused rates next to these
  // pin both limits as inclusive.
  const struct {
    int rate;
    bool read;
    size_t frames;  // at 44.1 kHz
  } cases[] = {{1, false, 0},       {3999, false, 0},   {4000, true, 16538},
               {192000, true, 345}, {192001, false, 0}, {2000000000, false, 0}};
  for (const auto& c : cases) {
    std::string error;
    const auto frames = plat::WavReader::Decode(RawWav(1, 1, c.rate, 16, data), error);
    EXPECT_EQ(frames.has_value(), c.read) << c.rate << ": " << error;
    if (frames) {
      EXPECT_EQ(frames->size() / 2, c.frames) << c.rate;
    } else {
      EXPECT_EQ(error, "sample rate of " + std::to_string(c.rate) + " Hz is outside 4000 to 192000 Hz");
    }
  }
}

TEST(Library, SoundsAreFoundByNameAndBrokenOrMissingOnesAreAbsent) {
  EXPECT_EQ(plat::SoundLibrary::Find("no_such_sound"), nullptr);
  Install("test_lib_a", Constant(10, 0.5f, 0.5f));
  auto a = plat::SoundLibrary::Find("test_lib_a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Frames(), 10);
  // The length follows from the frame count at 44.1 frames per millisecond, about 0.227 ms here.
  EXPECT_NEAR(a->LengthMs(), 10 / 44.1, 1e-9);
  auto names = plat::SoundLibrary::Names();
  EXPECT_NE(std::find(names.begin(), names.end(), "test_lib_a"), names.end());

  // Replacing the file is noticed.
  Install("test_lib_a", Constant(20, 0.5f, 0.5f));
  EXPECT_EQ(plat::SoundLibrary::Find("test_lib_a")->Frames(), 20);

  std::string logged;
  // The capture writes into a local string, so it has to be taken off again before the test
  // returns.
  plat::DebugLog::SetCapture([&](std::string_view line) { logged += std::string(line) + "\n"; });
  plat::Embedded::Override(plat::SoundLibrary::PathOf("test_lib_broken"), std::string("RIFFxxxx"));
  EXPECT_EQ(plat::SoundLibrary::Find("test_lib_broken"), nullptr);
  plat::DebugLog::SetCapture(nullptr);
  EXPECT_NE(logged.find("assets/sounds/test_lib_broken.wav: not a RIFF WAVE file"), std::string::npos)
      << logged;
  plat::Embedded::ClearOverrides();
}

TEST(Library, ExtractCopiesFramesAndStopsAtTheEnd) {
  auto s = plat::Sound::FromFrames(Ramp(100));
  // The fill value lies outside the sample range, so a frame that Extract leaves alone can be told
  // from one it wrote.
  std::vector<float> buf(2 * 50, -9.0f);
  // From frame 80 of 100 only 20 of the requested 50 remain: they land in buffer frames 0 to 19,
  // and frame 20 must keep its fill value.
  EXPECT_EQ(s->Extract(buf.data(), 50, 80), 20u);
  EXPECT_EQ(CodeOut(buf[0]), 80);
  EXPECT_EQ(CodeOut(buf[2 * 19]), 99);
  EXPECT_EQ(buf[2 * 20], -9.0f);
  // Starting exactly at the end, or having no buffer to write to, yields zero frames.
  EXPECT_EQ(s->Extract(buf.data(), 50, 100), 0u);
  EXPECT_EQ(s->Extract(nullptr, 50, 0), 0u);
}

}  // namespace
