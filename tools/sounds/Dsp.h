#pragma once
// Small signal-processing kit for the sound recipes: a seeded random
// source, oscillators, filters, envelopes and buffer helpers. Everything is
// deterministic, so a build makes the same sounds every time.
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

using Buffer = std::vector<float>;  // mono samples
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// xorshift64*: fast and the same everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 2685821657736338717ull;
  }
  double Uniform() { return (Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Bipolar() { return 2 * Uniform() - 1; }                            // [-1, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint64_t s_;
};

// Band-limited oscillators (polyBLEP), phase in cycles 0..1.
class Osc {
 public:
  explicit Osc(double phase = 0) : phase_(phase) {}
  double Sine(double freq, double rate);
  double Saw(double freq, double rate);
  double Pulse(double freq, double rate, double width = 0.5);
  double Triangle(double freq, double rate);

 private:
  double Advance(double dt);
  double phase_;
};

// RBJ biquad.
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass, Peak };
  Biquad() = default;
  Biquad(Type t, double freq, double q, double rate, double gainDb = 0) { Set(t, freq, q, rate, gainDb); }
  void Set(Type t, double freq, double q, double rate, double gainDb = 0);
  double Run(double x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Chamberlin state-variable filter, cheap to sweep every sample.
class Svf {
 public:
  // Returns the low-pass output; band() and high() give the others.
  double Run(double x, double freq, double q, double rate);
  double band() const { return band_; }
  double high() const { return high_; }

 private:
  double ic1_ = 0, ic2_ = 0, band_ = 0, high_ = 0;
};

class OnePole {
 public:
  double LowPass(double x, double freq, double rate);
  double HighPass(double x, double freq, double rate) { return x - LowPass(x, freq, rate); }

 private:
  double y_ = 0;
};

// Envelope shapes over time t in seconds.
double Adsr(double t, double length, double attack, double decay, double sustain, double release);
double Perc(double t, double attack, double decay);  // fast rise, exponential fall
double ExpDecay(double t, double tau);

double MidiToHz(double note);
double SoftClip(double x);  // tanh-like, unity gain near 0

// Buffer helpers.
Buffer Silence(double seconds, int rate);
void AddAt(Buffer& dst, const Buffer& src, double atSeconds, int rate, double gain = 1);
void Normalize(Buffer& b, double peak);
void ScaleRms(Buffer& b, double rms);
double Peak(const Buffer& b);
double Rms(const Buffer& b);
void FadeEdges(Buffer& b, double inSeconds, double outSeconds, int rate);
// Trims the silent tail (below `floor`), keeping `keep` seconds after the last loud sample.
void TrimTail(Buffer& b, double floor, double keep, int rate);

}  // namespace soundgen
