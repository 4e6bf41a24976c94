#pragma once
// The mixer: a fixed set of voices summed into interleaved stereo float
// frames at 44.1 kHz, each sound's samples turned into such frames as they
// are mixed. Mix runs on the audio thread (or on the game thread when
// mixing offline); everything else is called from the game thread. The two
// sides meet only through lock-free queues and atomics, and Mix neither
// locks nor allocates.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/SoundSamples.h"
#include "platform/audio/SoundTransform.h"
#include "platform/audio/StreamRing.h"
#include "platform/base/SpscQueue.h"

namespace plat {

class Mixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kVoices = 64;
  static constexpr int kStreams = 8;
  // Gain changes glide over this many frames so volume steps do not click;
  // every voice starts from gain 0 and glides to its own.
  static constexpr int kRampFrames = 256;

  // A voice that stopped: after its last repetition (completed) or on request.
  struct Ended {
    int voice = -1;
    uint32_t generation = 0;
    bool completed = false;
  };

  Mixer();

  // --- game thread ---
  // Plays the samples' output frames from startFrame, `plays` times in
  // all. The samples must stay alive until the voice's Ended arrives.
  void StartSound(int voice, uint32_t generation, const SoundSamples* samples, int64_t startFrame,
                  int32_t plays, const SoundTransform& st);
  // Plays the blocks of stream ring `stream` until stopped.
  void StartStream(int voice, uint32_t generation, int stream, const SoundTransform& st);
  void Stop(int voice, uint32_t generation);
  void SetTransform(int voice, const SoundTransform& st);
  void SetGlobal(const SoundTransform& st);
  bool PopEnded(Ended& e);
  StreamRing& Stream(int stream) { return streams_[stream]; }
  // Frames a stream voice had to play as silence because its ring was empty.
  int64_t UnderrunFrames() const { return underrunFrames_.load(std::memory_order_relaxed); }
  // Frames mixed so far.
  int64_t MixedFrames() const { return mixedFrames_.load(std::memory_order_relaxed); }

  // --- audio thread ---
  void Mix(float* out, int frames);

  // The output stage's peak limiter: an envelope that takes the louder
  // side's peak at once and falls back by half in about 0.1 s; while it is
  // above kCeiling both sides are scaled by kCeiling / envelope, so a pile of
  // loud sounds is turned down as a whole and keeps its shape. Sums that
  // stay at or below kCeiling pass untouched.
  static constexpr float kCeiling = 0.9f;
  static constexpr float kRelease = 1.0f - 1.0f / (0.15f * kRate);  // envelope kept per frame
  // The last bend after the limiter: samples up to 0.9 pass unchanged,
  // louder ones bend smoothly towards full scale instead of clipping hard.
  static float Limit(float x);

 private:
  enum class CommandKind { StartSound, StartStream, Stop };
  struct Command {
    CommandKind kind = CommandKind::Stop;
    int voice = -1;
    uint32_t generation = 0;
    const SoundSamples* samples = nullptr;
    int64_t startFrame = 0;
    int32_t plays = 1;
    int stream = -1;
  };
  struct Gains {
    std::atomic<float> left{1};
    std::atomic<float> right{1};
  };
  // Audio-thread state of one voice.
  struct Voice {
    bool active = false;
    uint32_t generation = 0;
    const SoundSamples* samples = nullptr;
    int64_t frameCount = 0;
    int64_t startFrame = 0;
    int64_t position = 0;
    int32_t playsLeft = 0;
    int stream = -1;
    float left = 1, right = 1;  // gains in use, gliding towards the targets
  };

  void RunCommands();
  void MixVoice(Voice& v, const Gains& target, float* out, int frames);
  void EndVoice(Voice& v, int index, bool completed);

  SpscQueue<Command, 256> commands_;
  SpscQueue<Ended, 128> ended_;
  std::array<Gains, kVoices> targets_;
  std::array<Voice, kVoices> voices_;
  std::array<StreamRing, kStreams> streams_;
  // A voice's frames on their way into the mix, audio thread only.
  static constexpr int kChunkFrames = 256;
  std::array<float, 2 * kChunkFrames> chunk_{};
  Gains global_;
  float globalLeft_ = 1, globalRight_ = 1;
  float envelope_ = 0;  // the limiter's, audio thread only
  std::atomic<int64_t> underrunFrames_{0};
  std::atomic<int64_t> mixedFrames_{0};
};

}  // namespace plat
