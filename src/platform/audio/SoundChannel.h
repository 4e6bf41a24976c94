#pragma once
// A playing sound as the game sees it: its volume and pan, a stop, and a
// completion event after the last repetition. Game thread only; completion
// arrives during SoundDevice::Pump. A channel made with the default
// constructor plays nothing and only carries a volume and pan.
#include <cstdint>
#include <functional>

#include "platform/audio/SoundTransform.h"

namespace plat {

class SoundChannel {
 public:
  SoundChannel() = default;
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  // Read back as last written; changes reach the output with the next mix.
  SoundTransform Transform() const { return transform_; }
  void SetTransform(const SoundTransform& st);
  double Volume() const { return transform_.volume; }
  void SetVolume(double volume);
  double Pan() const { return transform_.pan; }
  void SetPan(double pan);

  // Stops the sound; no completion event follows.
  void Stop();
  // True from the start until the sound completes or is stopped.
  bool Playing() const { return voice_ >= 0; }

  // Called once, on the game thread, after the last repetition has played.
  void SetOnComplete(std::function<void()> onComplete) { onComplete_ = std::move(onComplete); }

 private:
  friend class SoundDevice;

  SoundTransform transform_;
  int voice_ = -1;  // mixer voice, -1 when not playing
  uint32_t generation_ = 0;
  std::function<void()> onComplete_;
};

}  // namespace plat
