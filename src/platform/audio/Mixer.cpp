/*
 * Mixes sound and stream voices into interleaved stereo floats and keeps the level in bounds. The
 * control calls do not touch a voice: they queue commands and store gain targets in atomics. Mix
 * drains that queue at the start of a block, adds up the active voices, then applies the global
 * gain, a level follower and a soft limit. Ended voices come back through a second queue, read
 * with PopEnded, carrying the generation they were started with.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {
namespace {

// The largest gain change per frame: a full swing from 0 to 1 takes kRampFrames frames.
constexpr float kGlideStep = 1.0f / Mixer::kRampFrames;

float Glide(float now, float target) { return now + std::clamp(target - now, -kGlideStep, kGlideStep); }

// Adds n frames of src into dst with gains gliding towards their targets.
void AddFrames(const float* src, int n, float* dst, float& l, float& r, float tl, float tr) {
  int i = 0;
  // Runs only while a gain is still moving; the loop below does the rest at constant gain. Glide
  // shortens its last step to the distance left, so the gains settle on their targets.
  for (; i < n && (l != tl || r != tr); ++i) {
    l = Glide(l, tl);
    r = Glide(r, tr);
    dst[2 * i] += src[2 * i] * l;
    dst[2 * i + 1] += src[2 * i + 1] * r;
  }
  for (; i < n; ++i) {
    dst[2 * i] += src[2 * i] * l;
    dst[2 * i + 1] += src[2 * i + 1] * r;
  }
}

}  // namespace

Mixer::Mixer() = default;

void Mixer::StartSound(int voice, uint32_t generation, const SoundSamples* samples, int64_t startFrame,
                       int32_t plays, const SoundTransform& st) {
  // The gain travels outside the queue, so it is stored first: in the other order a block could
  // start the voice with the previous sound's gain.
  SetTransform(voice, st);
  Command c;
  c.kind = CommandKind::StartSound;
  c.voice = voice;
  c.generation = generation;
  c.samples = samples;
  c.startFrame = startFrame;
  c.plays = plays;
  commands_.Push(c);
}

void Mixer::StartStream(int voice, uint32_t generation, int stream, const SoundTransform& st) {
  SetTransform(voice, st);
  Command c;
  c.kind = CommandKind::StartStream;
  c.voice = voice;
  c.generation = generation;
  c.stream = stream;
  commands_.Push(c);
}

void Mixer::Stop(int voice, uint32_t generation) {
  Command c;
  c.kind = CommandKind::Stop;
  c.voice = voice;
  c.generation = generation;
  commands_.Push(c);
}

void Mixer::SetTransform(int voice, const SoundTransform& st) {
  // A bad index is ignored here, and RunCommands drops the command queued with it.
  if (voice < 0 || voice >= kVoices) return;
  targets_[voice].left.store(static_cast<float>(st.LeftGain()), std::memory_order_relaxed);
  targets_[voice].right.store(static_cast<float>(st.RightGain()), std::memory_order_relaxed);
}

void Mixer::SetGlobal(const SoundTransform& st) {
  global_.left.store(static_cast<float>(st.LeftGain()), std::memory_order_relaxed);
  global_.right.store(static_cast<float>(st.RightGain()), std::memory_order_relaxed);
}

bool Mixer::PopEnded(Ended& e) { return ended_.Pop(e); }

void Mixer::RunCommands() {
  Command c;
  while (commands_.Pop(c)) {
    if (c.voice < 0 || c.voice >= kVoices) continue;
    Voice& v = voices_[c.voice];
    switch (c.kind) {
      case CommandKind::StartSound:
      case CommandKind::StartStream:
        // Replaces whatever the voice was playing; the replaced sound reports no end.
        v = Voice{};
        v.active = true;
        v.generation = c.generation;
        v.samples = c.samples;
        v.frameCount = c.samples ? c.samples->Frames() : 0;
        // A start at 5000 in a sound of 3000 frames becomes 3000, and the voice then ends in its
        // first block with nothing rendered. Null samples take the same path with 0 frames, so
        // they are not dereferenced.
        v.startFrame = std::clamp<int64_t>(c.startFrame, 0, v.frameCount);
        v.position = v.startFrame;
        v.playsLeft = std::max(c.plays, 1);
        v.stream = c.kind == CommandKind::StartStream && c.stream >= 0 && c.stream < kStreams ? c.stream : -1;
        // A new voice glides in from silence: its first sample would
        // otherwise be a step from 0, heard as a click.
        v.left = 0;
        v.right = 0;
        // Left active, a voice without a valid stream would be mixed as an empty sound and
        // reported as completed.
        if (c.kind == CommandKind::StartStream && v.stream < 0) EndVoice(v, c.voice, false);
        break;
      case CommandKind::Stop:
        // A late stop for an earlier sound carries an old generation and must not cut off the
        // newer one.
        if (v.active && v.generation == c.generation) EndVoice(v, c.voice, false);
        break;
    }
  }
}

// completed is true only for a sound that played out; a stop or an invalid stream gives false.
void Mixer::EndVoice(Voice& v, int index, bool completed) {
  v.active = false;
  // Never fails: a voice ends at most once per start, and there are fewer
  // voices than places in the queue.
  ended_.Push(Ended{index, v.generation, completed});
}

void Mixer::MixVoice(Voice& v, const Gains& target, float* out, int frames) {
  const float tl = target.left.load(std::memory_order_relaxed);
  const float tr = target.right.load(std::memory_order_relaxed);
  int done = 0;
  if (v.stream >= 0) {
    StreamRing& ring = streams_[v.stream];
    while (done < frames) {
      int n = 0;
      const float* src = ring.Readable(frames - done, n);
      // A dry ring does not end the voice: the rest of the block gets nothing from it, the missing
      // frames are counted, and the next block tries again.
      if (n == 0) {
        underrunFrames_.fetch_add(frames - done, std::memory_order_relaxed);
        return;
      }
      AddFrames(src, n, out + 2 * done, v.left, v.right, tl, tr);
      ring.Consume(n);
      done += n;
    }
    return;
  }
  while (done < frames) {
    if (v.position >= v.frameCount) {
      // Repeats go back to startFrame, not to 0: start 100, 500 frames and 3 plays render 100 to
      // 499 three times. An empty span ends at once instead of counting through its plays.
      if (v.playsLeft > 1 && v.frameCount > v.startFrame) {
        --v.playsLeft;
        v.position = v.startFrame;
      } else {
        EndVoice(v, static_cast<int>(&v - voices_.data()), true);
        return;
      }
    }
    // Bounded by the room left in the block, the frames left in the sound and the chunk size.
    const int n =
        static_cast<int>(std::min<int64_t>({frames - done, v.frameCount - v.position, kChunkFrames}));
    v.samples->Render(v.position, static_cast<std::size_t>(n), chunk_.data());
    AddFrames(chunk_.data(), n, out + 2 * done, v.left, v.right, tl, tr);
    v.position += n;
    done += n;
  }
  // A sound that has just played its last frame ends now, not a block later.
  if (v.position >= v.frameCount && v.playsLeft <= 1)
    EndVoice(v, static_cast<int>(&v - voices_.data()), true);
}

float Mixer::Limit(float x) {
  constexpr float kKnee = 0.9f;
  const float a = std::abs(x);
  // Up to the knee the signal passes unchanged, then it bends towards 1 with no jump in slope: 1.0
  // comes out as 0.9 + 0.1 * tanh(1), about 0.976.
  if (a <= kKnee) return x;
  if (!(a < 1e9f)) return std::isnan(x) ? 0.0f : std::copysign(1.0f, x);
  const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return std::copysign(bent, x);
}

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  RunCommands();
  // The voices add to the buffer, so it must start at zero.
  std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
  for (int i = 0; i < kVoices; ++i) {
    if (voices_[i].active) MixVoice(voices_[i], targets_[i], out, frames);
  }
  const float tl = global_.left.load(std::memory_order_relaxed);
  const float tr = global_.right.load(std::memory_order_relaxed);
  // Every voice at full scale; a runaway sample counts as this loud and one
  // that is no number not at all, so neither holds the level down for long.
  constexpr float kLoudest = Mixer::kVoices;
  for (int i = 0; i < frames; ++i) {
    globalLeft_ = Glide(globalLeft_, tl);
    globalRight_ = Glide(globalRight_, tr);
    float l = out[2 * i] * globalLeft_;
    float r = out[2 * i + 1] * globalRight_;
    float peak = std::max(std::abs(l), std::abs(r));
    // The test is negated so that a peak that is no number enters the branch too.
    if (!(peak <= kLoudest)) peak = std::isnan(peak) ? 0 : kLoudest;
    // Follows a louder peak at once and otherwise decays by kRelease per frame. Both sides share
    // one gain, which keeps the stereo balance: an envelope of twice kCeiling halves left and
    // right alike.
    envelope_ = std::max(peak, envelope_ * kRelease);
    if (envelope_ > kCeiling) {
      const float g = kCeiling / envelope_;
      l *= g;
      r *= g;
    }
    out[2 * i] = Limit(l);
    out[2 * i + 1] = Limit(r);
  }
  mixedFrames_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace plat
