/*
 * Runs one playing sound from start to release. A start method takes the channel and marks the
 * slot active; Stop, reached from the owner, a finished fade-out or the channel's completion
 * event, lets the channel go and frees the slot. Volume and fade level are kept apart and
 * multiplied on the way to the channel, so a fade step leaves the volume untouched. A
 * pitch-controlled sound is heard through its PitchControl instead.
 */
#include "sound/ActiveSoundEffectItem.h"

#include "sound/Audio.h"

namespace torvane {

ActiveSoundEffectItem::ActiveSoundEffectItem() { ResetData(); }

ActiveSoundEffectItem::~ActiveSoundEffectItem() {
  // The event handler holds a bare pointer to this slot, and the shared channel may live on after
  // it.
  if (sc) sc->SetOnComplete(nullptr);
}

void ActiveSoundEffectItem::ResetData() {
  if (sc) sc->SetOnComplete(nullptr);
  sc.reset();
  st.reset();
  name.clear();
  active = false;
  isPitchControl = false;
  isMusic = false;
  fadeLevel = 1;
  fadeVel = 0;
  pitchControl.reset();
}

void ActiveSoundEffectItem::Listen() {
  // Slots live in a list made once, so the slot outlives its channel's event.
  if (sc) sc->SetOnComplete([this] { Stop(); });
}

void ActiveSoundEffectItem::SetChannelVolume(double v) {
  if (!sc) return;
  // Starting from the channel's present transform keeps its pan while only the volume changes.
  st = sc->Transform();
  st->volume = v;
  sc->SetTransform(*st);
}

bool ActiveSoundEffectItem::KindMuted() const { return isMusic ? Audio::IsMuteMusic() : Audio::IsMuteSFX(); }

void ActiveSoundEffectItem::StartSFX(std::string_view soundName,
                                     std::shared_ptr<plat::SoundChannel> channel) {
  sc = std::move(channel);
  name = std::string(soundName);
  Listen();
  // Read before a mute writes 0 to the channel, so UnMute has the real level to restore.
  volume = sc ? sc->Volume() : 0;
  SetChannelVolume(Audio::IsMuteSFX() ? 0 : volume * fadeLevel);
  active = true;
  isMusic = false;
}

void ActiveSoundEffectItem::StartMusic(std::string_view soundName,
                                       std::shared_ptr<plat::SoundChannel> channel) {
  sc = std::move(channel);
  name = std::string(soundName);
  Listen();
  volume = sc ? sc->Volume() : 0;
  // The music begins silent and rises by 0.05 a tick, reaching full volume after about 20 ticks.
  fadeLevel = 0;
  StartFadeIn();
  SetChannelVolume(volume * fadeLevel);
  active = true;
  isMusic = true;
}

void ActiveSoundEffectItem::StartPitchControlSound(std::string_view soundName,
                                                   std::shared_ptr<plat::SoundChannel> channel,
                                                   double startVolume) {
  sc = std::move(channel);
  name = std::string(soundName);
  active = true;
  isMusic = false;
  isPitchControl = true;
  pitchControl = std::make_unique<PitchControl>(soundName);
  pitchControl->active = true;
  pitchControl->volume = startVolume;
}

void ActiveSoundEffectItem::Stop() {
  if (!active) return;
  if (isPitchControl && pitchControl) {
    pitchControl->Stop();
    pitchControl.reset();
  }
  if (sc) {
    // Dropped first, so that stopping the channel cannot call back into Stop.
    sc->SetOnComplete(nullptr);
    sc->Stop();
  }
  sc.reset();
  active = false;
  name.clear();
}

void ActiveSoundEffectItem::Mute() {
  if (sc) volume = sc->Volume();
  SetChannelVolume(0);
  if (isPitchControl && pitchControl) pitchControl->volume = 0;
}

void ActiveSoundEffectItem::UnMute() {
  SetChannelVolume(volume);
  if (isPitchControl && pitchControl) pitchControl->volume = volume;
}

void ActiveSoundEffectItem::UpdateVolume() {
  if (isPitchControl) return;
  // While muted the fade level still advances, so a fade-out ends and frees its slot on time.
  if (!KindMuted()) SetChannelVolume(volume * fadeLevel);
}

void ActiveSoundEffectItem::SetVolume(double newVolume) {
  volume = newVolume;
  if (!KindMuted()) SetChannelVolume(volume * fadeLevel);
  if (isPitchControl && pitchControl) pitchControl->volume = volume * fadeLevel;
}

void ActiveSoundEffectItem::SetPan(double pan) {
  if (!sc) return;
  st = sc->Transform();
  st->pan = pan;
  sc->SetTransform(*st);
}

void ActiveSoundEffectItem::UpdateOncePerFrame() {
  if (fadeVel < 0) {
    fadeLevel += fadeVel;
    UpdateVolume();
    if (fadeLevel <= 0) {
      fadeVel = 0;
      fadeLevel = 0;
      Stop();
    }
  } else if (fadeVel > 0) {
    fadeLevel += fadeVel;
    UpdateVolume();
    if (fadeLevel >= 1) {
      fadeLevel = 1;
      fadeVel = 0;
    }
  }
}

}  // namespace torvane
