// The two endless loops of a race.
//
// "sound_engine_work" is played by the resampler at rate 3 (three source
// frames per output frame), so it is made as the engine heard at 44.1 kHz
// and then stretched three times. Its length is a whole number of the
// resampler's rate-3 blocks (6144 source frames), so each pass ends
// exactly on the loop point; every partial sits on a whole number of cycles
// per loop, so the loop has no seam.
//
// "sound_nitro_1" loops whole through the mixer: one second of periodic
// hiss and roar.
#include <cmath>

#include "Dsp.h"
#include "Recipes.h"

namespace soundgen {
namespace {

constexpr int kRate = 44100;

// White noise that repeats every n samples, coloured by `filter` run round
// the loop until its state has wrapped.
template <class Filter>
Buffer PeriodicNoise(std::size_t n, uint64_t seed, Filter filter) {
  Rng rng(seed);
  Buffer white(n);
  for (float& v : white) v = static_cast<float>(rng.Bipolar());
  Buffer out(n);
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(filter(white[i]));
  }
  return out;
}

// Periodic cubic interpolation of a loop at position t (samples).
double LoopAt(const Buffer& x, double t) {
  const long n = static_cast<long>(x.size());
  const long i = static_cast<long>(std::floor(t));
  const double f = t - std::floor(t);
  auto at = [&](long k) { return static_cast<double>(x[static_cast<std::size_t>(((k % n) + n) % n)]); };
  const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
  return p1 + 0.5 * f * (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0)));
}

double Resonance(double freq, double centre, double width) {
  const double d = (freq - centre) / width;
  return 1 / (1 + d * d);
}

}  // namespace

Buffer EngineLoop() {
  constexpr int kPlayRate = 3;
  constexpr std::size_t kHeard = 32768;  // heard samples per loop: 16 blocks of 2048
  const double bin = static_cast<double>(kRate) / kHeard;
  constexpr int kHalfOrder = 50;               // bins: half the firing rate, 67 Hz
  const double firing = 2 * kHalfOrder * bin;  // 134.6 Hz

  // Harmonics of the half order: the firing orders strong, the odd ones give
  // the four-stroke lope; exhaust and body resonances shape the tone.
  Rng rng(0xe9917e);
  Buffer tone(kHeard, 0.0f);
  for (int m = 1; m * kHalfOrder * bin < 11000; ++m) {
    const double f = m * kHalfOrder * bin;
    double a = std::pow(m, -0.75) * (m % 2 == 0 ? 1.0 : 0.45);
    a *= 0.25 + Resonance(f, 240, 120) + 0.8 * Resonance(f, 720, 260) + 0.45 * Resonance(f, 1650, 500) +
         0.25 * Resonance(f, 3300, 900);
    const double phase = kTwoPi * rng.Uniform();
    const int cycles = m * kHalfOrder;
    for (std::size_t i = 0; i < kHeard; ++i) {
      tone[i] += static_cast<float>(a * std::sin(kTwoPi * cycles * static_cast<double>(i) / kHeard + phase));
    }
  }
  Normalize(tone, 1.0);

  // Intake and exhaust breath: band-passed noise in bursts at the firing rate.
  Biquad bp(Biquad::Type::BandPass, 1400, 0.6, kRate);
  Biquad lp(Biquad::Type::LowPass, 5000, 0.7, kRate);
  Buffer breath = PeriodicNoise(kHeard, 0xb4ea7, [&](double x) { return lp.Run(bp.Run(x)); });
  Normalize(breath, 1.0);

  Buffer heard(kHeard);
  for (std::size_t i = 0; i < kHeard; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double pulse = std::pow(0.5 + 0.5 * std::cos(kTwoPi * firing * t), 3);
    const double wobble =
        1 + 0.08 * std::sin(kTwoPi * 2 * static_cast<double>(i) / kHeard);  // two swells a loop
    const double x = wobble * (0.85 * tone[i] + 0.35 * breath[i] * (0.3 + pulse));
    heard[i] = static_cast<float>(SoftClip(1.6 * x));
  }
  // Take the fizz off the clipped edges, round the loop.
  Biquad soften(Biquad::Type::LowPass, 7000, 0.7, kRate);
  Buffer smooth(kHeard);
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < kHeard; ++i) smooth[i] = static_cast<float>(soften.Run(heard[i]));
  }
  ScaleRms(smooth, 0.16);

  // Stretch three times: source frame 3k is heard frame k exactly.
  Buffer source(kHeard * kPlayRate);
  for (std::size_t j = 0; j < source.size(); ++j) {
    source[j] = static_cast<float>(LoopAt(smooth, static_cast<double>(j) / kPlayRate));
  }
  Normalize(source, std::min(0.95, Peak(source)));
  return source;
}

Buffer NitroLoop() {
  constexpr std::size_t n = kRate;  // one second; every partial a whole number of hertz
  Biquad hp(Biquad::Type::HighPass, 700, 0.7, kRate);
  Biquad peak(Biquad::Type::Peak, 2600, 1.2, kRate, 6);
  Biquad air(Biquad::Type::Peak, 6000, 1.0, kRate, 2);
  Biquad soft(Biquad::Type::LowPass, 8000, 0.7, kRate);
  Buffer hiss = PeriodicNoise(n, 0x417f0, [&](double x) { return soft.Run(air.Run(peak.Run(hp.Run(x)))); });
  Biquad low(Biquad::Type::LowPass, 180, 0.8, kRate);
  Buffer roar = PeriodicNoise(n, 0x20a12, [&](double x) { return low.Run(x); });
  Normalize(hiss, 1.0);
  Normalize(roar, 1.0);
  Buffer out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double flutter = 0.75 + 0.25 * std::sin(kTwoPi * 23 * t) * std::sin(kTwoPi * 3 * t);
    const double whistle = 0.05 * std::sin(kTwoPi * 1760 * t) + 0.03 * std::sin(kTwoPi * 2641 * t);
    out[i] = static_cast<float>(0.55 * hiss[i] * flutter + 0.6 * roar[i] + whistle);
  }
  ScaleRms(out, 0.13);
  if (Peak(out) > 0.95) Normalize(out, 0.95);
  return out;
}

}  // namespace soundgen
