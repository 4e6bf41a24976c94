/*
 * Holds a sound at its source rate and makes 44.1 kHz stereo frames from it on demand. A
 * constructor fills either pcm_ or real_, and CountFrames trims that vector and derives both frame
 * counts. Render cuts the request to the output length, then copies directly or passes it to
 * RenderFrom for conversion. Rendering only reads the members, so several players can share one
 * object.
 */
#include "platform/audio/SoundSamples.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {
namespace {

float Value(int16_t s) { return s / 32768.0f; }
float Value(float s) { return s; }

}  // namespace

// Any channel count but 2 becomes 1 and a rate of 0 becomes kRate. CountFrames divides by
// channels_, so it runs after both are set.
SoundSamples::SoundSamples(std::vector<int16_t> samples, int channels, uint32_t rate)
    : pcm_(std::move(samples)), channels_(channels == 2 ? 2 : 1), rate_(rate > 0 ? rate : kRate) {
  CountFrames(pcm_);
}

SoundSamples::SoundSamples(std::vector<float> samples, int channels, uint32_t rate)
    : real_(std::move(samples)), channels_(channels == 2 ? 2 : 1), rate_(rate > 0 ? rate : kRate) {
  CountFrames(real_);
}

template <class T>
void SoundSamples::CountFrames(std::vector<T>& samples) {
  // Seven stereo samples shrink to six, or three frames.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels_));  // whole frames
  sourceFrames_ = static_cast<int64_t>(samples.size()) / channels_;
  frames_ = OutputFrames(sourceFrames_, rate_);
}

int64_t SoundSamples::OutputFrames(int64_t frames, uint32_t rate) {
  if (rate == static_cast<uint32_t>(kRate) || frames <= 0 || rate == 0) return std::max<int64_t>(frames, 0);
  // 480 frames at 48000 Hz give 441 output frames; 1000 at 22050 Hz give 2000.
  return std::llround(static_cast<double>(frames) / (static_cast<double>(rate) / kRate));
}

std::size_t SoundSamples::Render(int64_t start, std::size_t n, float* stereoOut) const {
  if (!stereoOut || start < 0 || start >= frames_) return 0;
  n = static_cast<std::size_t>(std::min<int64_t>(static_cast<int64_t>(n), frames_ - start));
  // An empty pcm_ means a float source here: a sound with no samples has frames_ 0 and has already
  // returned.
  if (!pcm_.empty()) {
    RenderFrom(pcm_.data(), start, n, stereoOut);
  } else if (channels_ == 2 && rate_ == static_cast<uint32_t>(kRate)) {
    // Stereo floats at the output rate already have the output's layout.
    std::memcpy(stereoOut, real_.data() + 2 * start, n * 2 * sizeof(float));
  } else {
    RenderFrom(real_.data(), start, n, stereoOut);
  }
  return n;
}

template <class T>
void SoundSamples::RenderFrom(const T* in, int64_t start, std::size_t n, float* out) const {
  const int ch = channels_;
  if (rate_ == static_cast<uint32_t>(kRate)) {
    const T* p = in + start * ch;
    for (std::size_t j = 0; j < n; ++j, p += ch) {
      out[2 * j] = Value(p[0]);
      // For mono, ch - 1 is 0, so both sides get the same sample.
      out[2 * j + 1] = Value(p[ch - 1]);
    }
    return;
  }
  // Output frame k lies at k * ratio source frames; a frame that falls on a
  // source frame is that frame, and only the first and last frames take the
  // wrapping reads.
  const double ratio = static_cast<double>(rate_) / kRate;
  const int64_t count = sourceFrames_;
  const auto at = [&](int64_t i, int c) {
    // % keeps the sign of its left side, hence the second step: with 100 frames, -1 becomes 99 and
    // 100 becomes 0.
    return static_cast<double>(Value(in[(((i % count) + count) % count) * ch + c]));
  };
  for (std::size_t j = 0; j < n; ++j) {
    // The position comes from the absolute frame number, not a running sum, so rendering in pieces
    // gives the same frames as one long run.
    const double t = static_cast<double>(static_cast<std::size_t>(start) + j) * ratio;
    const double fl = std::floor(t);
    const double x = t - fl;
    const int64_t i = static_cast<int64_t>(fl);
    // Frames i - 1 to i + 2 all exist, so they can be read without wrapping.
    const bool inside = i >= 1 && i + 2 < count;
    for (int c = 0; c < ch; ++c) {
      double p0, p1, p2, p3;
      if (inside) {
        const T* q = in + (i - 1) * ch + c;
        if (x == 0) {
          out[2 * j + c] = Value(q[ch]);
          continue;
        }
        p0 = Value(q[0]);
        p1 = Value(q[ch]);
        p2 = Value(q[2 * ch]);
        p3 = Value(q[3 * ch]);
      } else {
        p0 = at(i - 1, c);
        p1 = at(i, c);
        p2 = at(i + 1, c);
        p3 = at(i + 2, c);
      }
      // The curve gives p1 at x = 0 and nears p2 as x nears 1. Points 0, 1, 1, 0 at x = 0.5 give
      // 1.125, which is cut to 1.
      const double v =
          p1 + 0.5 * x * (p2 - p0 + x * (2 * p0 - 5 * p1 + 4 * p2 - p3 + x * (3 * (p1 - p2) + p3 - p0)));
      out[2 * j + c] = static_cast<float>(std::clamp(v, -1.0, 1.0));  // the curve may overshoot full scale
    }
    if (ch == 1) out[2 * j + 1] = out[2 * j];
  }
}

}  // namespace plat
