#pragma once
// A sound fed by a callback in blocks of exactly 2048 stereo frames. The
// callback runs on the game thread, inside SoundDevice::Pump, whenever the
// output needs more; it must not allocate. Not copyable or movable: the
// output keeps a pointer to it while it plays.
#include <functional>
#include <memory>

#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundTransform.h"

namespace plat {

class StreamSound {
 public:
  static constexpr int kBlockFrames = 2048;
  // Writes 2 * kBlockFrames floats: left, right, left, right, ...
  using Fill = std::function<void(float* stereoOut)>;

  explicit StreamSound(Fill fill);
  ~StreamSound();
  StreamSound(const StreamSound&) = delete;
  StreamSound& operator=(const StreamSound&) = delete;

  // Starts the output; none when there is no output or no free voice.
  // Playing again first stops the previous output.
  std::shared_ptr<SoundChannel> Play(const SoundTransform& st = {});
  // Unregisters the callback and ends the output.
  void Stop();

 private:
  friend class SoundDevice;

  Fill fill_;
  std::shared_ptr<SoundChannel> channel_;
  int stream_ = -1;  // the output's stream slot while registered
};

}  // namespace plat
