#pragma once
// The sound output, a static holder. Either the SDL audio device (44.1 kHz
// stereo float, mixed on SDL's audio thread) or offline mixing on the game
// thread into a WAV file or a function, one tick of sound per Pump. Offline
// output counts as a device: sounds play and complete as on a real one.
//
// Threading: every call here is made on the game thread. Pump, once a
// frame, delivers completion events and asks streamed sounds for their next
// blocks, so the game sees sound events in turn with its frame loop.
//
// Under a host: opened while a host exists, the output pumps itself from
// the host's per-frame pump hooks (and runs at most once a tick if the game
// pumps it too). Open it before the game starts its sound (OpenDefault(false)
// for the headless host) and close it before the host goes; the game sets
// SetGlobal({0}) / SetGlobal({1}) on deactivation / activation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundTransform.h"

namespace plat {

class SoundSamples;
class StreamSound;

class SoundDevice {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kFramesPerPump = 1470;  // offline: one tick at 30 ticks a second
  using Sink = std::function<void(const float* stereoFrames, int frames)>;

  // Opens the SDL audio device; false when there is none or when SDL's
  // dummy driver is all there is (nothing would be heard).
  static bool Open();
  // Offline mixing into a 16-bit stereo WAV file at 44.1 kHz; false, with
  // the reason in error, when the file cannot be opened or is no regular
  // file. A write that fails later is told once on standard error.
  static bool OpenWav(const std::string& path, std::string* error = nullptr);
  // Offline mixing handed to sink (which may be empty: mixed and dropped).
  static void OpenOffline(Sink sink);
  // The output a host starts with: the WAV file named by TORVANE_SOUND_WAV
  // when it is set, else the SDL device when `device` is true, else none.
  static bool OpenDefault(bool device = true);
  // Stops every sound (no completion events) and closes the output. A WAV
  // file is complete once this returns.
  static void Close();

  static bool Available();
  static bool IsOffline();

  // Volume and pan applied over everything (deactivation sets volume 0).
  static void SetGlobal(const SoundTransform& st);
  static SoundTransform Global();

  // Once a frame on the game thread: offline, mixes one tick of sound;
  // then delivers completion events and tops up streamed sounds. Without a
  // host the caller pumps (tests do, directly).
  static void Pump();

  // Streamed frames that had to play as silence because no block was ready.
  static int64_t UnderrunFrames();
  // Frames the output has mixed since it opened; 0 while closed.
  static int64_t MixedFrames();

  // With TORVANE_SOUND_LOG naming a file, each call appends a line to it:
  // the output's MixedFrames() at that moment, what happened ("music",
  // "sound", "stop-music", ...) and the sound's name, if any. The file is
  // opened with the output and closed with it (after a line "close").
  // Nothing is allocated once it is open.
  static void LogEvent(std::string_view what, std::string_view name = {});
  // Voices in use (sounds and streams still playing or not yet reported).
  static int BusyVoices();

 private:
  friend class Sound;
  friend class SoundChannel;
  friend class StreamSound;

  static std::shared_ptr<SoundChannel> StartSound(std::shared_ptr<const SoundSamples> samples,
                                                  int64_t startFrame, int32_t plays,
                                                  const SoundTransform& st);
  static std::shared_ptr<SoundChannel> StartStream(StreamSound& stream, const SoundTransform& st);
  // A channel for a free voice, its record marked busy (stream: its slot or -1).
  static std::shared_ptr<SoundChannel> ClaimVoice(int voice, int stream, const SoundTransform& st);
  static void UnregisterStream(StreamSound& stream);
  static void StopVoice(int voice, uint32_t generation);
  static void SetVoiceTransform(int voice, uint32_t generation, const SoundTransform& st);

  static void DeliverEnded();
  static void RefillStreams(int64_t wantedFrames);
};

}  // namespace plat
