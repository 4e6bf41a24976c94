/*
 * Turns a start time and a repeat count into a voice on the output, and reads frames straight from
 * the shared samples when no playback is wanted. The samples pointer is never null once
 * constructed, so the methods use it unchecked.
 */
#include "platform/audio/Sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundDevice.h"

namespace plat {

Sound::Sound(std::shared_ptr<const SoundSamples> samples) : samples_(std::move(samples)) {
  if (!samples_) samples_ = std::make_shared<const SoundSamples>();
}

std::shared_ptr<Sound> Sound::FromFrames(std::vector<float> stereoFrames) {
  return std::make_shared<Sound>(std::make_shared<const SoundSamples>(std::move(stereoFrames), 2, kRate));
}

int64_t Sound::Frames() const { return samples_->Frames(); }

double Sound::LengthMs() const { return static_cast<double>(Frames()) * 1000.0 / kRate; }

std::size_t Sound::Extract(float* stereoOut, std::size_t frames, std::size_t startFrame) const {
  if (startFrame >= static_cast<std::size_t>(Frames())) return 0;
  return samples_->Render(static_cast<int64_t>(startFrame), frames, stereoOut);
}

// NaN is tested first because clamp would let it through and casting it to an integer is
// undefined. The 9e15 cap keeps the cast in range.
std::shared_ptr<SoundChannel> Sound::Play(double startMs, int32_t loops, const SoundTransform& st) const {
  // A start given in milliseconds lands on the frame it names despite rounding.
  const double start = std::isnan(startMs) ? 0 : std::clamp(startMs * kRate / 1000.0 + 1e-6, 0.0, 9e15);
  return SoundDevice::StartSound(samples_, static_cast<int64_t>(start), std::max(loops, 1), st);
}

}  // namespace plat
