#pragma once
// The engine sound: one short library sound looped at a variable rate. The
// whole sound is decoded once; the output asks for blocks of 2048 stereo
// frames on the game thread and each block steps through the decoded frames
// at the current rate (2 an octave up, 0.5 an octave down), repeating the
// nearest frame at or below the read position.
//
// Every block is 2048 frames of resampled sound, and reads wrap around the
// sound, so a short sound or a high rate never reads outside the buffer.
// Filling a block allocates nothing once the block buffer has grown to the
// largest rate used.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/StreamSound.h"

namespace torvane {

class PitchControl {
 public:
  static constexpr int BLOCK_SIZE = 2048;  // frames in every block
  static constexpr double kMaxRate = 16;   // faster rates play at this rate

  // Decodes the library sound of that name and starts the output at once.
  // A name the library lacks gives a silent output.
  explicit PitchControl(std::string_view name);
  ~PitchControl();
  PitchControl(const PitchControl&) = delete;
  PitchControl& operator=(const PitchControl&) = delete;

  double rate() const { return _rate; }
  void rate(double value);  // negative (or not a number) is stored as 0

  double volume = 0;      // gain of every output sample, set by the owning slot
  bool active = false;    // set by the owning slot; tested by StartAgain
  int32_t mp3length = 0;  // the sound's length in frames

  // Unregisters the block callback and drops the buffers: the output ends.
  void Stop();
  // While active, makes a new output and starts it.
  void StartAgain();

  // The output's block callback: writes BLOCK_SIZE stereo frames. Public so
  // tests can drive it without an output.
  void OnSampleData(float* stereoOut);
  double position() const { return _position; }  // read position, frames

 private:
  void StartOutput();

  std::shared_ptr<plat::Sound> _mp3;             // the source sound
  std::unique_ptr<plat::StreamSound> _sound;     // the output fed by OnSampleData
  std::shared_ptr<plat::SoundChannel> _channel;  // the output's channel, none without output
  std::vector<float> _target;                    // the source frames of the current block
  std::vector<float> ba;                         // the decoded sound twice over, stereo frames
  double _position = 0;
  double _rate = 1;
};

}  // namespace torvane
