#pragma once
// Helpers for the sound tests: sounds installed into the library from
// frames, and an offline output whose mixed frames the test can read.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundDevice.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/WavWriter.h"
#include "platform/base/Embedded.h"

namespace soundtest {

// A 16-bit sample code c is written as c / 32767 and decodes as c / 32768.
inline float CodeIn(int c) { return static_cast<float>(c / 32767.0); }
inline int CodeOut(float decoded) { return static_cast<int>(std::lround(decoded * 32768.0)); }

inline std::vector<float> Constant(int frames, float left, float right) {
  std::vector<float> v(static_cast<std::size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    v[2 * i] = left;
    v[2 * i + 1] = right;
  }
  return v;
}

// Frame i carries code i on the left and -i on the right (frames < 32768).
inline std::vector<float> Ramp(int frames) {
  std::vector<float> v(static_cast<std::size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    v[2 * i] = CodeIn(i);
    v[2 * i + 1] = CodeIn(-i);
  }
  return v;
}

// Puts a sound (16-bit, 44.1 kHz stereo unless told) into the library
// under `name`.
inline void Install(std::string_view name, const std::vector<float>& samples, int rate = 44100,
                    int channels = 2) {
  plat::Embedded::Override(
      plat::SoundLibrary::PathOf(name),
      plat::WavWriter::Encode(samples.data(), samples.size() / channels, rate, channels));
}

// Offline output collecting everything it mixes.
struct Capture {
  std::vector<float> frames;  // interleaved stereo

  void Open() {
    frames.clear();
    frames.reserve(2 * 44100 * 20);
    plat::SoundDevice::OpenOffline([this](const float* f, int n) {
      frames.insert(frames.end(), f, f + 2 * static_cast<std::size_t>(n));
    });
  }
  std::size_t Count() const { return frames.size() / 2; }
  float L(std::size_t i) const { return frames[2 * i]; }
  float R(std::size_t i) const { return frames[2 * i + 1]; }
};

inline void Pump(int times = 1) {
  for (int i = 0; i < times; ++i) plat::SoundDevice::Pump();
}

}  // namespace soundtest
