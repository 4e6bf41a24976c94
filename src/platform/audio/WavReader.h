#pragma once
// Reads WAV files (integer PCM of 8, 16, 24 or 32 bits, or 32-bit float;
// any channel count, rates from 4 to 192 kHz) into their samples at their
// own rate (SoundSamples: 16-bit kept as it is, the rest as floats), or
// decodes them into interleaved stereo float frames at 44.1 kHz. Channels
// beyond two are dropped; the output copies mono to both sides and
// resamples other rates with cubic interpolation that wraps at the ends, so
// a sound made to loop still loops without a seam.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundSamples.h"

namespace plat {

class WavReader {
 public:
  static constexpr int kRate = 44100;
  // Rates outside these are refused: a very low one would resample a small
  // file into gigabytes.
  static constexpr uint32_t kMinRate = 4000, kMaxRate = 192000;

  // None, with a reason in `error`, for anything that is not such a file.
  static std::optional<SoundSamples> Read(std::string_view bytes, std::string& error);
  // Read and turned into the output's frames at once.
  static std::optional<std::vector<float>> Decode(std::string_view bytes, std::string& error);
};

}  // namespace plat
