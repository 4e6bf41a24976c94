#pragma once
// A sound's samples in the form it was made in: 16-bit integers (other
// sample formats as floats), one or two interleaved channels, at its own
// rate. They become the output's stereo float frames at 44.1 kHz only as
// they are read (Render, which the mixer calls while it plays): mono goes
// to both sides, and another rate is resampled with cubic (Catmull-Rom)
// interpolation whose reads wrap at the ends, so a sound made to loop still
// loops without a seam, and which never leaves full scale. Render neither
// locks nor allocates.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

class SoundSamples {
 public:
  static constexpr int kRate = 44100;  // output frames a second

  SoundSamples() = default;
  // channels: 1 or 2 (samples interleaved); rate in frames a second (> 0).
  SoundSamples(std::vector<int16_t> samples, int channels, uint32_t rate);
  SoundSamples(std::vector<float> samples, int channels, uint32_t rate);

  // Output frames that a source of `frames` frames at `rate` gives.
  static int64_t OutputFrames(int64_t frames, uint32_t rate);

  int64_t Frames() const { return frames_; }  // output frames

  // Writes up to n output frames from `start` as interleaved stereo; returns
  // how many (none past the end).
  std::size_t Render(int64_t start, std::size_t n, float* stereoOut) const;

 private:
  // Drops a part frame at the end and counts the source and output frames.
  template <class T>
  void CountFrames(std::vector<T>& samples);
  template <class T>
  void RenderFrom(const T* in, int64_t start, std::size_t n, float* out) const;

  std::vector<int16_t> pcm_;  // 16-bit sources
  std::vector<float> real_;   // every other source
  int channels_ = 1;
  uint32_t rate_ = kRate;
  int64_t sourceFrames_ = 0;
  int64_t frames_ = 0;
};

}  // namespace plat
