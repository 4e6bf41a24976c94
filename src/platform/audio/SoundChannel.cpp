/*
 * Keeps a channel's volume and pan, and passes changes to the device while it holds a voice.
 */
#include "platform/audio/SoundChannel.h"

#include "platform/audio/SoundDevice.h"

namespace plat {

void SoundChannel::SetTransform(const SoundTransform& st) {
  transform_ = st;
  if (voice_ >= 0) SoundDevice::SetVoiceTransform(voice_, generation_, transform_);
}

void SoundChannel::SetVolume(double volume) {
  SoundTransform st = transform_;
  st.volume = volume;
  SetTransform(st);
}

void SoundChannel::SetPan(double pan) {
  SoundTransform st = transform_;
  st.pan = pan;
  SetTransform(st);
}

void SoundChannel::Stop() {
  if (voice_ < 0) return;
  SoundDevice::StopVoice(voice_, generation_);
  // Letting go at once makes Playing() false and keeps DeliverEnded from calling onComplete_.
  voice_ = -1;
}

}  // namespace plat
