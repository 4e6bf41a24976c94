#pragma once
// Writes 16-bit PCM WAV files from interleaved float samples (-1..1,
// clipped). Depends on the standard library only, so build-time tools can
// compile it in directly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool Open(const std::string& path, int rate, int channels);
  bool IsOpen() const { return file_ != nullptr; }
  // `frames` frames of `channels` interleaved samples each.
  void Write(const float* samples, std::size_t frames);
  // Completes the header; false when anything failed to write.
  bool Close();

  // A whole file in memory.
  static std::string Encode(const float* samples, std::size_t frames, int rate, int channels);

 private:
  std::FILE* file_ = nullptr;
  int rate_ = 0;
  int channels_ = 0;
  uint64_t dataBytes_ = 0;
  bool ok_ = true;
  std::string scratch_;
};

}  // namespace plat
