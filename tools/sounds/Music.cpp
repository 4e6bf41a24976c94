/*
 * Turns a Song into one loop of samples whose end runs on into its start. Notes and drum takes are
 * each rendered into their own buffer, then added at their beat with wrap-round, so a tail past
 * the end lands at the beginning. RenderSong builds the kick's ducking curve first, since the
 * tracks need it, then mixes tracks and drums into a dry bus and two sends, runs echo and room
 * over those, and masters the sum. One random generator serves all the rendering, so the order of
 * tracks, notes and hits affects the result.
 */
#include "Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "Reverb.h"

namespace soundgen {
namespace {

constexpr int kVariants = 4;  // takes of each drum, so repeats do not sound stamped

// Adds src into a loop of dst.size() samples from `start`, wrapping.
void AddWrapped(Buffer& dst, const Buffer& src, long start, double gain) {
  const long n = static_cast<long>(dst.size());
  // The double modulo also brings a negative start into range: with n = 100, -3 becomes 97. dst
  // must not be empty, as n is the divisor.
  long j = ((start % n) + n) % n;
  for (float v : src) {
    dst[j] += static_cast<float>(v * gain);
    if (++j == n) j = 0;
  }
}

// Seconds RenderNote keeps sounding after the gate closes. It has to outlast the instrument's own
// fade: Pluck decays with a 0.05 s constant, so 0.3 s takes it down to exp(-6), about 0.0025.
double ReleaseOf(Instrument in) {
  switch (in) {
    case Instrument::Pad:
      return 0.9;
    case Instrument::ElectricPiano:
    case Instrument::Bell:
      return 0.6;
    case Instrument::SoftLead:
    case Instrument::SawLead:
      return 0.2;
    case Instrument::Pluck:
      return 0.3;
    default:
      return 0.08;
  }
}

Buffer RenderNote(Instrument in, double freq, double gate, double vel, int rate, Rng& rng) {
  const double release = ReleaseOf(in);
  Buffer b(static_cast<std::size_t>((gate + release) * rate) + 1, 0.0f);
  // Four values are drawn whatever the instrument uses, so changing a track's instrument leaves
  // the random sequence for later notes and drums unchanged.
  Osc o1(rng.Uniform()), o2(rng.Uniform()), o3(rng.Uniform()), o4(rng.Uniform());
  Svf f;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double y = 0;
    switch (in) {
      case Instrument::SoftLead: {
        // Vibrato waits 0.2 s, then grows over 0.3 s to a tenth of a semitone; dividing by 12
        // turns semitones into the octaves pow expects.
        const double vibDepth = t > 0.2 ? 0.1 * std::min(1.0, (t - 0.2) / 0.3) : 0;
        const double fr = freq * std::pow(2.0, vibDepth * std::sin(kTwoPi * 5.2 * t) / 12);
        const double x = 0.6 * o1.Pulse(fr, rate, 0.35) + 0.4 * o2.Saw(fr * 1.003, rate);
        // Velocity opens the filter as well as scaling the output below, so soft notes are duller
        // and not just quieter.
        const double cutoff = 700 + freq * 1.5 + 2600 * Perc(t, 0.005, 0.25) * vel;
        y = f.Run(x, cutoff, 0.8, rate) * Adsr(t, gate, 0.012, 0.2, 0.65, release);
        break;
      }
      case Instrument::SawLead: {
        const double vib = t > 0.25 ? 0.08 * std::sin(kTwoPi * 5.5 * t) : 0;
        const double fr = freq * std::pow(2.0, vib / 12);
        // The outer saws sit about 7 cents above and below the middle one, which makes them beat;
        // the pulse adds weight an octave down.
        const double x = 0.4 * o1.Saw(fr, rate) + 0.3 * o2.Saw(fr * 1.0041, rate) +
                         0.3 * o3.Saw(fr * 0.9959, rate) + 0.25 * o4.Pulse(fr * 0.5, rate, 0.5);
        const double cutoff = 1400 + freq + 3200 * Perc(t, 0.003, 0.3) * vel;
        y = f.Run(x, cutoff, 1.0, rate) * Adsr(t, gate, 0.004, 0.15, 0.75, release);
        break;
      }
      case Instrument::Pluck: {
        const double x = 0.7 * o1.Saw(freq, rate) + 0.3 * o2.Pulse(freq * 1.002, rate, 0.25);
        const double cutoff = 300 + freq + 3000 * std::exp(-t / 0.08) * vel;
        // Perc is not given the gate, so this factor ends a note that is released while still
        // ringing.
        const double gateEnv = t < gate ? 1 : std::exp(-(t - gate) / 0.05);
        y = f.Run(x, cutoff, 1.1, rate) * Perc(t, 0.002, 0.22) * gateEnv;
        break;
      }
      case Instrument::Pad: {
        const double x = 0.25 * (o1.Saw(freq * 0.993, rate) + o2.Saw(freq * 0.9977, rate) +
                                 o3.Saw(freq * 1.0023, rate) + o4.Saw(freq * 1.007, rate));
        // Sweeps between 600 and 1100 Hz, starting afresh at 850 with each note.
        const double cutoff = 600 + 500 * (0.5 + 0.5 * std::sin(kTwoPi * 0.3 * t));
        y = f.Run(x, cutoff, 0.7, rate) * Adsr(t, gate, 0.35, 0.6, 0.75, release);
        break;
      }
      case Instrument::RoundBass: {
        const double x =
            o1.Sine(freq, rate) + 0.45 * o2.Triangle(freq, rate) + 0.15 * o3.Sine(freq * 2, rate);
        // The envelope multiplies after the clipping, so the amount of distortion does not thin
        // out as the note fades.
        y = SoftClip(1.3 * x) / 1.3 * Adsr(t, gate, 0.004, 0.25, 0.7, release);
        break;
      }
      case Instrument::DriveBass: {
        const double x =
            0.6 * o1.Saw(freq, rate) + 0.5 * o2.Pulse(freq * 1.003, rate, 0.5) + 0.5 * o3.Sine(freq, rate);
        const double cutoff = 220 + 1500 * Perc(t, 0.002, 0.11) * vel;
        y = SoftClip(1.8 * f.Run(x, cutoff, 1.3, rate)) * Adsr(t, gate, 0.003, 0.1, 0.75, release);
        break;
      }
      case Instrument::ElectricPiano: {
        // Phase modulation depth falls from 1.85 towards 0.25, so the strike is bright and the
        // sustain close to a plain sine.
        const double index = 1.6 * std::exp(-t / 0.35) + 0.25;
        const double mod = index * o1.Sine(freq, rate);
        const double c = std::sin(kTwoPi * freq * t + mod);
        const double gateEnv = t < gate ? 1 : std::exp(-(t - gate) / 0.12);
        y = c * Perc(t, 0.002, 1.1) * gateEnv;
        break;
      }
      case Instrument::Bell: {
        const double index = 2.2 * std::exp(-t / 0.5);
        // A modulator at 3.5 times the pitch puts partials off the harmonic series, which gives
        // the metallic ring.
        const double mod = index * o1.Sine(freq * 3.5, rate);
        const double c = std::sin(kTwoPi * freq * t + mod);
        const double gateEnv = t < gate ? 1 : std::exp(-(t - gate) / 0.25);
        y = c * Perc(t, 0.001, 1.4) * gateEnv;
        break;
      }
    }
    b[i] = static_cast<float>(y * vel);
  }
  return b;
}

Buffer RenderDrum(Drum d, int rate, Rng& rng) {
  double seconds = 0.5;
  switch (d) {
    case Drum::Crash:
      seconds = 2.4;
      break;
    case Drum::OpenHat:
      seconds = 0.6;
      break;
    case Drum::ClosedHat:
    case Drum::Shaker:
      seconds = 0.15;
      break;
    default:
      break;
  }
  Buffer b(static_cast<std::size_t>(seconds * rate), 0.0f);
  // For Clap and Shaker hp is set up as a band-pass. Kick and Tom set neither filter and must not
  // run them.
  Biquad hp, bp;
  OnePole click;
  double phase = 0;
  switch (d) {
    case Drum::ClosedHat:
    case Drum::OpenHat:
      hp.Set(Biquad::Type::HighPass, 6500, 0.7, rate);
      bp.Set(Biquad::Type::Peak, 9000, 1.2, rate, 6);
      break;
    case Drum::Crash:
      hp.Set(Biquad::Type::HighPass, 3000, 0.7, rate);
      bp.Set(Biquad::Type::Peak, 5200, 2, rate, 5);
      break;
    case Drum::Snare:
      hp.Set(Biquad::Type::HighPass, 1100, 0.7, rate);
      bp.Set(Biquad::Type::Peak, 4000, 1, rate, 3);
      break;
    case Drum::Clap:
      hp.Set(Biquad::Type::BandPass, 1300, 0.9, rate);
      bp.Set(Biquad::Type::Peak, 2500, 1, rate, 3);
      break;
    case Drum::Shaker:
      hp.Set(Biquad::Type::BandPass, 5500, 1.4, rate);
      bp.Set(Biquad::Type::Peak, 8000, 1, rate, 3);
      break;
    default:
      break;
  }
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double n = rng.Bipolar();
    double y = 0;
    switch (d) {
      case Drum::Kick: {
        const double f = 44 + 115 * std::exp(-t / 0.032);
        // The pitch drops from 159 Hz towards 44, so phase is summed step by step; sin(kTwoPi * f
        // * t) with a changing f would sweep wrongly.
        phase += kTwoPi * f / rate;
        const double body = std::sin(phase) * Perc(t, 0.0008, 0.26);
        const double tick = click.HighPass(n, 1500, rate) * std::exp(-t / 0.004) * 0.35;
        // Dividing by SoftClip(1.5) maps an input of 1 back to exactly 1 after the drive.
        y = SoftClip(1.5 * (body + tick)) / SoftClip(1.5);
        break;
      }
      case Drum::Snare: {
        const double tone = 0.55 * std::sin(kTwoPi * 185 * t) * std::exp(-t / 0.055) +
                            0.25 * std::sin(kTwoPi * 330 * t) * std::exp(-t / 0.035);
        const double noise = bp.Run(hp.Run(n)) * std::exp(-t / 0.12);
        y = (tone + 0.75 * noise) * std::min(1.0, t / 0.0008);
        break;
      }
      case Drum::Clap: {
        double env = 0;
        // Three short bursts at 0, 10 and 21 ms imitate several hands; the slower tail joins after
        // 30 ms.
        for (double at : {0.0, 0.010, 0.021}) env += t >= at ? std::exp(-(t - at) / 0.0045) : 0;
        if (t > 0.03) env += 0.7 * std::exp(-(t - 0.03) / 0.11);
        y = 1.6 * bp.Run(hp.Run(n)) * std::min(env, 1.2);
        break;
      }
      case Drum::ClosedHat:
        y = 0.8 * bp.Run(hp.Run(n)) * Perc(t, 0.0005, 0.022);
        break;
      case Drum::OpenHat:
        y = 0.7 * bp.Run(hp.Run(n)) * Perc(t, 0.001, 0.16);
        break;
      case Drum::Crash:
        y = 0.6 * bp.Run(hp.Run(n)) * Perc(t, 0.002, 0.7);
        break;
      case Drum::Shaker:
        y = 0.9 * bp.Run(hp.Run(n)) * Perc(t, 0.006, 0.028);
        break;
      case Drum::Tom: {
        const double f = 105 + 70 * std::exp(-t / 0.08);
        phase += kTwoPi * f / rate;
        y = std::sin(phase) * Perc(t, 0.001, 0.22) + 0.1 * n * std::exp(-t / 0.01);
        break;
      }
    }
    b[i] = static_cast<float>(y);
  }
  FadeEdges(b, 0, 0.01, rate);
  return b;
}

// Runs `process` over the periodic signal three times and keeps the last
// pass, so every tail and filter state has wrapped round into the start.
template <class Process>
Buffer Periodic(const Buffer& in, Process process) {
  Buffer out(in.size());
  // The state lives in `process` and is carried from pass to pass, while out is simply
  // overwritten.
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = static_cast<float>(process(in[i]));
  }
  return out;
}

}  // namespace

// The notes share start, length and velocity. Intervals are added to root, so a root of 0 lets a
// caller pass absolute pitches.
void AddChord(Track& t, double beat, double length, int root, const std::vector<int>& intervals,
              double velocity) {
  for (int iv : intervals) t.notes.push_back(Note{beat, length, root + iv, velocity});
}

Buffer RenderSong(const Song& song, int rate) {
  const double spb = 60.0 / song.bpm;
  const double loopBeats = static_cast<double>(song.bars) * song.beatsPerBar;
  const std::size_t n = static_cast<std::size_t>(std::lround(loopBeats * spb * rate));
  // Positions are rounded from the absolute beat, so errors never add up along the song. At 140
  // bpm and 22050 Hz a beat is 9450 samples.
  const auto sampleOf = [&](double beat) { return std::lround(beat * spb * rate); };
  // The fixed seed makes every render of the same song identical.
  Rng rng(0x70ca1);

  Buffer dry(n, 0.0f), echoSend(n, 0.0f), roomSend(n, 0.0f);

  // The pump under the kick.
  Buffer duck(n, 1.0f);
  for (const Hit& h : song.drums) {
    if (h.drum != Drum::Kick) continue;
    const long start = sampleOf(h.beat);
    const long len = static_cast<long>(0.25 * rate);
    for (long i = 0; i < len; ++i) {
      const double t = static_cast<double>(i) / rate;
      // The gain dips over 5 ms, then recovers with a 70 ms constant. A depth of 0.35 at full
      // velocity reaches 0.65, and is back within about 1% of unity when the 0.25 s window ends.
      const double g =
          1 - song.duckDepth * h.velocity * (t < 0.005 ? t / 0.005 : std::exp(-(t - 0.005) / 0.07));
      float& d = duck[static_cast<std::size_t>(((start + i) % static_cast<long>(n) + static_cast<long>(n)) %
                                               static_cast<long>(n))];
      // Taking the minimum keeps overlapping kicks from multiplying into a deeper dip.
      d = std::min(d, static_cast<float>(g));
    }
  }

  for (const Track& tr : song.tracks) {
    Buffer tb(n, 0.0f);
    for (const Note& note : tr.notes) {
      Buffer nb =
          RenderNote(tr.instrument, MidiToHz(note.pitch), note.length * spb, note.velocity, rate, rng);
      AddWrapped(tb, nb, sampleOf(note.beat), 1);
    }
    for (std::size_t i = 0; i < n; ++i) {
      // Both sends are fed after gain and ducking, so a ducked track's echo and room input pump
      // with it.
      const double v = tb[i] * tr.gain * (tr.duck ? duck[i] : 1.0f);
      dry[i] += static_cast<float>(v);
      echoSend[i] += static_cast<float>(v * tr.echoSend);
      roomSend[i] += static_cast<float>(v * tr.roomSend);
    }
  }

  std::map<Drum, std::array<Buffer, kVariants>> kit;
  Buffer drums(n, 0.0f);
  // One counter runs across all drums, so the take a hit gets depends on its place in song.drums.
  int take = 0;
  for (const Hit& h : song.drums) {
    auto it = kit.find(h.drum);
    if (it == kit.end()) {
      std::array<Buffer, kVariants> takes;
      // Takes are rendered at full level when a drum first appears and reused; velocity is applied
      // only when a hit is mixed in.
      for (auto& b : takes) b = RenderDrum(h.drum, rate, rng);
      it = kit.emplace(h.drum, std::move(takes)).first;
    }
    AddWrapped(drums, it->second[take++ % kVariants], sampleOf(h.beat), h.velocity);
  }
  for (std::size_t i = 0; i < n; ++i) {
    dry[i] += static_cast<float>(drums[i] * song.drumGain);
    roomSend[i] += static_cast<float>(drums[i] * song.drumGain * song.drumRoomSend);
  }

  // Tempo echo with darkening repeats, then the room over everything sent.
  const std::size_t delay = static_cast<std::size_t>(std::lround(song.echoBeats * spb * rate));
  std::vector<float> line(delay, 0.0f);
  std::size_t pos = 0;
  OnePole echoTone;
  const Buffer echo = Periodic(echoSend, [&](double x) {
    const double y = line[pos];
    // The slot is read before it is overwritten, giving exactly `delay` samples of lag. The
    // low-pass sits in the feedback path, so the first echo is unfiltered. Feedback has to stay
    // below 1 for the repeats to die away.
    line[pos] = static_cast<float>(x + song.echoFeedback * echoTone.LowPass(y, 3000, rate));
    pos = (pos + 1) % delay;
    return y;
  });
  // Has to happen before the room runs, so that the echoes get reverberation too.
  for (std::size_t i = 0; i < n; ++i) roomSend[i] += 0.3f * echo[i];
  Reverb room(rate, song.roomSize, 0.4);
  const Buffer wet = Periodic(roomSend, [&](double x) { return room.Run(x); });
  for (std::size_t i = 0; i < n; ++i) dry[i] += 0.45f * echo[i] + wet[i];

  // Master: rumble filter, a gentle compressor, soft clipping.
  const double level = Rms(dry);
  Biquad rumble(Biquad::Type::HighPass, 28, 0.7, rate);
  // Starting at the mix's own level spares the follower a long climb from zero.
  double env = level;
  const double attack = 1 - std::exp(-1 / (0.005 * rate));
  const double releaseK = 1 - std::exp(-1 / (0.2 * rate));
  // Tied to the RMS, so changing track gains does not change how hard the compressor works.
  const double threshold = 1.6 * level;
  Buffer master = Periodic(dry, [&](double x) {
    const double y = rumble.Run(x);
    const double a = std::abs(y);
    env += (a > env ? attack : releaseK) * (a - env);
    // The exponent gives a 2.5:1 ratio: an envelope at twice the threshold is scaled by 0.66 and
    // comes out 1.32 times the threshold. In a silent mix both are 0, the test fails and nothing
    // is divided.
    const double g = env > threshold ? std::pow(threshold / env, 0.6) : 1.0;
    return y * g;
  });
  // Fixes how hard the peaks hit the soft clipper; the second Normalize then sets the final level.
  Normalize(master, 1.1);
  for (float& v : master) v = static_cast<float>(SoftClip(v));
  Normalize(master, 0.89);
  return master;
}

}  // namespace soundgen
