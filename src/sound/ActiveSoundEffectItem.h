#pragma once
// One of the sound manager's 32 slots: a music, a loop or the
// pitch-controlled sound, with its own volume and a fade level applied on
// top (the channel volume is volume x fadeLevel).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundTransform.h"
#include "sound/PitchControl.h"

namespace torvane {

class ActiveSoundEffectItem {
 public:
  ActiveSoundEffectItem();
  ~ActiveSoundEffectItem();
  ActiveSoundEffectItem(const ActiveSoundEffectItem&) = delete;
  ActiveSoundEffectItem& operator=(const ActiveSoundEffectItem&) = delete;

  bool active = false;  // the slot plays something
  std::shared_ptr<plat::SoundChannel>
      sc;            // its channel; for the pitch-controlled sound one that plays nothing
  std::string name;  // library name of the sound in the slot
  std::optional<plat::SoundTransform> st;  // scratch copy of the channel's transform
  double volume = 0;                       // the slot's own volume, 0..1, before the fade
  bool isMusic = false;
  bool isPitchControl = false;
  double fadeVel = 0;    // fade step a tick: 0.05 in, -0.05 out, 0 still
  double fadeLevel = 1;  // 0..1
  std::unique_ptr<PitchControl> pitchControl;

  void ResetData();  // keeps `volume`
  void StartSFX(std::string_view soundName, std::shared_ptr<plat::SoundChannel> channel);
  void StartMusic(std::string_view soundName, std::shared_ptr<plat::SoundChannel> channel);
  void StartPitchControlSound(std::string_view soundName,
                              std::shared_ptr<plat::SoundChannel> channel = nullptr, double startVolume = 1);
  void Stop();
  void Mute();
  void UnMute();
  void UpdateVolume();
  void SetVolume(double newVolume);
  void SetPan(double pan);
  void StartFadeOut() { fadeVel = -0.05; }
  void StartFadeIn() { fadeVel = 0.05; }
  void UpdateOncePerFrame();  // one fade step

 private:
  void Listen();
  void SetChannelVolume(double v);
  bool KindMuted() const;
};

}  // namespace torvane
