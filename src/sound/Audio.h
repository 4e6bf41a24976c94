#pragma once
// The game's sound manager, a static holder: library sounds by name, 32
// active-sound slots, music with cross-fades, loops, one-shots that take no
// slot, the pitch-controlled engine sound, and separate music and effect
// mutes that last while the program runs.
//
// Game thread only. UpdateOncePerFrame runs the fades at the start of each
// frame; the output's events arrive during plat::SoundDevice::Pump.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "sound/ActiveSoundEffectItem.h"
#include "sound/SoundEffectDef.h"

namespace torvane {

class Audio {
 public:
  static constexpr int kNumSlots = 32;
  // The music's loop count 9999999999 as the output's 32-bit count holds it.
  static constexpr int32_t kMusicLoops = static_cast<int32_t>(9999999999LL % 4294967296LL);

  static std::deque<SoundEffectDef> soundDefs;             // in order of first request; entries never move
  static std::vector<ActiveSoundEffectItem> activeSounds;  // the 32 slots
  static bool muteSFX;
  static bool muteMusic;
  static bool soundAllowed;      // false when start-up found no sound output
  static bool playingLocalFile;  // a user-chosen music file plays; never set

  // Fresh state, then the output test: with no output both mutes stay on.
  static void InitOnce();

  static bool IsMuteSFX() { return muteSFX; }
  static bool IsMuteMusic() { return muteMusic; }
  static void ToggleMuteSFX();
  static void ToggleMuteMusic();

  // Starts a music (looped for ever) with a fade-in while the current music
  // fades out; nothing when music is muted or that music already plays. A
  // music still fading out fades back in, the others fade out.
  static void PlayMusic(std::string_view name, double volume = 0.3);
  // An effect repeated `repetitions` times in a slot (silent while muted).
  static void Loop(std::string_view name, int32_t repetitions, double pan = 0, double volume = 1,
                   bool onlyIfNotPlaying = true);
  // The engine sound through the resampler, in a slot.
  static void StartPitchControlSound(std::string_view name, double volume = 0.3,
                                     bool onlyIfNotPlaying = true);
  // Fire and forget, no slot; nothing while effects are muted.
  static void OneShot(std::string_view name, double pan = 0, double volume = 1);
  // Told the name of every one-shot that plays; none in the game (tools
  // that record a race list what was heard).
  using OneShotListener = void (*)(std::string_view name);
  static OneShotListener oneShotListener;
  static void OneShot_Random(const std::vector<std::string>& names, double pan = 0, double volume = 1);

  static void SetSoundPitch(std::string_view name, double rate);  // every pitch-controlled slot of that name
  static void SetSoundVolume(std::string_view name, double volume);
  static void SetSoundPan(std::string_view name, double pan);
  static void StopSFX(std::string_view name);
  static void StopAllSFX();    // every slot that is not music
  static void StopAllMusic();  // at once, no fade
  static void UpdateOncePerFrame();
  static void MuteAll(bool music);
  static void UnMuteAll(bool music);

  // Local-file playback: inert, as nothing sets playingLocalFile.
  static void StopLocalFilePlayback();
  static void DontPlayLocalAnyMore();

  // Look-ups.
  static SoundEffectDef* GetSoundDefByName(std::string_view name);
  static SoundEffectDef* AddSound(std::string_view name);
  static ActiveSoundEffectItem* GetFreeActiveSound();
  static ActiveSoundEffectItem* GetActiveSoundByName(std::string_view name);
  static ActiveSoundEffectItem* GetActiveMusic();
  // Every music slot but `keep` starts fading out.
  static void SetCurrentMusicToFadeOut(const ActiveSoundEffectItem* keep = nullptr);

 private:
  static std::shared_ptr<plat::Sound> localFileSound;
  static std::shared_ptr<plat::SoundChannel> localFileChannel;
};

}  // namespace torvane
