/*
 * Ties a fill callback to one output channel at a time; Play and the destructor both go through
 * Stop, so the output drops its pointer first.
 */
#include "platform/audio/StreamSound.h"

#include "platform/audio/SoundDevice.h"

namespace plat {

StreamSound::StreamSound(Fill fill) : fill_(std::move(fill)) {}

StreamSound::~StreamSound() { Stop(); }

std::shared_ptr<SoundChannel> StreamSound::Play(const SoundTransform& st) {
  Stop();
  channel_ = SoundDevice::StartStream(*this, st);
  return channel_;
}

void StreamSound::Stop() {
  SoundDevice::UnregisterStream(*this);
  if (channel_) channel_->Stop();
  channel_.reset();
}

}  // namespace plat
