#pragma once
// Writes 16-bit PCM WAV files from interleaved float samples (-1..1,
// clipped), through an OutputFile (only a regular or a new file; failed
// writes are kept and, for a named recording, told once). Depends on the
// standard library and OutputFile only, so build-time tools can compile it
// in directly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/OutputFile.h"

namespace plat {

class WavWriter {
 public:
  // `what` names the recording in the failure message (see OutputFile).
  explicit WavWriter(std::string what = {}) : file_(std::move(what)) {}
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // False when the file cannot be opened or is no regular file; Error() says why.
  bool Open(const std::string& path, int rate, int channels);
  bool IsOpen() const { return file_.IsOpen(); }
  // `frames` frames of `channels` interleaved samples each.
  void Write(const float* samples, std::size_t frames);
  // Completes the header; false when anything failed to write.
  bool Close();
  const std::string& Error() const { return file_.Error(); }

  // A whole file in memory.
  static std::string Encode(const float* samples, std::size_t frames, int rate, int channels);

 private:
  OutputFile file_;
  int rate_ = 0;
  int channels_ = 0;
  uint64_t dataBytes_ = 0;
  std::string scratch_;
};

}  // namespace plat
