// soundcheck: ten seconds of the game's sound, mixed offline into a WAV file
// for listening and for checks with sox. The menu music plays; at 3 s a
// race starts (race music cross-fades in, start-light beeps, the engine
// rises with speed), the nitro burns from 6.5 s to 8.5 s, and a knock or
// two lands on the way.
//   soundcheck [out.wav] [--engine-only | --music-only]
//
// soundcheck --check WAV [--events LOG]: checks a recording of the game
// (the window walk's): every 10 ms window while a music should play must
// hold sound, and every step between neighbouring samples above half of
// full scale is listed with its time and the sounds that began just before
// it. LOG is the sound log of the run (TORVANE_SOUND_LOG): a music plays
// from its start to "stop-music", "mute-music" or "close"; without it,
// from the first sound to the last. Exit 0 when no window is silent, 1
// when one is, 2 when the files cannot be read.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/SoundDevice.h"
#include "platform/audio/WavReader.h"
#include "sound/Audio.h"

using namespace torvane;

namespace {

constexpr double kRate = plat::SoundDevice::kRate;
constexpr int64_t kWindow = 441;                           // 10 ms
constexpr float kSilence = 1e-4f;                          // a window's peak below this is silent (-80 dB)
constexpr float kStep = 0.5f;                              // half of full scale
constexpr int64_t kStepGap = 441;                          // steps closer than 10 ms are one place
constexpr int64_t kSettle = 2205;                          // 50 ms after a music starts
constexpr int64_t kCauseBefore = 6615, kCauseAfter = 441;  // a cause began 150 ms before to 10 ms after

struct SoundEvent {
  int64_t frame = 0;
  std::string what, name;
};

std::string Time(int64_t frame) {
  char b[32];
  std::snprintf(b, sizeof b, "%8.3f s", double(frame) / kRate);
  return b;
}

std::vector<SoundEvent> ReadEvents(const std::string& path, bool& ok) {
  std::vector<SoundEvent> events;
  std::ifstream in(path);
  ok = bool(in);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    SoundEvent e;
    if (words >> e.frame >> e.what >> e.name) events.push_back(e);
  }
  return events;
}

// The stretches [from, to) in which a music should play.
std::vector<std::pair<int64_t, int64_t>> MusicStretches(const std::vector<SoundEvent>& events,
                                                        const std::vector<float>& pcm, bool haveLog) {
  std::vector<std::pair<int64_t, int64_t>> out;
  const int64_t frames = int64_t(pcm.size() / 2);
  if (!haveLog) {
    int64_t first = -1, last = -1;
    for (int64_t i = 0; i < frames; ++i) {
      if (std::fabs(pcm[2 * i]) >= kSilence || std::fabs(pcm[2 * i + 1]) >= kSilence) {
        if (first < 0) first = i;
        last = i;
      }
    }
    if (first >= 0) out.push_back({first, last + 1});
    return out;
  }
  int64_t from = -1;
  bool muted = false;
  for (const SoundEvent& e : events) {
    const bool start = (e.what == "music" && !muted) || (e.what == "unmute-music" && from < 0);
    const bool end = e.what == "stop-music" || e.what == "mute-music" || e.what == "close";
    if (e.what == "mute-music") muted = true;
    if (e.what == "unmute-music") muted = false;
    if (start && from < 0) from = e.frame + kSettle;
    if (end && from >= 0) {
      if (e.frame > from) out.push_back({from, std::min(e.frame, frames)});
      from = -1;
    }
  }
  if (from >= 0 && from < frames) out.push_back({from, frames});
  return out;
}

int Check(const std::string& wavPath, const std::string& logPath) {
  std::ifstream in(wavPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const auto decoded = in ? plat::WavReader::Decode(bytes, error) : std::nullopt;
  if (!decoded) {
    std::fprintf(stderr, "soundcheck: cannot read %s%s%s\n", wavPath.c_str(), error.empty() ? "" : ": ",
                 error.c_str());
    return 2;
  }
  const std::vector<float>& pcm = *decoded;
  const int64_t frames = int64_t(pcm.size() / 2);
  bool haveLog = false;
  std::vector<SoundEvent> events;
  if (!logPath.empty()) {
    events = ReadEvents(logPath, haveLog);
    if (!haveLog) {
      std::fprintf(stderr, "soundcheck: cannot read %s\n", logPath.c_str());
      return 2;
    }
  }
  float peak = 0;
  int64_t nearFull = 0;
  for (float x : pcm) {
    peak = std::max(peak, std::fabs(x));
    nearFull += std::fabs(x) >= 0.99f;
  }
  std::printf("%s: %.1f s, peak %.3f, %lld samples at 0.99 or more\n", wavPath.c_str(),
              double(frames) / kRate, peak, static_cast<long long>(nearFull));

  // Silent windows while a music should play, as runs of windows.
  int64_t checked = 0, silentWindows = 0;
  for (const auto& [from, to] : MusicStretches(events, pcm, haveLog)) {
    int64_t runFrom = -1, runTo = -1;
    auto report = [&] {
      if (runFrom < 0) return;
      std::printf("  silent %s to %s (%lld ms)\n", Time(runFrom).c_str(), Time(runTo).c_str(),
                  static_cast<long long>((runTo - runFrom) * 1000 / int64_t(kRate)));
      runFrom = -1;
    };
    for (int64_t w = from; w + kWindow <= to; w += kWindow) {
      float p = 0;
      for (int64_t i = w; i < w + kWindow; ++i)
        p = std::max({p, std::fabs(pcm[2 * i]), std::fabs(pcm[2 * i + 1])});
      ++checked;
      if (p < kSilence) {
        ++silentWindows;
        if (runFrom < 0) runFrom = w;
        runTo = w + kWindow;
      } else {
        report();
      }
    }
    report();
  }
  std::printf("music should play for %.1f s: %lld of %lld windows of 10 ms silent\n",
              double(checked * kWindow) / kRate, static_cast<long long>(silentWindows),
              static_cast<long long>(checked));

  // Steps above half of full scale, one line a place.
  int64_t places = 0, steps = 0;
  for (int64_t i = 1; i < frames;) {
    const float d =
        std::max(std::fabs(pcm[2 * i] - pcm[2 * i - 2]), std::fabs(pcm[2 * i + 1] - pcm[2 * i - 1]));
    if (d <= kStep) {
      ++i;
      continue;
    }
    const int64_t at = i;
    int64_t last = i, count = 0;
    float biggest = 0;
    for (; i < frames && i <= last + kStepGap; ++i) {
      const float di =
          std::max(std::fabs(pcm[2 * i] - pcm[2 * i - 2]), std::fabs(pcm[2 * i + 1] - pcm[2 * i - 1]));
      if (di > kStep) {
        last = i;
        ++count;
        biggest = std::max(biggest, di);
      }
    }
    ++places;
    steps += count;
    std::string cause;
    for (const SoundEvent& e : events) {
      if (e.frame >= at - kCauseBefore && e.frame <= last + kCauseAfter && e.what != "close")
        cause += (cause.empty() ? "" : ", ") + e.what + " " + e.name;
    }
    std::printf("  step %s: %lld step%s up to %.2f; %s\n", Time(at).c_str(), static_cast<long long>(count),
                count == 1 ? "" : "s", biggest,
                cause.empty() ? (haveLog ? "no sound began just before it" : "no sound log") : cause.c_str());
  }
  std::printf("%lld steps above %.1f in %lld places\n", static_cast<long long>(steps), kStep,
              static_cast<long long>(places));
  return silentWindows == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--check") == 0) {
    const std::string log = argc >= 5 && std::strcmp(argv[3], "--events") == 0 ? argv[4] : "";
    if (argc != 3 && log.empty()) {
      std::fprintf(stderr, "usage: soundcheck --check WAV [--events LOG]\n");
      return 2;
    }
    return Check(argv[2], log);
  }
  std::string path = "soundcheck.wav";
  bool engineOnly = false, musicOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--engine-only") == 0) {
      engineOnly = true;
    } else if (std::strcmp(argv[i], "--music-only") == 0) {
      musicOnly = true;
    } else {
      path = argv[i];
    }
  }
  if (!plat::SoundDevice::OpenWav(path)) {
    std::fprintf(stderr, "soundcheck: cannot write %s\n", path.c_str());
    return 1;
  }
  Audio::InitOnce();
  const bool music = !engineOnly, effects = !engineOnly && !musicOnly, engine = !musicOnly;
  if (music) Audio::PlayMusic("Sound_MenuBG");

  constexpr int kRaceStart = 90;  // ticks, 30 a second
  double zvel = 0, turboVel = 0;
  for (int tick = 0; tick < 300; ++tick) {
    Audio::UpdateOncePerFrame();
    if (effects && tick == 30) Audio::OneShot("sound_click_tap", 0, 0.2);
    if (effects && tick == 60) Audio::OneShot("sound_change_page");
    if (tick == kRaceStart) {
      if (music) Audio::PlayMusic("Sound_GameBG");
      if (engine) {
        Audio::StartPitchControlSound("sound_engine_work", 0);
        Audio::Loop("sound_nitro_1", 99999999, 0, 0);
      }
    }
    if (tick > kRaceStart) {
      const int raceTick = tick - kRaceStart;
      if (effects && (raceTick == 1 || raceTick == 23 || raceTick == 50)) Audio::OneShot("sfx_beep");
      if (raceTick > 60) zvel = std::min(zvel + 0.06, 9.0);
      turboVel = tick >= 195 && tick < 255 ? std::min(turboVel + 0.2, 2.0) : std::max(turboVel - 0.1, 0.0);
      const double v = std::clamp((zvel + turboVel) / 8, 0.0, 1.0);
      // The rate rises with speed, from idle at 1 to 3 flat out with the nitro.
      Audio::SetSoundPitch("sound_engine_work", 1 + 2 * v);
      Audio::SetSoundVolume("sound_engine_work", 0.2 + 0.3 * v);
      Audio::SetSoundVolume("sound_nitro_1", turboVel > 0 ? 0.6 * std::min(turboVel / 2, 1.0) : 0);
      if (effects && tick == 225) Audio::OneShot("car_impact_2");
      if (effects && tick == 240) Audio::OneShot("sound_peng3", 0.4, 0.15);
    }
    plat::SoundDevice::Pump();
  }
  const long long underruns = static_cast<long long>(plat::SoundDevice::UnderrunFrames());
  plat::SoundDevice::Close();
  std::printf("soundcheck: wrote %s (10 s, 44.1 kHz stereo), %lld streamed frames missed\n", path.c_str(),
              underruns);
  return underruns == 0 ? 0 : 1;
}
