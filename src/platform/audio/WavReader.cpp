/*
 * Parses a WAV file held in memory, checking the header's values before they size a buffer or
 * steer a sample read. Read walks the chunks to find the format and the data range, validates
 * them, then keeps 16-bit samples as integers and turns the others into floats through SampleAt.
 * Decode calls Read and renders the whole result as output frames. A failure returns none with a
 * reason in the error string, which success leaves untouched.
 */
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace plat {
namespace {

constexpr std::size_t kMaxFrames = std::size_t{1} << 27;  // about 50 minutes

// Built byte by byte, low byte first, so neither the alignment of p nor the host's byte order
// matters: 34 12 gives 0x1234.
uint32_t Read16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t Read32(const unsigned char* p) { return Read16(p) | (Read16(p + 2) << 16); }

struct Format {
  uint32_t tag = 0;
  uint32_t channels = 0;
  uint32_t rate = 0;
  uint32_t bits = 0;
  uint32_t blockAlign = 0;
};

float SampleAt(const unsigned char* p, const Format& f) {
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(Read16(p)) / 32768.0f;
    case 24: {
      // The three bytes fill the top of a 32-bit word, so the sample's own top bit becomes the
      // sign: bytes 00 00 80 give -1.
      int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24));
      return static_cast<float>(v / 2147483648.0);
    }
    case 32:
      if (f.tag == 3) {
        float v;
        uint32_t bits = Read32(p);
        std::memcpy(&v, &bits, sizeof v);
        // clamp would let a NaN through, so non-finite values become silence first.
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;  // beyond full scale is full scale
      }
      return static_cast<float>(static_cast<int32_t>(Read32(p)) / 2147483648.0);
  }
  return 0;
}

}  // namespace

std::optional<SoundSamples> WavReader::Read(std::string_view bytes, std::string& error) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  Format f;
  bool haveFormat = false;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t pos = 12;
  while (pos + 8 <= size) {
    const unsigned char* chunk = b + pos;
    const std::size_t len = Read32(chunk + 4);
    const std::size_t body = pos + 8;
    // The loop condition keeps body within size, so the subtraction cannot wrap.
    const std::size_t avail = std::min(len, size - body);  // a cut-off file keeps what it has
    if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
      f.tag = Read16(b + body);
      f.channels = Read16(b + body + 2);
      f.rate = Read32(b + body + 4);
      f.blockAlign = Read16(b + body + 12);
      f.bits = Read16(b + body + 14);
      // The sub-format's first two bytes hold the actual tag; they end at byte 26, hence the
      // length check.
      if (f.tag == 0xfffe && avail >= 26) f.tag = Read16(b + body + 24);  // extensible: the sub-format
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
      // The first data chunk wins. The walk goes on, so a format chunk placed after it is still
      // found.
      data = b + body;
      dataSize = avail;
    }
    // Chunks start on even offsets: a length of 5 moves on by 8 + 5 + 1 bytes. The stated length
    // is used, so a cut-off chunk ends the walk.
    pos = body + len + (len & 1);
    if (pos < body) break;  // overflow
  }
  if (!haveFormat) {
    error = "no format chunk";
    return std::nullopt;
  }
  if (!data) {
    error = "no data chunk";
    return std::nullopt;
  }
  const bool intPcm = f.tag == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool floatPcm = f.tag == 3 && f.bits == 32;
  if (!intPcm && !floatPcm) {
    error = "unsupported sample format";
    return std::nullopt;
  }
  if (f.rate < kMinRate || f.rate > kMaxRate) {
    error = "sample rate of " + std::to_string(f.rate) + " Hz is outside " + std::to_string(kMinRate) +
            " to " + std::to_string(kMaxRate) + " Hz";
    return std::nullopt;
  }
  // Each frame must hold all its channels, or the reads below could pass the end of the data. This
  // also refuses a blockAlign of 0 before the division.
  if (f.channels == 0 || f.blockAlign < f.channels * (f.bits / 8)) {
    error = "bad format values";
    return std::nullopt;
  }
  // A part frame at the end is dropped: 10 bytes at 4 a frame give 2 frames.
  const std::size_t frames = dataSize / f.blockAlign;
  // Both lengths are limited, since resampling can lengthen a sound: at 4000 Hz each source frame
  // becomes about 11 output frames.
  if (frames > kMaxFrames ||
      SoundSamples::OutputFrames(static_cast<int64_t>(frames), f.rate) > static_cast<int64_t>(kMaxFrames)) {
    error = "sound too long";
    return std::nullopt;
  }
  // Two channels at most are kept.
  const int channels = f.channels > 1 ? 2 : 1;
  const std::size_t step = f.bits / 8;
  if (f.bits == 16) {
    std::vector<int16_t> pcm(frames * static_cast<std::size_t>(channels));
    // Stepping by blockAlign passes over channels that are not kept and any padding in the frame.
    for (std::size_t i = 0; i < frames; ++i) {
      for (int c = 0; c < channels; ++c)
        pcm[i * channels + c] = static_cast<int16_t>(Read16(data + i * f.blockAlign + c * step));
    }
    return SoundSamples(std::move(pcm), channels, f.rate);
  }
  std::vector<float> real(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c)
      real[i * channels + c] = SampleAt(data + i * f.blockAlign + c * step, f);
  }
  return SoundSamples(std::move(real), channels, f.rate);
}

std::optional<std::vector<float>> WavReader::Decode(std::string_view bytes, std::string& error) {
  std::optional<SoundSamples> samples = Read(bytes, error);
  if (!samples) return std::nullopt;
  // Frames() counts output frames, so the buffer fits exactly what Render writes from 0; a sound
  // without frames gives an empty vector.
  std::vector<float> out(static_cast<std::size_t>(samples->Frames()) * 2);
  samples->Render(0, out.size() / 2, out.data());
  return out;
}

}  // namespace plat
