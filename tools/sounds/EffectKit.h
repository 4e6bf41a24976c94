#pragma once
// Building blocks for the one-shot effects (44.1 kHz mono): thumps, metal
// rings, noise bursts, debris clicks, bells and a finishing step that gives
// every effect a quiet start and end.
#include <functional>
#include <vector>

#include "Dsp.h"

namespace soundgen::kit {

constexpr int kRate = 44100;

// Samples of f(t) for t in seconds.
Buffer Render(double seconds, const std::function<double(double)>& f);
void Mix(Buffer& dst, const Buffer& src, double gain = 1, double atSeconds = 0);

// A low drum-like hit whose pitch falls from f0 to f1 (time constant tau).
Buffer Thump(double f0, double f1, double tau, double decay, double seconds);
// Struck metal: inharmonic partials of `base`, each with its own decay.
Buffer MetalRing(Rng& rng, double base, const std::vector<double>& ratios, const std::vector<double>& decays,
                 double seconds);
// Filtered noise with a percussive envelope.
Buffer NoiseBurst(Rng& rng, double seconds, Biquad::Type type, double freq, double q, double attack,
                  double decay);
// Scattered small clicks between `from` and `to` seconds, fading out: debris.
Buffer Clicks(Rng& rng, int count, double from, double to, double seconds, double band);
// An FM bell.
Buffer BellNote(double freq, double decay, double index, double ratio, double seconds);
// A tone sliding from f0 to f1 (exponentially, time constant tau) under env.
Buffer Glide(double f0, double f1, double tau, double seconds, const std::function<double(double)>& env,
             double vibratoHz = 0, double vibratoDepth = 0);

// Fades the edges, normalises to `peak` and trims a silent tail.
Buffer Finish(Buffer b, double peak);

}  // namespace soundgen::kit
