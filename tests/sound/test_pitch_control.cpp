// The engine-sound resampler: block arithmetic, wrapping reads and the
// output it feeds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SoundTestSupport.h"
#include "platform/audio/Mixer.h"
#include "sound/Audio.h"
#include "sound/PitchControl.h"

using namespace torvane;

using namespace soundtest;

namespace {

// Feeds PitchControl ramps whose samples carry their own frame number, then decodes each output
// block to see which source frames were read. A sound must be installed before the PitchControl
// that names it is made. Most tests call OnSampleData directly with the output closed, and the
// position it leaves is where the next block starts. The last test lets the real output ask for
// the blocks.
constexpr int kBlock = PitchControl::BLOCK_SIZE;

class Resampler : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the output closed only the tests ask for blocks, so the position moves just when they
    // say.
    plat::SoundDevice::Close();
    Audio::muteSFX = false;
  }
  void TearDown() override {
    Audio::muteSFX = false;
    plat::SoundDevice::Close();
    plat::Embedded::ClearOverrides();
  }
  // One block as source frame numbers (the ramp's codes) of the left side.
  static std::vector<int> Block(PitchControl& pc) {
    // The filler is outside the ramp's range, so a sample left unwritten shows up.
    std::vector<float> buf(2 * kBlock, -9.0f);
    pc.OnSampleData(buf.data());
    std::vector<int> frames(kBlock);
    for (int j = 0; j < kBlock; ++j) {
      frames[j] = CodeOut(buf[2 * j]);
      // The ramp's right side is the negated left, which catches swapped or copied sides.
      EXPECT_EQ(CodeOut(buf[2 * j + 1]), -frames[j]);
    }
    return frames;
  }
};

TEST_F(Resampler, EveryBlockIsFullOfFramesSteppedAtTheRate) {
  struct Case {
    const char* what;
    int length;
    double rate;
    double startAt;   // position before the block
    int firstFrames;  // frame of output j: (base + floor(p0 + j * rate)) mod length
    double next;      // position after the block
  };
  // In the fraction case the block starts at 10.75: output 1 reads 10 + floor(0.75 + 1.5) = 12,
  // and 2048 steps of 1.5 move the position on by 3072.
  const Case cases[] = {
      {"rate 1", 20000, 1, 0, 0, 2048},
      {"rate 3, as the car drives", 20000, 3, 0, 0, 6144},
      {"rate 0.5", 20000, 0.5, 100, 100, 1124},
      {"fraction of a frame", 20000, 1.5, 10.75, 10, 10.75 + 3072},
      {"rate 0 holds one frame", 20000, 0, 777, 777, 777},
  };
  for (const Case& c : cases) {
    Install("t_ramp", Ramp(c.length));
    PitchControl pc("t_ramp");
    pc.volume = 1;
    pc.rate(c.rate);
    // Walk to the starting position with whole blocks at rate 1 plus a step.
    if (c.startAt > 0) {
      // One block at startAt / 2048 ends exactly at startAt, since dividing by a power of two
      // loses no bits.
      pc.rate(c.startAt / kBlock);
      Block(pc);
      pc.rate(c.rate);
    }
    ASSERT_DOUBLE_EQ(pc.position(), c.startAt) << c.what;
    const std::vector<int> out = Block(pc);
    const double p0 = c.startAt - std::floor(c.startAt);
    for (int j = 0; j < kBlock; ++j) {
      const int expect = (c.firstFrames + static_cast<int>(p0 + j * c.rate)) % c.length;
      ASSERT_EQ(out[j], expect) << c.what << " frame " << j;
    }
    EXPECT_DOUBLE_EQ(pc.position(), c.next) << c.what;
  }
}

TEST_F(Resampler, NegativeOrUndefinedRatesReadAsZero) {
  Install("t_ramp", Ramp(5000));
  PitchControl pc("t_ramp");
  // NaN compares false with everything, so a plain check for less than zero would let it through.
  const double rates[] = {-1, -0.001, std::nan("")};
  for (double r : rates) {
    pc.rate(r);
    EXPECT_EQ(pc.rate(), 0) << r;
  }
  pc.rate(2.5);
  EXPECT_EQ(pc.rate(), 2.5);
}

TEST_F(Resampler, ASpanPassingTheEndPlaysIntoTheStartAndTheNextBlockStartsAtZero) {
  Install("t_ramp", Ramp(5000));
  PitchControl pc("t_ramp");
  pc.volume = 1;
  EXPECT_EQ(pc.mp3length, 5000);
  Block(pc);
  Block(pc);
  EXPECT_EQ(pc.position(), 4096);
  const std::vector<int> third = Block(pc);
  EXPECT_EQ(third[0], 4096);
  EXPECT_EQ(third[903], 4999);
  EXPECT_EQ(third[904], 0);  // on into the second copy: the sound's start
  // From 4096 there are 904 frames left (outputs 0 to 903), so output 2047 reads frame 2047 - 904
  // = 1143.
  EXPECT_EQ(third[2047], 1143);
  // The position goes to 0 rather than carrying on at 1144. Only a sound whose length is a whole
  // number of block spans therefore loops without a jump.
  EXPECT_EQ(pc.position(), 0);
  EXPECT_EQ(Block(pc)[0], 0);
}

TEST_F(Resampler, ShortSoundsAndHighRatesWrapInsteadOfReadingPastTheBuffer) {
  struct Case {
    int length;
    double rate;
    int step;  // frames per output frame actually used
  };
  // Rate 1000 is held to 16 frames a step. At rate 3 a block spans 6144 frames, so the 100-frame
  // sound wraps about 61 times within it.
  const Case cases[] = {{100, 3, 3}, {1, 1, 1}, {6000, 3, 3}, {20000, 1000, 16}, {3000, 16, 16}};
  for (const Case& c : cases) {
    Install("t_ramp", Ramp(c.length));
    PitchControl pc("t_ramp");
    pc.volume = 1;
    pc.rate(c.rate);
    for (int b = 0; b < 3; ++b) {
      const int base = static_cast<int>(pc.position());
      const std::vector<int> out = Block(pc);
      for (int j = 0; j < kBlock; ++j) {
        ASSERT_EQ(out[j], (base + j * c.step) % c.length) << c.length << " rate " << c.rate << " frame " << j;
      }
    }
  }
}

TEST_F(Resampler, SilentAtVolumeZeroWithMutedEffectsOrWithoutASound) {
  Install("t_level", Constant(10000, 0.5f, 0.5f));
  const struct {
    const char* name;
    double volume;
    bool muted;
    float expect;
  } cases[] = {{"t_level", 0.4, false, 0.2f},
               {"t_level", 0, false, 0},
               {"t_level", 1, true, 0},
               {"no_such_engine", 1, false, 0}};
  for (const auto& c : cases) {
    Audio::muteSFX = c.muted;
    PitchControl pc(c.name);
    pc.volume = c.volume;
    pc.rate(3);
    // The filler proves that silence is written out, not just left in the buffer.
    std::vector<float> buf(2 * kBlock, -9.0f);
    pc.OnSampleData(buf.data());
    for (float v : buf) ASSERT_FLOAT_EQ(v, c.expect) << c.name << " " << c.volume << " " << c.muted;
  }
}

TEST_F(Resampler, TheOutputPlaysTheBlocksBackToBackWithoutGapsOrSilence) {
  // Four spans of 6144 frames at rate 3, so the return to 0 falls exactly on the loop point.
  Install("t_ramp", Ramp(6144 * 4));
  Capture out;
  out.Open();
  {
    // Making the PitchControl with an output open is enough to start it: there is no separate play
    // call.
    PitchControl pc("t_ramp");
    pc.volume = 1;
    pc.rate(3);
    for (int i = 0; i < 60; ++i) plat::SoundDevice::Pump();
    // The extra pump after Stop records one tick that must be wholly silent.
    pc.Stop();
    plat::SoundDevice::Pump();
  }
  EXPECT_EQ(plat::SoundDevice::UnderrunFrames(), 0);
  // Source frames 0, 3, 6, ... round the loop, with no silent frame between blocks.
  const std::size_t heard = 60 * plat::SoundDevice::kFramesPerPump;
  for (std::size_t i = 0; i < heard; ++i) {
    const int expected = static_cast<int>((3 * i) % (6144 * 4));
    if (i < plat::Mixer::kRampFrames) {
      ASSERT_LE(CodeOut(out.L(i)), expected) << i;  // the start glides in
    } else {
      ASSERT_EQ(CodeOut(out.L(i)), expected) << i;
    }
  }
  for (std::size_t i = heard; i < out.Count(); ++i) ASSERT_EQ(out.L(i), 0.0f);
}

}  // namespace
