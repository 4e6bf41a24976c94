#pragma once
// A sound: its samples in their source form (SoundSamples), shared by every
// copy and every voice that plays it, heard as stereo frames at 44.1 kHz.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundSamples.h"
#include "platform/audio/SoundTransform.h"

namespace plat {

class Sound {
 public:
  static constexpr int kRate = 44100;  // frames a second

  explicit Sound(std::shared_ptr<const SoundSamples> samples);
  // A sound of interleaved stereo float frames at 44.1 kHz.
  static std::shared_ptr<Sound> FromFrames(std::vector<float> stereoFrames);

  int64_t Frames() const;
  double LengthMs() const;  // Frames() / 44.1

  // Copies up to `frames` stereo frames from startFrame; returns how many.
  std::size_t Extract(float* stereoOut, std::size_t frames, std::size_t startFrame) const;

  // Plays from startMs, `loops` times in all (0 and 1 both play once).
  // None when there is no output or no free voice.
  std::shared_ptr<SoundChannel> Play(double startMs = 0, int32_t loops = 0,
                                     const SoundTransform& st = {}) const;

 private:
  std::shared_ptr<const SoundSamples> samples_;
};

}  // namespace plat
