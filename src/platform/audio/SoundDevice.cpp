/*
 * Keeps the game thread's side of the mixer: a record for each voice, a slot for each stream ring,
 * and the channels handed to the game. A start claims a free voice under a new generation number
 * and passes it to the mixer; the record stays busy until the mixer's Ended for that generation is
 * delivered in Pump, or until the output closes. With a device, SDL's thread mixes while Pump
 * delivers ends and refills rings; offline, Pump mixes as well. All of this shares one State, and
 * late stops and transform changes become no-ops once it is destroyed.
 */
#include "platform/audio/SoundDevice.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundSamples.h"
#include "platform/audio/StreamRing.h"
#include "platform/audio/StreamSound.h"
#include "platform/audio/WavWriter.h"
#include "platform/base/DebugLog.h"
#include "platform/base/OutputFile.h"
#include "platform/host/Host.h"

namespace plat {
namespace {

// Channels come from a fixed store of blocks, so starting a sound in a tick
// allocates nothing; a block is reused once the last handle to its channel
// goes. Only past the store (hundreds of handles kept at once) does the heap
// serve. Game thread only; the store's storage outlives every static holder.
class ChannelBlocks {
 public:
  static constexpr std::size_t kBlocks = 256;
  static constexpr std::size_t kBlockSize = 256;

  // Hands out the block returned last, then one never used. A request over kBlockSize, or one made
  // while all 256 blocks are out, goes to the heap.
  void* Take(std::size_t bytes) {
    if (bytes <= kBlockSize) {
      if (returned_ > 0) return blocks_[free_[--returned_]].bytes;
      if (fresh_ < kBlocks) return blocks_[fresh_++].bytes;
    }
    return ::operator new(bytes);
  }
  // The address alone tells a store block from a heap one. A pointer 512 bytes past the first
  // block gives index 512 / 256 = 2, which is pushed for reuse. A block is out at most once, so
  // free_ cannot overflow.
  void Give(void* p) {
    auto* b = static_cast<unsigned char*>(p);
    auto* first = blocks_[0].bytes;
    if (b >= first && b < first + sizeof(blocks_)) {
      free_[returned_++] = static_cast<uint16_t>(static_cast<std::size_t>(b - first) / sizeof(Block));
      return;
    }
    ::operator delete(p);
  }

 private:
  struct Block {
    alignas(std::max_align_t) unsigned char bytes[kBlockSize];
  };
  Block blocks_[kBlocks];
  uint16_t free_[kBlocks];
  std::size_t fresh_ = 0;
  std::size_t returned_ = 0;
};

// Trivially destructible, so a channel released by another static object during exit can still
// hand its block back.
ChannelBlocks g_channelBlocks;

// Holds no state, since every instance draws on the one store, and so any two compare equal.
// allocate_shared rebinds it to its own type, which needs the converting constructor, and puts the
// channel and its reference counts in a single block.
template <class T>
struct ChannelAllocator {
  using value_type = T;
  ChannelAllocator() = default;
  template <class U>
  ChannelAllocator(const ChannelAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(g_channelBlocks.Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) { g_channelBlocks.Give(p); }
  template <class U>
  bool operator==(const ChannelAllocator<U>&) const {
    return true;
  }
};

enum class Mode { Closed, Device, Offline };

// Game-thread record of a mixer voice: busy from its start until the mixer
// reports it ended, holding the samples alive for that long.
struct VoiceRecord {
  bool busy = false;
  uint32_t generation = 0;
  std::shared_ptr<const SoundSamples> samples;
  // Weak, so the record does not keep the channel alive. If the game drops its handle the sound
  // plays on, and its completion callback goes with the channel.
  std::weak_ptr<SoundChannel> channel;
  int stream = -1;
};

// The slot outlasts its feeder: the audio thread may go on reading the ring until the voice has
// ended, so another stream must not get it before then.
struct StreamSlot {
  bool busy = false;             // until its voice's end is reported
  StreamSound* sound = nullptr;  // the registered feeder, none once stopped
};

struct State {
  Mode mode = Mode::Closed;
  std::unique_ptr<Mixer> mixer;
  SDL_AudioDeviceID device = 0;
  std::array<VoiceRecord, Mixer::kVoices> voices;
  std::array<StreamSlot, Mixer::kStreams> streams;
  SoundTransform global;
  SoundDevice::Sink sink;
  std::unique_ptr<WavWriter> wav;
  std::vector<float> mixBuffer;
  uint32_t generation = 0;  // never reset, so stale channels never match
  Host* host = nullptr;     // the host whose frame loop pumps us
  int pumpId = 0;
  // All bits set means no tick has been pumped yet, so tick 0 is not mistaken for a repeat.
  uint64_t pumpedTick = ~uint64_t{0};
  OutputFile eventLog{"the sound log"};  // TORVANE_SOUND_LOG, while open

  ~State();
};

// Set once the state is gone at program exit: channels and streams held by
// other static objects may still be let go of after that.
bool g_gone = false;

State::~State() {
  g_gone = true;
  if (device != 0) SDL_CloseAudioDevice(device);  // the audio thread leaves the mixer first
}

State& S() {
  static State s;
  return s;
}

// Streams are topped up to this many queued frames: on a device enough for
// two blocks beyond the one playing (about 93 ms), offline one tick.
constexpr int64_t kDeviceQueuedFrames = 2 * StreamRing::kBlockFrames;

// Runs on SDL's audio thread in device mode, so it touches the mixer alone and never State. len is
// in bytes and a stereo float frame takes 8, so 8192 bytes make 1024 frames.
void SDLCALL AudioCallback(void* userdata, Uint8* stream, int len) {
  static_cast<Mixer*>(userdata)->Mix(reinterpret_cast<float*>(stream),
                                     len / static_cast<int>(2 * sizeof(float)));
}

// Takes the lowest voice that is not busy, or -1 when all are. A voice that was asked to stop
// still counts as busy until its end has been delivered.
int FreeVoice() {
  State& s = S();
  for (int i = 0; i < Mixer::kVoices; ++i) {
    if (!s.voices[i].busy) return i;
  }
  return -1;
}

// Pumps once a frame from the host that is running, if there is one.
void AttachToHost() {
  State& s = S();
  if (Host* h = Host::Current()) {
    s.host = h;
    // Another host may count through the same tick numbers, and a value left over from the last
    // one would make Pump skip a tick.
    s.pumpedTick = ~uint64_t{0};
    s.pumpId = h->addPump([] { SoundDevice::Pump(); });
  }
}

// The saved pointer is followed only while it is still the current host; otherwise that host may
// be gone, and the pointer is just forgotten.
void DetachFromHost() {
  State& s = S();
  if (s.host && Host::Current() == s.host) s.host->removePump(s.pumpId);
  s.host = nullptr;
  s.pumpId = 0;
}

// Expects the output to be closed. A log that cannot be opened is reported but does not stop the
// sound, and a global volume set earlier is carried into the new mixer.
void StartMixer() {
  State& s = S();
  if (const char* log = std::getenv("TORVANE_SOUND_LOG"); log && *log && !s.eventLog.IsOpen()) {
    if (!s.eventLog.Open(log))
      std::fprintf(stderr, "torvane: TORVANE_SOUND_LOG: cannot write %s (%s); there is no sound log\n", log,
                   s.eventLog.Error().c_str());
  }
  s.mixer = std::make_unique<Mixer>();
  s.mixer->SetGlobal(s.global);
  for (auto& v : s.voices) v = VoiceRecord{};
  for (auto& st : s.streams) st = StreamSlot{};
}

}  // namespace

bool SoundDevice::Open() {
  Close();
  State& s = S();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    DebugLog::Write(std::string("sound: no audio: ") + SDL_GetError());
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && std::string_view(driver) == "dummy") {
    DebugLog::Write("sound: the dummy audio driver plays nothing; running without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The mixer has to exist before the device opens, because its address is given to the callback
  // as userdata.
  StartMixer();
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  want.userdata = s.mixer.get();
  SDL_AudioSpec have{};
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the hardware's format
  if (s.device == 0) {
    DebugLog::Write(std::string("sound: cannot open the audio device: ") + SDL_GetError());
    s.mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  s.mode = Mode::Device;
  AttachToHost();
  // SDL opens a device paused, so the callback starts only here, after the mode and the pump are
  // set up.
  SDL_PauseAudioDevice(s.device, 0);
  DebugLog::Write(std::string("sound: playing through ") + (driver ? driver : "?"));
  return true;
}

bool SoundDevice::OpenWav(const std::string& path, std::string* error) {
  Close();
  auto wav = std::make_unique<WavWriter>("the sound recording");
  if (!wav->Open(path, kRate, 2)) {
    if (error) *error = wav->Error();
    DebugLog::Write("sound: cannot write " + path + " (" + wav->Error() + ")");
    return false;
  }
  // OpenOffline begins with Close, which drops the writer held in State, so ownership moves there
  // only afterwards. The sink's plain pointer stays valid across that move.
  WavWriter* w = wav.get();
  OpenOffline([w](const float* frames, int n) { w->Write(frames, static_cast<std::size_t>(n)); });
  S().wav = std::move(wav);
  return true;
}

void SoundDevice::OpenOffline(Sink sink) {
  Close();
  State& s = S();
  StartMixer();
  s.sink = std::move(sink);
  // One tick is 2 * 1470 = 2940 floats, left and right interleaved.
  s.mixBuffer.assign(2 * kFramesPerPump, 0.0f);
  s.mode = Mode::Offline;
  AttachToHost();
}

// A WAV path that cannot be opened leaves the output closed; it does not fall back to the device.
bool SoundDevice::OpenDefault(bool device) {
  const char* wav = std::getenv("TORVANE_SOUND_WAV");
  if (wav && *wav) {
    std::string error;
    if (OpenWav(wav, &error)) return true;
    std::fprintf(stderr, "torvane: TORVANE_SOUND_WAV: cannot write %s (%s); there is no sound\n", wav,
                 error.c_str());
    return false;
  }
  if (device) return Open();
  Close();
  return false;
}

void SoundDevice::Close() {
  State& s = S();
  if (s.mode == Mode::Closed) return;
  // Logged while the mixer still exists, because the line carries its frame count.
  LogEvent("close");
  s.eventLog.Close();
  DetachFromHost();
  if (s.mode == Mode::Device) {
    SDL_CloseAudioDevice(s.device);  // waits for the audio thread to leave the mixer
    s.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.mode = Mode::Closed;
  // Streams and channels the game still holds are marked as no longer playing. The records own the
  // samples the voices read, so they are cleared only after the device has closed.
  for (auto& st : s.streams) {
    if (st.sound) st.sound->stream_ = -1;
    st = StreamSlot{};
  }
  for (auto& v : s.voices) {
    if (auto ch = v.channel.lock()) ch->voice_ = -1;
    v = VoiceRecord{};
  }
  s.mixer.reset();
  // The sink may hold a plain pointer to the WAV writer, so it goes first.
  s.sink = nullptr;
  if (s.wav) s.wav->Close();
  s.wav.reset();
  s.mixBuffer.clear();
}

int64_t SoundDevice::MixedFrames() {
  const State& s = S();
  return s.mixer ? s.mixer->MixedFrames() : 0;
}

// Empty fields are replaced so that a line always has three, such as "1470 close -" after one
// offline tick. The lengths are passed along because a string_view need not end in a null.
void SoundDevice::LogEvent(std::string_view what, std::string_view name) {
  State& s = S();
  if (!s.eventLog.IsOpen()) return;
  if (what.empty()) what = "?";
  if (name.empty()) name = "-";
  s.eventLog.Print("%lld %.*s %.*s\n", static_cast<long long>(MixedFrames()), static_cast<int>(what.size()),
                   what.data(), static_cast<int>(name.size()), name.data());
}

bool SoundDevice::Available() { return S().mode != Mode::Closed; }

bool SoundDevice::IsOffline() { return S().mode == Mode::Offline; }

// Remembered even while closed; StartMixer applies it to the next mixer.
void SoundDevice::SetGlobal(const SoundTransform& st) {
  State& s = S();
  s.global = st;
  if (s.mixer) s.mixer->SetGlobal(st);
}

SoundTransform SoundDevice::Global() { return S().global; }

void SoundDevice::Pump() {
  State& s = S();
  if (s.mode == Mode::Closed) return;
  // Under a host, once a tick however many hooks call it.
  if (s.host && Host::Current() == s.host) {
    if (s.pumpedTick == s.host->ticks()) return;
    // Noted before any work, so a Pump called from a callback within the same tick returns at
    // once.
    s.pumpedTick = s.host->ticks();
  }
  if (s.mode == Mode::Offline) {
    // Rings are filled before mixing so that streams have this tick's frames, and ends are
    // delivered after it so that sounds finishing in this tick are reported in the same Pump.
    RefillStreams(kFramesPerPump);
    s.mixer->Mix(s.mixBuffer.data(), kFramesPerPump);
    if (s.sink) s.sink(s.mixBuffer.data(), kFramesPerPump);
    DeliverEnded();
    return;
  }
  // Ends come first here, so a stream started by a completion callback gets its first blocks in
  // this same Pump.
  DeliverEnded();
  RefillStreams(kDeviceQueuedFrames);
}

int64_t SoundDevice::UnderrunFrames() {
  State& s = S();
  return s.mixer ? s.mixer->UnderrunFrames() : 0;
}

int SoundDevice::BusyVoices() {
  int n = 0;
  for (const auto& v : S().voices) n += v.busy ? 1 : 0;
  return n;
}

// Returns null, with nothing claimed, when the output is closed, there are no samples or every
// voice is busy.
std::shared_ptr<SoundChannel> SoundDevice::StartSound(std::shared_ptr<const SoundSamples> samples,
                                                      int64_t startFrame, int32_t plays,
                                                      const SoundTransform& st) {
  State& s = S();
  if (s.mode == Mode::Closed || !samples) return nullptr;
  const int voice = FreeVoice();
  if (voice < 0) return nullptr;
  std::shared_ptr<SoundChannel> ch = ClaimVoice(voice, -1, st);
  VoiceRecord& r = s.voices[voice];
  s.mixer->StartSound(voice, r.generation, samples.get(), startFrame, plays, st);
  r.samples = std::move(samples);
  return ch;
}

std::shared_ptr<SoundChannel> SoundDevice::ClaimVoice(int voice, int stream, const SoundTransform& st) {
  State& s = S();
  auto ch = std::allocate_shared<SoundChannel>(ChannelAllocator<SoundChannel>());
  ch->transform_ = st;
  ch->voice_ = voice;
  // The generation tells successive users of a voice apart. If voice 3 played under 7 and is now
  // claimed under 8, a stop or an end report carrying 7 no longer matches.
  ch->generation_ = ++s.generation;
  VoiceRecord& r = s.voices[voice];
  r.busy = true;
  r.generation = ch->generation_;
  r.channel = ch;
  r.stream = stream;
  return ch;
}

std::shared_ptr<SoundChannel> SoundDevice::StartStream(StreamSound& stream, const SoundTransform& st) {
  State& s = S();
  if (s.mode == Mode::Closed) return nullptr;
  const int voice = FreeVoice();
  int slot = -1;
  for (int i = 0; i < Mixer::kStreams && slot < 0; ++i) {
    if (!s.streams[i].busy) slot = i;
  }
  // Both the voice and the ring are found before either is claimed, so a failure leaves nothing to
  // undo.
  if (voice < 0 || slot < 0) return nullptr;
  std::shared_ptr<SoundChannel> ch = ClaimVoice(voice, slot, st);
  const VoiceRecord& r = s.voices[voice];
  s.streams[slot] = StreamSlot{true, &stream};
  stream.stream_ = slot;
  // The ring is emptied before the start command is sent, while no voice is reading it.
  s.mixer->Stream(slot).Reset();
  s.mixer->StartStream(voice, r.generation, slot, st);
  return ch;
}

// Only detaches the feeder, so RefillStreams stops calling it. The slot stays busy until the
// voice's end is delivered. The comparison with the slot's sound protects a slot that belongs to
// another stream.
void SoundDevice::UnregisterStream(StreamSound& stream) {
  if (g_gone) return;
  State& s = S();
  if (stream.stream_ >= 0 && stream.stream_ < Mixer::kStreams && s.streams[stream.stream_].sound == &stream) {
    s.streams[stream.stream_].sound = nullptr;
  }
  stream.stream_ = -1;
}

// Only asks the mixer to stop; the record and its samples stay until the end is delivered. A stale
// generation is ignored.
void SoundDevice::StopVoice(int voice, uint32_t generation) {
  if (g_gone) return;
  State& s = S();
  if (!s.mixer || voice < 0 || voice >= Mixer::kVoices) return;
  const VoiceRecord& r = s.voices[voice];
  if (r.busy && r.generation == generation) s.mixer->Stop(voice, generation);
}

void SoundDevice::SetVoiceTransform(int voice, uint32_t generation, const SoundTransform& st) {
  if (g_gone) return;
  State& s = S();
  if (!s.mixer || voice < 0 || voice >= Mixer::kVoices) return;
  const VoiceRecord& r = s.voices[voice];
  // The mixer's SetTransform takes no generation, so this check is what keeps an old channel from
  // changing the volume of the voice's next sound.
  if (r.busy && r.generation == generation) s.mixer->SetTransform(voice, st);
}

void SoundDevice::DeliverEnded() {
  State& s = S();
  Mixer::Ended e;
  // The mixer is tested on each round because a completion callback may close the output.
  while (s.mixer && s.mixer->PopEnded(e)) {
    if (e.voice < 0 || e.voice >= Mixer::kVoices) continue;
    VoiceRecord& r = s.voices[e.voice];
    if (!r.busy || r.generation != e.generation) continue;
    std::shared_ptr<SoundChannel> ch = r.channel.lock();
    if (r.stream >= 0) {
      StreamSlot& slot = s.streams[r.stream];
      if (slot.sound) slot.sound->stream_ = -1;
      slot = StreamSlot{};
    }
    // Cleared before the callback runs, so the callback can already reuse this voice.
    r = VoiceRecord{};
    // A stopped channel has already let go of its voice and hears nothing.
    if (!ch || ch->voice_ != e.voice || ch->generation_ != e.generation) continue;
    ch->voice_ = -1;
    if (e.completed && ch->onComplete_) {
      // Moved out first, so it runs once and may set a new callback on the channel. The local ch
      // keeps the channel alive meanwhile.
      auto onComplete = std::move(ch->onComplete_);
      ch->onComplete_ = nullptr;
      onComplete();  // may start or stop other sounds
    }
  }
}

// Adds whole blocks until the ring holds wantedFrames or has no room. An empty ring on a device
// thus gets two blocks, as kDeviceQueuedFrames is twice the block size.
void SoundDevice::RefillStreams(int64_t wantedFrames) {
  State& s = S();
  // The callback may stop its own stream or even close the output, so every
  // step looks the stream up again.
  for (int i = 0; i < Mixer::kStreams; ++i) {
    while (s.mixer && s.streams[i].sound && s.mixer->Stream(i).QueuedFrames() < wantedFrames &&
           s.mixer->Stream(i).HasRoom()) {
      StreamSound* sound = s.streams[i].sound;
      float* block = s.mixer->Stream(i).BlockToFill();
      if (sound->fill_) {
        sound->fill_(block);
      } else {
        // A stream without a fill function is fed silence, so its ring does not run dry.
        std::memset(block, 0, sizeof(float) * 2 * StreamRing::kBlockFrames);
      }
      // Committed only if the same stream still owns the slot; a block filled by a stream that
      // stopped itself is dropped.
      if (s.mixer && s.streams[i].sound == sound) s.mixer->Stream(i).Commit();
    }
  }
}

}  // namespace plat
