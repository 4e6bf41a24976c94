/*
 * Turns requests by sound name into playback. A name is first resolved to a cached library entry;
 * then a music, a loop or a pitch-controlled sound takes an inactive slot, while a one-shot goes
 * straight to the output. A slot handed out stays free until one of its start methods runs, so a
 * failed Play costs nothing. Later calls find a running sound by scanning the active slots for its
 * name. InitOnce has to run first, because the slot list is empty before it.
 */
#include "sound/Audio.h"

#include "frame/Utils.h"
#include "platform/audio/SoundDevice.h"
#include "platform/audio/SoundLibrary.h"

namespace torvane {

std::deque<SoundEffectDef> Audio::soundDefs;
std::vector<ActiveSoundEffectItem> Audio::activeSounds;
bool Audio::muteSFX = false;
bool Audio::muteMusic = false;
Audio::OneShotListener Audio::oneShotListener = nullptr;
bool Audio::soundAllowed = true;
bool Audio::playingLocalFile = false;
std::shared_ptr<plat::Sound> Audio::localFileSound;
std::shared_ptr<plat::SoundChannel> Audio::localFileChannel;

void Audio::InitOnce() {
  for (auto& slot : activeSounds) slot.Stop();
  soundAllowed = true;
  muteSFX = false;
  muteMusic = false;
  playingLocalFile = false;
  soundDefs.clear();
  // Slots can be neither copied nor moved, so the list is built at full size and swapped in whole.
  // Slot pointers from before this call are no longer valid.
  activeSounds = std::vector<ActiveSoundEffectItem>(kNumSlots);

  // The output test: a silent click. Its channel is not kept.
  std::shared_ptr<plat::Sound> test = plat::SoundLibrary::Find("sound_click_tap");
  // A library without this sound gives no channel either, and so counts as no output.
  std::shared_ptr<plat::SoundChannel> channel = test ? test->Play(0, 0, {0, 0}) : nullptr;
  if (!channel) {
    soundAllowed = false;
    muteSFX = true;
    muteMusic = true;
  }
}

namespace {

// Flips one mute flag and mutes or unmutes its kind of sound; without sound
// the flag stays set.
void ToggleMute(bool& muted, bool music) {
  if (!Audio::soundAllowed) {
    muted = true;
    return;
  }
  muted = !muted;
  plat::SoundDevice::LogEvent(music ? (muted ? "mute-music" : "unmute-music")
                                    : (muted ? "mute-sfx" : "unmute-sfx"));
  if (muted) {
    Audio::MuteAll(music);
  } else {
    Audio::UnMuteAll(music);
  }
}

}  // namespace

void Audio::ToggleMuteSFX() { ToggleMute(muteSFX, false); }

void Audio::ToggleMuteMusic() { ToggleMute(muteMusic, true); }

void Audio::PlayMusic(std::string_view name, double volume) {
  // A music asked for while muted is not started silently, so unmuting later does not bring it up:
  // UnMuteAll reaches just the slots already active.
  if (muteMusic || playingLocalFile) return;
  SoundEffectDef* def = GetSoundDefByName(name);
  if (!def) return;
  if (ActiveSoundEffectItem* playing = GetActiveSoundByName(name)) {
    // Asked for again while it fades out (a quick retry or quit): it fades
    // back in from where it is and the others fade out.
    if (!playing->isMusic || playing->fadeVel >= 0) return;
    SetCurrentMusicToFadeOut(playing);
    playing->StartFadeIn();
    plat::SoundDevice::LogEvent("music", name);
    return;
  }
  // The fading music stays active and keeps its slot, so the new one needs a second slot during
  // the cross-fade.
  SetCurrentMusicToFadeOut();
  ActiveSoundEffectItem* slot = GetFreeActiveSound();
  if (!slot) return;
  std::shared_ptr<plat::SoundChannel> channel = def->sound->Play(0, kMusicLoops, {volume, 0});
  if (!channel) return;  // no output: the slot stays free
  slot->StartMusic(name, std::move(channel));
  plat::SoundDevice::LogEvent("music", name);
}

void Audio::Loop(std::string_view name, int32_t repetitions, double pan, double volume,
                 bool onlyIfNotPlaying) {
  // Matches any active slot of that name, music included. With this test turned off the same name
  // can fill several slots, and look-ups by name then reach just the first.
  if (onlyIfNotPlaying && GetActiveSoundByName(name)) return;
  SoundEffectDef* def = GetSoundDefByName(name);
  if (!def) return;
  ActiveSoundEffectItem* slot = GetFreeActiveSound();
  if (!slot) return;
  std::shared_ptr<plat::SoundChannel> channel = def->sound->Play(0, repetitions, {volume, pan});
  if (!channel) return;
  slot->StartSFX(name, std::move(channel));
  plat::SoundDevice::LogEvent("loop", name);
}

void Audio::StartPitchControlSound(std::string_view name, double volume, bool onlyIfNotPlaying) {
  // The entry itself is not used here; it proves that the library has the name, without which
  // PitchControl would run silent.
  if (!GetSoundDefByName(name)) return;
  if (onlyIfNotPlaying && GetActiveSoundByName(name)) return;
  ActiveSoundEffectItem* slot = GetFreeActiveSound();
  if (!slot) return;
  auto channel = std::make_shared<plat::SoundChannel>();
  channel->SetTransform({volume, 0});
  slot->StartPitchControlSound(name, std::move(channel), volume);
  slot->volume = volume;
  plat::SoundDevice::LogEvent("engine", name);
}

void Audio::OneShot(std::string_view name, double pan, double volume) {
  if (muteSFX) return;
  SoundEffectDef* def = GetSoundDefByName(name);
  if (!def) return;
  if (def->sound->Play(0, 0, {volume, pan})) plat::SoundDevice::LogEvent("sound", name);
  // Called whether or not Play gave a channel, unlike the log entry; a muted call returns before
  // both.
  if (oneShotListener) oneShotListener(name);
}

void Audio::OneShot_Random(const std::vector<std::string>& names, double pan, double volume) {
  const int32_t i = Utils::RandBetweenInt(0, static_cast<int32_t>(names.size()) - 1);
  // An empty list asks for a number between 0 and -1; whatever comes back fails this test and
  // nothing plays.
  if (i < 0 || i >= static_cast<int32_t>(names.size())) return;
  OneShot(names[static_cast<std::size_t>(i)], pan, volume);
}

void Audio::SetSoundPitch(std::string_view name, double rate) {
  for (auto& slot : activeSounds) {
    if (slot.active && slot.isPitchControl && slot.pitchControl && slot.name == name)
      slot.pitchControl->rate(rate);
  }
}

void Audio::SetSoundVolume(std::string_view name, double volume) {
  if (ActiveSoundEffectItem* slot = GetActiveSoundByName(name)) slot->SetVolume(volume);
}

void Audio::SetSoundPan(std::string_view name, double pan) {
  if (ActiveSoundEffectItem* slot = GetActiveSoundByName(name)) slot->SetPan(pan);
}

void Audio::StopSFX(std::string_view name) {
  if (ActiveSoundEffectItem* slot = GetActiveSoundByName(name)) {
    plat::SoundDevice::LogEvent("stop", name);
    slot->Stop();
  }
}

void Audio::StopAllSFX() {
  plat::SoundDevice::LogEvent("stop-sfx");
  for (auto& slot : activeSounds) {
    if (slot.active && !slot.isMusic) slot.Stop();
  }
}

void Audio::StopAllMusic() {
  plat::SoundDevice::LogEvent("stop-music");
  for (auto& slot : activeSounds) {
    if (slot.active && slot.isMusic) slot.Stop();
  }
}

void Audio::UpdateOncePerFrame() {
  for (auto& slot : activeSounds) {
    if (slot.active) slot.UpdateOncePerFrame();
  }
}

void Audio::MuteAll(bool music) {
  for (auto& slot : activeSounds) {
    if (slot.active && slot.isMusic == music) slot.Mute();
  }
}

void Audio::UnMuteAll(bool music) {
  for (auto& slot : activeSounds) {
    if (slot.active && slot.isMusic == music) slot.UnMute();
  }
}

void Audio::StopLocalFilePlayback() {
  if (playingLocalFile && localFileSound && localFileChannel) localFileChannel->Stop();
}

void Audio::DontPlayLocalAnyMore() {
  // Has to come first: the stop does nothing once the flag is cleared or the pointers are dropped.
  StopLocalFilePlayback();
  playingLocalFile = false;
  localFileSound.reset();
  localFileChannel.reset();
}

SoundEffectDef* Audio::GetSoundDefByName(std::string_view name) {
  for (auto& def : soundDefs) {
    if (def.name == name) return &def;
  }
  return AddSound(name);
}

SoundEffectDef* Audio::AddSound(std::string_view name) {
  std::shared_ptr<plat::Sound> sound = plat::SoundLibrary::Find(name);
  if (!sound) return nullptr;
  soundDefs.push_back(SoundEffectDef{std::string(name), std::move(sound)});
  // Adding at the end of a deque leaves the other entries in place, so pointers handed out earlier
  // stay valid until InitOnce clears it.
  return &soundDefs.back();
}

ActiveSoundEffectItem* Audio::GetFreeActiveSound() {
  for (auto& slot : activeSounds) {
    if (!slot.active) {
      slot.ResetData();
      return &slot;
    }
  }
  return nullptr;
}

ActiveSoundEffectItem* Audio::GetActiveSoundByName(std::string_view name) {
  for (auto& slot : activeSounds) {
    // A music fading out is still active and still matches, which is why PlayMusic looks at
    // fadeVel.
    if (slot.active && slot.name == name) return &slot;
  }
  return nullptr;
}

ActiveSoundEffectItem* Audio::GetActiveMusic() {
  for (auto& slot : activeSounds) {
    // During a cross-fade two musics are active; the one in the lower slot is returned, which may
    // be the one fading out.
    if (slot.active && slot.isMusic) return &slot;
  }
  return nullptr;
}

void Audio::SetCurrentMusicToFadeOut(const ActiveSoundEffectItem* keep) {
  for (auto& slot : activeSounds) {
    // A null keep equals no slot's address, so every active music fades.
    if (slot.active && slot.isMusic && &slot != keep) {
      plat::SoundDevice::LogEvent("fade-out", slot.name);
      slot.StartFadeOut();
    }
  }
}

}  // namespace torvane
