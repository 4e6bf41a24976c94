// The generated library: every sound the game plays is there, the music
// and loops loop without a seam, one-shots start and end quietly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "platform/audio/SoundLibrary.h"
#include "sound/Audio.h"
#include "sound/PitchControl.h"

using namespace torvane;

namespace {

const char* const kMusic[] = {"Sound_MenuBG", "Sound_GameBG"};
const char* const kLoops[] = {"sound_nitro_1"};
const char* const kOneShots[] = {
    "sound_click_tap",   "sound_change_page", "sfx_beep",          "sfx_hit_vehicle_first",
    "sound_peng1",       "sound_peng2",       "sound_peng3",       "sound_peng4",
    "sound_peng5",       "sound_peng6",       "sound_peng7",       "sound_peng8",
    "car_impact_0",      "car_impact_1",      "car_impact_2",      "car_impact_3",
    "car_impact_4",      "sound_explode1",    "sound_explode2",    "sfx_hit_hump",
    "sound_right1",      "sound_wrong1",      "sound_keng_1",      "sound_keng_2",
    "sound_keng_3",      "sound_teng1",       "sound_heart",       "sound_fang1",
    "sound_fang2",       "sound_fang3",       "sound_oil_got",     "sound_bang1",
    "sound_bang2",       "sfx_moo",           "sfx_cash",          "sfx_fruit_2",
    "sound_oil1",        "sfx_hit_banana",    "sfx_hit_beachball", "sfx_hit_bird",
    "sfx_hit_barrier_1", "sfx_hit_barrier_2", "sfx_hit_snow"};

std::vector<float> Left(const plat::Sound& s) {
  std::vector<float> st(static_cast<std::size_t>(s.Frames()) * 2);
  s.Extract(st.data(), st.size() / 2, 0);
  std::vector<float> l(st.size() / 2);
  for (std::size_t i = 0; i < l.size(); ++i) l[i] = 0.5f * (st[2 * i] + st[2 * i + 1]);
  return l;
}

double Peak(const std::vector<float>& x) {
  double p = 0;
  for (float v : x) p = std::max(p, static_cast<double>(std::abs(v)));
  return p;
}

double Rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
  double s = 0;
  for (std::size_t i = from; i < to; ++i) s += x[i] * x[i];
  return to > from ? std::sqrt(s / static_cast<double>(to - from)) : 0;
}

// The step from the last frame back to the first, against the steps inside
// the sound: a seam would stand out from nearly all of them.
void ExpectSeamless(const std::vector<float>& x, int stride, const char* name) {
  std::vector<float> steps;
  for (std::size_t i = 0; i + stride < x.size(); i += stride) steps.push_back(std::abs(x[i + stride] - x[i]));
  std::sort(steps.begin(), steps.end());
  const float p99 = steps[steps.size() * 99 / 100];
  const std::size_t last = (x.size() / stride - 1) * stride;
  EXPECT_LE(std::abs(x[0] - x[last]), p99) << name;
}

TEST(GameSounds, EverySoundTheGamePlaysIsInTheLibrary) {
  int count = 0;
  for (auto list : {std::vector<const char*>(std::begin(kMusic), std::end(kMusic)),
                    std::vector<const char*>(std::begin(kLoops), std::end(kLoops)),
                    std::vector<const char*>(std::begin(kOneShots), std::end(kOneShots)),
                    std::vector<const char*>{"sound_engine_work"}}) {
    for (const char* name : list) {
      ++count;
      auto s = plat::SoundLibrary::Find(name);
      ASSERT_NE(s, nullptr) << name;
      const std::vector<float> x = Left(*s);
      EXPECT_LE(Peak(x), 1.0) << name;
      EXPECT_GE(Peak(x), 0.2) << name;
    }
  }
  EXPECT_EQ(count, 47);
}

TEST(GameSounds, MusicLastsHalfAMinuteAndLoopsWithoutASeam) {
  for (const char* name : kMusic) {
    auto s = plat::SoundLibrary::Find(name);
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->LengthMs(), 30000) << name;
    const std::vector<float> x = Left(*s);
    ExpectSeamless(x, 1, name);
    // Busy all the way through: no second of it is near silence.
    for (std::size_t i = 0; i + 44100 <= x.size(); i += 44100)
      EXPECT_GT(Rms(x, i, i + 44100), 0.05) << name << " " << i;
  }
  for (const char* name : kLoops) ExpectSeamless(Left(*plat::SoundLibrary::Find(name)), 1, name);
}

TEST(GameSounds, OneShotsStartAndEndQuietly) {
  for (const char* name : kOneShots) {
    auto s = plat::SoundLibrary::Find(name);
    ASSERT_NE(s, nullptr) << name;
    const std::vector<float> x = Left(*s);
    EXPECT_GE(s->LengthMs(), 30) << name;
    EXPECT_LE(s->LengthMs(), 3000) << name;
    EXPECT_LT(std::abs(x.front()), 0.05) << name;
    EXPECT_LT(Rms(x, x.size() - 441, x.size()), 0.01) << name;  // the last 10 ms
  }
}

TEST(GameSounds, TheEngineLoopsSeamlesslyAtRateThreeWithNoSilentFrames) {
  auto s = plat::SoundLibrary::Find("sound_engine_work");
  ASSERT_NE(s, nullptr);
  // The car plays it at rate 3; whole blocks of 6144 source frames make the
  // jump back to the start land exactly on the loop point.
  EXPECT_EQ(s->Frames() % (3 * PitchControl::BLOCK_SIZE), 0);
  EXPECT_GE(s->Frames(), 3 * PitchControl::BLOCK_SIZE + 1);
  ExpectSeamless(Left(*s), 3, "sound_engine_work");

  Audio::muteSFX = false;
  PitchControl pc("sound_engine_work");
  pc.volume = 0.5;
  pc.rate(3);
  std::vector<float> heard;
  std::vector<float> block(2 * PitchControl::BLOCK_SIZE);
  for (int b = 0; b < 24; ++b) {
    pc.OnSampleData(block.data());
    for (int j = 0; j < PitchControl::BLOCK_SIZE; ++j) heard.push_back(block[2 * j]);
  }
  double quietest = 1;
  for (std::size_t i = 0; i + 32 <= heard.size(); i += 16)
    quietest = std::min(quietest, Rms(heard, i, i + 32));
  EXPECT_GT(quietest, 0.01);
}

TEST(GameSounds, AStartedEngineGlidesInFromSilenceWithoutAClick) {
  soundtest::Capture out;
  out.Open();
  Audio::InitOnce();
  Audio::muteSFX = false;
  Audio::StartPitchControlSound("sound_engine_work", 0.6);
  Audio::SetSoundPitch("sound_engine_work", 1.5);
  soundtest::Pump(30);  // a second
  Audio::StopAllSFX();
  plat::SoundDevice::Close();
  ASSERT_GE(out.Count(), 44100u);
  // Sample steps of the left side, the first from the silence before the start.
  std::vector<double> steps;
  for (std::size_t i = 0; i < 44100; ++i) steps.push_back(std::abs(out.L(i) - (i ? out.L(i - 1) : 0.0f)));
  const double firstMs10 = *std::max_element(steps.begin(), steps.begin() + 441);
  std::vector<double> rest(steps.begin() + 441, steps.end());
  const double steadyMax = *std::max_element(rest.begin(), rest.end());
  std::nth_element(rest.begin(), rest.begin() + rest.size() / 2, rest.end());
  const double median = rest[rest.size() / 2];
  ASSERT_GT(median, 0);
  // Out of silence the sound rises in steps smaller than its usual ones (a
  // start at full gain steps about three medians at once), and nothing in
  // the first 10 ms steps further than the running sound does.
  EXPECT_LT(steps[0], median);
  EXPECT_LT(*std::max_element(steps.begin(), steps.begin() + 8), median);
  EXPECT_LE(firstMs10, steadyMax);
}

}  // namespace
