/*
 * Feeds the engine sound to the output by resampling a decoded copy held in memory. The
 * constructor decodes the sound and starts the output, whose callback then pulls one block at a
 * time, reading the current rate, volume and effects mute and moving the read position on. Stop
 * ends the output and clears active, after which StartAgain does nothing.
 */
#include "sound/PitchControl.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundLibrary.h"
#include "sound/Audio.h"

namespace torvane {

PitchControl::PitchControl(std::string_view name) {
  _mp3 = plat::SoundLibrary::Find(name);
  if (_mp3) {
    // Length in frames as the sound reports it in milliseconds; the tiny
    // guard keeps a whole frame count from rounding down.
    mp3length = static_cast<int32_t>(std::min(_mp3->LengthMs() * 44.1 + 1e-6, 2147483647.0 / 2));
    ba.resize(static_cast<std::size_t>(mp3length) * 2 * 2);
    const std::size_t got = _mp3->Extract(ba.data(), static_cast<std::size_t>(mp3length), 0);
    // Extract may deliver fewer frames than asked, so the length follows the real count; 1000
    // frames give 4000 floats, the sound twice over in stereo.
    mp3length = static_cast<int32_t>(got);
    ba.resize(got * 2 * 2);
    std::copy(ba.begin(), ba.begin() + static_cast<std::ptrdiff_t>(got * 2),
              ba.begin() + static_cast<std::ptrdiff_t>(got * 2));
  }
  // Enough for rates up to 4 without growing while it plays.
  _target.reserve(static_cast<std::size_t>(BLOCK_SIZE * 4 + 2) * 2);
  StartOutput();
}

PitchControl::~PitchControl() { Stop(); }

void PitchControl::rate(double value) { _rate = (std::isnan(value) || value < 0) ? 0 : value; }

void PitchControl::StartOutput() {
  // The old output goes first, so two never draw on the same position.
  if (_sound) _sound->Stop();
  _sound = std::make_unique<plat::StreamSound>([this](float* out) { OnSampleData(out); });
  _channel = _sound->Play();
}

void PitchControl::Stop() {
  // The output ends before _target is emptied, because its callback writes there.
  if (_sound) _sound->Stop();
  _sound.reset();
  _channel.reset();
  _mp3.reset();
  std::vector<float>().swap(_target);
  active = false;
}

void PitchControl::StartAgain() {
  if (active) StartOutput();
}

void PitchControl::OnSampleData(float* out) {
  const int64_t length = mp3length;
  const int64_t baFrames = static_cast<int64_t>(ba.size() / 2);
  if (length <= 0 || baFrames < length) {
    std::fill(out, out + 2 * BLOCK_SIZE, 0.0f);
    return;
  }
  const double rate = std::min(_rate, kMaxRate);
  const double span = BLOCK_SIZE * rate;  // source frames this block advances over
  const int64_t base = static_cast<int64_t>(_position);
  double p = _position - static_cast<double>(base);

  // The block's source frames, wrapping round the sound past the buffer.
  const int64_t count = static_cast<int64_t>(std::ceil(span)) + 2;
  // At rate 1.5 a block spans 3072 frames and count is 3074; at rate 0 it is 2, which still leaves
  // a frame to read.
  _target.resize(static_cast<std::size_t>(count) * 2);
  for (int64_t i = 0; i < count; ++i) {
    int64_t f = base + i;
    if (f >= baFrames) f %= length;
    _target[2 * i] = ba[2 * f];
    _target[2 * i + 1] = ba[2 * f + 1];
  }

  const float gain = Audio::IsMuteSFX() ? 0.0f : static_cast<float>(volume);
  for (int j = 0; j < BLOCK_SIZE; ++j) {
    // Adding rate 2048 times gathers rounding error, so the index is held inside the frames
    // copied.
    const int64_t k = std::min(static_cast<int64_t>(p), count - 1);
    out[2 * j] = _target[2 * k] * gain;
    out[2 * j + 1] = _target[2 * k + 1] * gain;
    p += rate;
  }

  _position += span;
  if (_position >= static_cast<double>(length)) _position = 0;
}

}  // namespace torvane
