/*
 * Turns float samples into 16-bit PCM WAV data, streamed to a file or built in a string. Open
 * writes a header with a data length of zero, Write appends samples and counts their bytes, and
 * Close goes back to put the final length in the header. Encode knows the length beforehand, so it
 * writes its header once.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

// The result has 44 bytes whatever the arguments, so the header from Close exactly covers the one
// from Open.
std::string Header(int rate, int channels, uint64_t dataBytes) {
  // The cap keeps 36 + data within 32 bits; a longer recording states the cap instead of a wrapped
  // length.
  const uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(dataBytes, 0xffffffffu - 36));
  std::string h = "RIFF";
  Put32(h, 36 + data);
  h += "WAVEfmt ";
  Put32(h, 16);
  Put16(h, 1);  // integer PCM
  Put16(h, static_cast<uint32_t>(channels));
  Put32(h, static_cast<uint32_t>(rate));
  // Bytes a second, then bytes a frame: 44100 Hz stereo gives 176400 and 4.
  Put32(h, static_cast<uint32_t>(rate * channels * 2));
  Put16(h, static_cast<uint32_t>(channels * 2));
  Put16(h, 16);
  h += "data";
  Put32(h, data);
  return h;
}

int16_t ToPcm16(float v) {
  // clamp passes NaN on, and lround has no meaningful integer for it.
  if (std::isnan(v)) return 0;
  // Scaling by 32767 keeps +1 within int16_t; -1 becomes -32767 and 0.5 becomes 16384.
  const float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
  return static_cast<int16_t>(std::lround(s));
}

void AppendSamples(std::string& out, const float* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) Put16(out, static_cast<uint16_t>(ToPcm16(samples[i])));
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int rate, int channels) {
  // A file still open must get its final header while rate_ and channels_ are still its own.
  Close();
  if (rate <= 0 || channels <= 0) return false;
  if (!file_.Open(path)) return false;
  channels_ = channels;
  rate_ = rate;
  dataBytes_ = 0;
  const std::string h = Header(rate, channels, 0);
  return file_.Write(h.data(), h.size());
}

void WavWriter::Write(const float* samples, std::size_t frames) {
  if (!file_.IsOpen() || !samples) return;
  scratch_.clear();  // keeps its capacity from call to call
  AppendSamples(scratch_, samples, frames * static_cast<std::size_t>(channels_));
  file_.Write(scratch_.data(), scratch_.size());
  dataBytes_ += scratch_.size();
}

bool WavWriter::Close() {
  if (file_.IsOpen()) {
    const std::string h = Header(rate_, channels_, dataBytes_);
    // After a failed write Rewind refuses, so the header keeps its zero length and Close returns
    // false.
    if (file_.Rewind()) file_.Write(h.data(), h.size());
  }
  return file_.Close();
}

std::string WavWriter::Encode(const float* samples, std::size_t frames, int rate, int channels) {
  const std::size_t count = frames * static_cast<std::size_t>(std::max(channels, 1));
  std::string out = Header(rate, channels, count * 2);
  out.reserve(out.size() + count * 2);
  AppendSamples(out, samples, count);
  return out;
}

}  // namespace plat
