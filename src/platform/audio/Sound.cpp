/*
 * Holds decoded stereo samples behind a shared pointer to constant data, so each play hands the
 * device another reference instead of a copy.
 */
#include "platform/audio/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/SoundDevice.h"

namespace plat {

Sound::Sound(std::shared_ptr<const std::vector<float>> stereoFrames) : frames_(std::move(stereoFrames)) {
  // With an empty vector in place of null, the other methods can dereference frames_ unchecked.
  if (!frames_) frames_ = std::make_shared<const std::vector<float>>();
}

std::shared_ptr<Sound> Sound::FromFrames(std::vector<float> stereoFrames) {
  // Drops half a frame at the end: 7 samples become 3 whole frames.
  if (stereoFrames.size() % 2) stereoFrames.pop_back();
  return std::make_shared<Sound>(std::make_shared<const std::vector<float>>(std::move(stereoFrames)));
}

int64_t Sound::Frames() const { return static_cast<int64_t>(frames_->size() / 2); }

double Sound::LengthMs() const { return static_cast<double>(Frames()) * 1000.0 / kRate; }

std::size_t Sound::Extract(float* stereoOut, std::size_t frames, std::size_t startFrame) const {
  const std::size_t total = static_cast<std::size_t>(Frames());
  if (!stereoOut || startFrame >= total) return 0;
  // The check above keeps this unsigned subtraction from wrapping.
  const std::size_t n = std::min(frames, total - startFrame);
  std::memcpy(stereoOut, frames_->data() + 2 * startFrame, n * 2 * sizeof(float));
  return n;
}

// NaN and negative starts play from the beginning, and the upper bound keeps the cast to int64_t
// in range.
std::shared_ptr<SoundChannel> Sound::Play(double startMs, int32_t loops, const SoundTransform& st) const {
  // A start given in milliseconds lands on the frame it names despite rounding.
  const double start = std::isnan(startMs) ? 0 : std::clamp(startMs * kRate / 1000.0 + 1e-6, 0.0, 9e15);
  return SoundDevice::StartSound(frames_, static_cast<int64_t>(start), std::max(loops, 1), st);
}

}  // namespace plat
