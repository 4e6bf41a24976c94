// soundcheck: ten seconds of the game's sound, mixed offline into a WAV file
// for listening and for checks with sox. The menu music plays; at 3 s a
// race starts (race music cross-fades in, start-light beeps, the engine
// rises with speed), the nitro burns from 6.5 s to 8.5 s, and a knock or
// two lands on the way.
//   soundcheck [out.wav] [--engine-only | --music-only]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/audio/SoundDevice.h"
#include "sound/Audio.h"

using namespace torvane;

int main(int argc, char** argv) {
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
