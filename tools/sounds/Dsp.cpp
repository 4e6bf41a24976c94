/*
 * Generates and shapes sound one sample at a time, then finishes whole buffers. Oscillators and
 * filters carry state between calls, so each voice needs its own object and must be run once per
 * sample, in order. The envelopes are pure functions of time and are meant to be multiplied into
 * that stream. The buffer helpers work in place on mono samples, with times in seconds turned into
 * sample counts by the rate.
 */
#include "Dsp.h"

#include <algorithm>

namespace soundgen {
namespace {

// Smooths a jump over one sample either side of the phase wrap and is 0 elsewhere. It runs from 0
// up to 1 just before the wrap, then from -1 back to 0. At phase 0 the saw is thus -1 + 1 = 0, the
// middle of its jump. Callers cap dt at 0.5 so the two ranges don't overlap.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

// Returns the phase from before the step, so the first sample falls on the starting phase.
double Osc::Advance(double dt) {
  const double p = phase_;
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return p;
}

double Osc::Sine(double freq, double rate) { return std::sin(kTwoPi * Advance(freq / rate)); }

double Osc::Saw(double freq, double rate) {
  const double dt = std::min(freq / rate, 0.5);
  const double p = Advance(dt);
  return 2 * p - 1 - PolyBlep(p, dt);
}

double Osc::Pulse(double freq, double rate, double width) {
  const double dt = std::min(freq / rate, 0.5);
  const double p = Advance(dt);
  double v = p < width ? 1 : -1;
  v += PolyBlep(p, dt);
  // q is the phase measured from the falling edge at `width`, so the same correction serves there
  // with its sign reversed.
  double q = p + 1 - width;
  q -= std::floor(q);
  v -= PolyBlep(q, dt);
  return v;
}

double Osc::Triangle(double freq, double rate) {
  const double p = Advance(freq / rate);
  // Starts at 1, reaches -1 at half a cycle and returns. It has no jumps, so no correction is
  // applied.
  return 4 * std::abs(p - 0.5) - 1;
}

void Biquad::Set(Type t, double freq, double q, double rate, double gainDb) {
  // Keeps w strictly between 0 and pi, where its sine is positive. q must still be above zero, as
  // alpha divides by it.
  freq = std::clamp(freq, 10.0, rate * 0.49);
  const double w = kTwoPi * freq / rate;
  const double cw = std::cos(w), sw = std::sin(w);
  const double alpha = sw / (2 * q);
  // Dividing by 40 gives the square root of the gain, since Peak applies A twice: 20 dB makes A
  // about 3.16 and the gain at the centre 10. The other types ignore it.
  const double A = std::pow(10.0, gainDb / 40);
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (t) {
    case Type::LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::BandPass:
      b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::Peak:
      b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A, a0 = 1 + alpha / A, a1 = -2 * cw,
      a2 = 1 - alpha / A;
      break;
  }
  // Scaling by a0 here spares Run a division. The sample history is left alone, so a filter can be
  // retuned in mid-signal.
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

double Biquad::Run(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values must move before the newer ones are overwritten.
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return y;
}

double Svf::Run(double x, double freq, double q, double rate) {
  // Zero-delay-feedback form: stable at any cutoff.
  const double g = std::tan(kPi * std::clamp(freq, 10.0, rate * 0.45) / rate);
  // The floor on q avoids a division by zero and caps the damping k at 20.
  const double k = 1 / std::max(q, 0.05);
  const double a1 = 1 / (1 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // The two integrator states move on only after v1 and v2 have been worked out from their old
  // values.
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  band_ = v1;
  high_ = x - k * v1 - v2;
  return v2;
}

double OnePole::LowPass(double x, double freq, double rate) {
  const double a = 1 - std::exp(-kTwoPi * freq / rate);
  y_ += a * (x - y_);
  return y_;
}

// `length` is how long the note is held; the release follows it. A zero attack or decay skips its
// branch, so neither is divided by.
double Adsr(double t, double length, double attack, double decay, double sustain, double release) {
  auto gate = [&](double u) {
    if (u < 0) return 0.0;
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < length) return gate(t);
  // The release starts from the level actually reached: a note held 0.05 s with a 0.1 s attack
  // falls from 0.5, without a jump to the sustain level.
  const double from = gate(length);
  const double r = (t - length) / std::max(release, 1e-4);
  return r >= 1 ? 0 : from * (1 - r) * (1 - r);
}

// With no attack it starts at 1; `decay` seconds after the peak it is at about 0.37.
double Perc(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

double ExpDecay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }

// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

double SoftClip(double x) { return std::tanh(x); }

Buffer Silence(double seconds, int rate) {
  return Buffer(static_cast<std::size_t>(seconds * rate + 0.5), 0.0f);
}

void AddAt(Buffer& dst, const Buffer& src, double atSeconds, int rate, double gain) {
  const long start = std::lround(atSeconds * rate);
  for (std::size_t i = 0; i < src.size(); ++i) {
    const long j = start + static_cast<long>(i);
    // dst never grows: samples that fall before its start or past its end are dropped, so a
    // negative time is allowed.
    if (j >= 0 && j < static_cast<long>(dst.size())) dst[j] += static_cast<float>(src[i] * gain);
  }
}

double Peak(const Buffer& b) {
  double p = 0;
  for (float v : b) p = std::max(p, static_cast<double>(std::abs(v)));
  return p;
}

double Rms(const Buffer& b) {
  double s = 0;
  for (float v : b) s += static_cast<double>(v) * v;
  return b.empty() ? 0 : std::sqrt(s / b.size());
}

void Normalize(Buffer& b, double peak) {
  const double p = Peak(b);
  // A silent or empty buffer is left as it is, which avoids dividing by zero.
  if (p <= 0) return;
  for (float& v : b) v = static_cast<float>(v * peak / p);
}

void ScaleRms(Buffer& b, double rms) {
  const double r = Rms(b);
  if (r <= 0) return;
  for (float& v : b) v = static_cast<float>(v * rms / r);
}

void FadeEdges(Buffer& b, double inSeconds, double outSeconds, int rate) {
  const std::size_t in = std::min(b.size(), static_cast<std::size_t>(inSeconds * rate));
  const std::size_t out = std::min(b.size(), static_cast<std::size_t>(outSeconds * rate));
  for (std::size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(static_cast<double>(i) / in);
  // Counts back from the end with a squared curve: over four samples the gains are 0.5625, 0.25,
  // 0.0625 and 0.
  for (std::size_t i = 0; i < out; ++i) {
    const double g = static_cast<double>(i) / out;
    b[b.size() - 1 - i] *= static_cast<float>(g * g);
  }
}

void TrimTail(Buffer& b, double floor, double keep, int rate) {
  // Stays 0 when nothing rises above the floor, so a silent buffer shrinks to at most `keep`
  // seconds.
  std::size_t last = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (std::abs(b[i]) > floor) last = i;
  }
  const std::size_t end = std::min(b.size(), last + static_cast<std::size_t>(keep * rate));
  b.resize(end);
  // The cut may fall where the sound isn't quite zero, so the end is faded over at most 0.05 s to
  // prevent a click.
  FadeEdges(b, 0, std::min(keep, 0.05), rate);
}

}  // namespace soundgen
