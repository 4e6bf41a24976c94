/*
 * Turns small formulas of time into sample buffers and layers them. Render steps through time and
 * hands each moment to a function, Mix adds one buffer into another at an offset, and Finish is
 * the closing step that sets edges, level and length. The noisy builders draw from an Rng passed
 * in by the caller, so the order of calls and the length of earlier layers change what later
 * layers sound like.
 */
#include "EffectKit.h"

#include <algorithm>
#include <cmath>

namespace soundgen::kit {

// Calls f once per sample in rising time order and returns after the last call, so f may carry a
// phase or filter state and refer to the caller's locals.
Buffer Render(double seconds, const std::function<double(double)>& f) {
  Buffer b(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(f(static_cast<double>(i) / kRate));
  return b;
}

void Mix(Buffer& dst, const Buffer& src, double gain, double atSeconds) {
  const std::size_t start = static_cast<std::size_t>(std::max(0.0, atSeconds) * kRate);
  // A layer that runs past the end lengthens the target: 0.5 s added at 0.165 s into a 0.2 s
  // buffer gives about 0.665 s.
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += static_cast<float>(src[i] * gain);
}

Buffer Thump(double f0, double f1, double tau, double decay, double seconds) {
  double phase = 0;
  return Render(seconds, [=](double t) mutable {
    const double f = f1 + (f0 - f1) * std::exp(-t / tau);
    // Adding up steps keeps the wave continuous while f changes; sin(kTwoPi * f * t) would give
    // the wrong pitch during the fall.
    phase += kTwoPi * f / kRate;
    return std::sin(phase) * Perc(t, 0.0015, decay);
  });
}

Buffer MetalRing(Rng& rng, double base, const std::vector<double>& ratios, const std::vector<double>& decays,
                 double seconds) {
  Buffer b(static_cast<std::size_t>(seconds * kRate), 0.0f);
  for (std::size_t k = 0; k < ratios.size(); ++k) {
    const double f = base * ratios[k] * rng.Range(0.99, 1.01);
    // Partials above 19845 Hz are dropped, as beyond 22050 Hz they would fold back as false tones.
    if (f > 0.45 * kRate) continue;
    const double phase = kTwoPi * rng.Uniform();
    // The last decay serves any further partials, so decays needs at least one entry.
    const double decay = decays[std::min(k, decays.size() - 1)];
    const double amp = 1.0 / (1 + 0.35 * k);
    const double beat = rng.Range(0.5, 3);  // a slightly split mode beats slowly
    for (std::size_t i = 0; i < b.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double shimmer = 1 + 0.15 * std::sin(kTwoPi * beat * t);
      b[i] += static_cast<float>(amp * shimmer * std::sin(kTwoPi * f * t + phase) * Perc(t, 0.0007, decay));
    }
  }
  return b;
}

Buffer NoiseBurst(Rng& rng, double seconds, Biquad::Type type, double freq, double q, double attack,
                  double decay) {
  Biquad filter(type, freq, q, kRate);
  return Render(seconds, [&](double t) { return filter.Run(rng.Bipolar()) * Perc(t, attack, decay); });
}

Buffer Clicks(Rng& rng, int count, double from, double to, double seconds, double band) {
  Buffer b(static_cast<std::size_t>(seconds * kRate), 0.0f);
  for (int c = 0; c < count; ++c) {
    // The power crowds clicks towards `from`: a draw of 0.5 lands about 33% of the way.
    const double at = from + (to - from) * std::pow(rng.Uniform(), 1.6);
    const double gain = rng.Range(0.3, 1.0) * (1 - 0.7 * (at - from) / std::max(to - from, 1e-3));
    Biquad bp(Biquad::Type::BandPass, band * rng.Range(0.7, 1.4), 2.5, kRate);
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const double decay = rng.Range(0.003, 0.012);
    for (std::size_t i = 0; start + i < b.size() && i < static_cast<std::size_t>(0.06 * kRate); ++i) {
      const double t = static_cast<double>(i) / kRate;
      b[start + i] += static_cast<float>(gain * 3 * bp.Run(rng.Bipolar()) * Perc(t, 0.0003, decay));
    }
  }
  return b;
}

Buffer BellNote(double freq, double decay, double index, double ratio, double seconds) {
  return Render(seconds, [=](double t) {
    const double mod = index * std::exp(-t / (decay * 0.5)) * std::sin(kTwoPi * freq * ratio * t);
    return std::sin(kTwoPi * freq * t + mod) * Perc(t, 0.0015, decay);
  });
}

Buffer Glide(double f0, double f1, double tau, double seconds, const std::function<double(double)>& env,
             double vibratoHz, double vibratoDepth) {
  double phase = 0;
  return Render(seconds, [&](double t) {
    double f = f1 + (f0 - f1) * std::exp(-t / tau);
    f *= 1 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
    phase += kTwoPi * f / kRate;
    return std::sin(phase) * env(t);
  });
}

Buffer Finish(Buffer b, double peak) {
  FadeEdges(b, 0.0015, 0.004, kRate);
  // The peak is measured after the fades, and the trim then sees samples at their final level.
  Normalize(b, peak);
  TrimTail(b, 0.002, 0.04, kRate);
  return b;
}

}  // namespace soundgen::kit
