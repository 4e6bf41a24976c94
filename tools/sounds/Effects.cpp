// The one-shot effects: interface, driving, hitter targets and road objects.
#include <cmath>
#include <string>

#include "EffectKit.h"
#include "Recipes.h"

namespace soundgen {
namespace {

using namespace kit;
using BT = Biquad::Type;

// --- interface ---

Buffer ClickTap() {
  // Each noisy effect builds its own Rng from its own constant seed, so changing the draws in one
  // effect leaves the others alone.
  Rng rng(1);
  Buffer b = Glide(1900, 1150, 0.006, 0.07, [](double t) { return Perc(t, 0.0004, 0.012); });
  Mix(b, Glide(650, 520, 0.01, 0.07, [](double t) { return Perc(t, 0.0004, 0.02); }), 0.5);
  Mix(b, NoiseBurst(rng, 0.02, BT::HighPass, 3000, 0.7, 0.0002, 0.002), 0.25);
  return Finish(b, 0.9);
}

Buffer ChangePage() {
  Rng rng(2);
  Svf f;
  Buffer b = Render(0.5, [&](double t) {
    // The sweep climbs to 1 at 0.16 s and then dies away, taking the cutoff from 350 Hz up to 4150
    // Hz and back to about 1750 Hz by 0.28 s.
    const double sweep = t < 0.16 ? t / 0.16 : std::exp(-(t - 0.16) / 0.12);
    const double cutoff = 350 + 3800 * sweep;
    const double env = Adsr(t, 0.18, 0.13, 0.05, 0.8, 0.28);
    // Run advances the filter and band() reads the result of that step, so Run has to come first
    // even though its return value is unused.
    f.Run(rng.Bipolar(), cutoff, 1.6, kRate);
    return f.band() * env;
  });
  Mix(b, Glide(320, 900, 0.12, 0.5, [](double t) { return 0.25 * Adsr(t, 0.15, 0.1, 0.05, 0.6, 0.25); }),
      0.4);
  return Finish(b, 0.35);
}

Buffer Beep() {
  const double f = 880;
  Buffer b = Render(0.3, [=](double t) {
    // The fundamental and its next two harmonics. Finish rescales the sum, so only the ratios
    // between the three weights matter.
    const double x = 0.65 * std::sin(kTwoPi * f * t) + 0.22 * std::sin(kTwoPi * 2 * f * t) +
                     0.1 * std::sin(kTwoPi * 3 * f * t);
    return x * Adsr(t, 0.2, 0.004, 0.04, 0.85, 0.07);
  });
  return Finish(b, 0.35);
}

// --- driving ---

Buffer HitVehicleFirst() {
  Rng rng(3);
  Buffer b = Thump(120, 55, 0.03, 0.09, 0.5);
  Mix(b, NoiseBurst(rng, 0.3, BT::LowPass, 2200, 0.7, 0.001, 0.05), 0.6);
  Mix(b, MetalRing(rng, 420, {1, 2.69, 4.26, 6.27}, {0.16, 0.1, 0.07, 0.05}, 0.5), 0.25);
  Mix(b, Clicks(rng, 10, 0.02, 0.28, 0.45, 3200), 0.25);
  // Clipping the finished mix lets the layers distort together, so the gains above shape the tone
  // as well as the balance. It comes before Finish because it changes the peak that Finish sets.
  for (float& v : b) v = static_cast<float>(SoftClip(1.4 * v));
  return Finish(b, 0.55);
}

// The variant number only picks the seed. The recipe stays the same, while the draws move the
// ring's base pitch, the noise band and the thump's starting pitch.
Buffer Peng(int n) {
  Rng rng(100 + n);
  const double base = rng.Range(330, 720);
  Buffer b = MetalRing(rng, base, {1, 2.76, 5.40, 8.93, 13.3}, {0.28, 0.16, 0.1, 0.06, 0.04}, 0.55);
  Mix(b, NoiseBurst(rng, 0.2, BT::BandPass, rng.Range(2000, 5000), 0.8, 0.0005, 0.025), 1.4);
  Mix(b, Thump(rng.Range(140, 200), 70, 0.02, 0.05, 0.2), 0.6);
  return Finish(b, 0.95);
}

Buffer CarImpact(int n) {
  Rng rng(200 + n);
  Buffer b = Thump(rng.Range(90, 120), rng.Range(45, 60), 0.04, 0.12, 0.7);
  // Crunch: a cluster of noisy grains in the first 150 ms.
  Buffer crunch(static_cast<std::size_t>(0.3 * kRate), 0.0f);
  // Grains start at most 0.15 s in and last 0.08 s, so they end by 0.23 s and fit the 0.3 s
  // buffer. The power favours early starts: a draw of 0.5 gives about 0.053 s. Gathering them in
  // their own buffer lets one gain set the whole cluster against the thump.
  for (int g = 0; g < 14; ++g) {
    Mix(crunch,
        NoiseBurst(rng, 0.08, BT::LowPass, rng.Range(2000, 5000), 0.8, 0.0005, rng.Range(0.006, 0.02)),
        rng.Range(0.4, 1.0), std::pow(rng.Uniform(), 1.5) * 0.15);
  }
  Mix(b, crunch, 0.7);
  Mix(b, MetalRing(rng, rng.Range(190, 330), {1, 2.2, 3.9, 5.7}, {0.18, 0.11, 0.07, 0.05}, 0.6), 0.3);
  // Higher variants throw more debris, from 8 clicks for n = 0 to 16 for n = 4.
  Mix(b, Clicks(rng, 8 + n * 2, 0.06, 0.5, 0.65, 4200), 0.35);
  for (float& v : b) v = static_cast<float>(SoftClip(1.5 * v));
  return Finish(b, 0.6);
}

// Here n works as a switch: 0 is the deeper, longer blast, with its thump falling from 60 to 28
// Hz, and any other value the higher, shorter one.
Buffer Explode(int n) {
  Rng rng(300 + n);
  const double seconds = 1.9;
  Buffer b = Thump(n ? 70 : 60, n ? 34 : 28, 0.06, 0.38, seconds);
  Svf f;
  Mix(b,
      Render(seconds,
             [&](double t) {
               // The blast starts bright at 3360 Hz and darkens towards 160 Hz; with n = 0 it is
               // near 1340 Hz after 0.4 s.
               const double cutoff = 160 + 3200 * std::exp(-t / (n ? 0.3 : 0.4));
               return f.Run(rng.Bipolar(), cutoff, 0.8, kRate) * Perc(t, 0.003, n ? 0.45 : 0.55);
             }),
      1.3);
  // A low-pass at 110 Hz leaves little of the noise's energy, hence the large mix gain of 2.5 on
  // this layer.
  Biquad rumbleLp(BT::LowPass, 110, 0.7, kRate);
  Mix(b, Render(seconds, [&](double t) { return rumbleLp.Run(rng.Bipolar()) * Perc(t, 0.05, 0.7); }), 2.5);
  Mix(b, Clicks(rng, 40, 0.02, 1.3, seconds, 2600), 0.3);
  for (float& v : b) v = static_cast<float>(SoftClip(1.8 * v));
  return Finish(b, 0.75);
}

Buffer HitHump() {
  Rng rng(4);
  Buffer b = Thump(95, 48, 0.05, 0.11, 0.45);
  Mix(b,
      Glide(
          180, 300, 0.1, 0.4, [](double t) { return 0.3 * Perc(t, 0.02, 0.12); }, 7, 0.05),
      0.6);
  Svf f;
  Mix(b,
      Render(0.4,
             [&](double t) {
               // The noise band rises from 500 to 3000 Hz over 0.25 s; the min then holds it there
               // for the rest of the layer.
               f.Run(rng.Bipolar(), 500 + 2500 * std::min(1.0, t / 0.25), 1.2, kRate);
               return f.band() * Adsr(t, 0.15, 0.05, 0.1, 0.6, 0.2);
             }),
      0.35);
  return Finish(b, 0.5);
}

Buffer Right() {
  // The second note is a fifth above the first and enters 0.09 s later. The quieter third bell
  // starts with it, an octave above the first note.
  Buffer b = BellNote(1318.5, 0.35, 1.2, 2, 0.8);
  Mix(b, BellNote(1975.5, 0.45, 1.2, 2, 0.7), 0.9, 0.09);
  Mix(b, BellNote(2637, 0.3, 0.8, 2, 0.5), 0.35, 0.09);
  return Finish(b, 0.45);
}

Buffer Wrong() {
  Buffer b(static_cast<std::size_t>(0.6 * kRate), 0.0f);
  for (int k = 0; k < 2; ++k) {
    const double f = k == 0 ? 233.1 : 174.6;
    // Oscillators and filter are made anew for each note, so the second starts without phase or
    // filter state left from the first. The notes fall by a fourth and overlap by 0.06 s, as each
    // lasts 0.3 s and they start 0.24 s apart.
    Osc a, c;
    Biquad lp(BT::LowPass, 1800, 0.7, kRate);
    Mix(b,
        Render(0.3,
               [&](double t) {
                 // The saw sits 1% above the pulse, so the pair beats about twice a second and
                 // sounds rough.
                 const double x = 0.6 * a.Pulse(f, kRate, 0.5) + 0.4 * c.Saw(f * 1.01, kRate);
                 return lp.Run(x) * Adsr(t, 0.2, 0.005, 0.05, 0.8, 0.08);
               }),
        1, 0.24 * k);
  }
  return Finish(b, 0.4);
}

// --- hitter targets ---

Buffer Keng(int n) {
  Rng rng(400 + n);
  // The bases are 520, 630 and 740 Hz for n = 0 to 2, so the variants step up in pitch as well as
  // differing by seed.
  const double base = 520 + 110 * n;
  Buffer b = MetalRing(rng, base, {1, 1.58, 2.31, 3.17, 4.43, 5.9}, {0.42, 0.3, 0.2, 0.13, 0.09, 0.06}, 0.8);
  Mix(b, NoiseBurst(rng, 0.1, BT::HighPass, 2500, 0.7, 0.0004, 0.01), 0.9);
  Mix(b, Thump(220, 110, 0.02, 0.05, 0.2), 0.4);
  return Finish(b, 0.55);
}

Buffer Teng() {
  Rng rng(5);
  // The first two partials lie about 12 Hz apart before MetalRing's random detuning of up to 1%
  // each, so they beat against each other. Equal decays keep both sounding, which makes the
  // beating last.
  Buffer b = MetalRing(rng, 910, {1, 1.013, 2.05, 2.99, 4.1}, {0.45, 0.45, 0.22, 0.12, 0.08}, 0.75);
  Mix(b, NoiseBurst(rng, 0.08, BT::BandPass, 4000, 1, 0.0003, 0.008), 0.8);
  return Finish(b, 0.5);
}

Buffer Heart() {
  // Only a starting size: the bells outlast it and Mix extends the buffer to about 0.665 s.
  Buffer b(static_cast<std::size_t>(0.2 * kRate), 0.0f);
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int k = 0; k < 4; ++k) Mix(b, BellNote(notes[k], 0.3, 1.0, 1, 0.5), 0.7, 0.055 * k);
  Mix(b, Glide(300, 700, 0.03, 0.12, [](double t) { return Perc(t, 0.002, 0.03); }), 0.5);
  return Finish(b, 0.45);
}

Buffer Fang(int n) {
  Rng rng(500 + n);
  Buffer b = NoiseBurst(rng, 0.12, BT::BandPass, 1400 + 300 * n, 0.9, 0.0003, 0.012);
  // Decays of 0.05 s and less make this a knock with a metallic colour instead of a ring. Its
  // pitch rises with n, as does the noise band above.
  Mix(b, MetalRing(rng, 380 + 60 * n, {1, 2.6, 4.1}, {0.05, 0.035, 0.025}, 0.2), 0.8);
  Mix(b, Thump(160, 90, 0.02, 0.06, 0.25), 0.6);
  Mix(b, Clicks(rng, 12, 0.03, 0.45, 0.55, 2400), 0.5);
  return Finish(b, 0.55);
}

Buffer OilGot() {
  Rng rng(6);
  Buffer b = MetalRing(rng, 138, {1, 2.1, 3.3, 4.6}, {0.45, 0.25, 0.15, 0.1}, 0.9);
  Mix(b, Thump(110, 70, 0.03, 0.12, 0.4), 0.7);
  Svf f;
  Mix(b,
      Render(0.6,
             [&](double t) {
               // The cutoff swings between 300 and 1100 Hz eleven times a second, which gives the
               // noise a liquid gurgle.
               const double wob = 700 + 400 * std::sin(kTwoPi * 11 * t);
               return f.Run(rng.Bipolar(), wob, 3, kRate) * Perc(t, 0.02, 0.15);
             }),
      0.6, 0.03);
  return Finish(b, 0.55);
}

Buffer Bang(int n) {
  Rng rng(600 + n);
  Buffer b(static_cast<std::size_t>(0.3 * kRate), 0.0f);
  // Squaring the draw packs about half the grains into the first 0.03 s. The latest ends by 0.24
  // s, within the buffer.
  for (int g = 0; g < 10; ++g) {
    Mix(b, NoiseBurst(rng, 0.12, BT::LowPass, rng.Range(700, 1600), 1.5, 0.001, rng.Range(0.01, 0.04)),
        rng.Range(0.4, 1.0), std::pow(rng.Uniform(), 2) * 0.12);
  }
  Mix(b, Glide(n ? 340 : 280, 110, 0.04, 0.2, [](double t) { return Perc(t, 0.002, 0.07); }), 0.9);
  return Finish(b, 0.55);
}

// --- road objects ---

Buffer Moo() {
  Rng rng(7);
  const double seconds = 1.35;
  Osc src;
  Svf f1, f2, f3;
  OnePole nasal;
  return Finish(Render(seconds,
                       [&](double t) {
                         const double u = t / seconds;
                         // The pitch rises from 102 Hz to about 124 Hz roughly a third of the way
                         // through, then sinks to 90 Hz. The min stops the sine at half a turn,
                         // where it is zero; without it the last part would dip much lower.
                         const double f0 = 102 + 26 * std::sin(kPi * std::min(1.0, u * 1.4)) - 12 * u;
                         const double x =
                             src.Pulse(f0 * (1 + 0.01 * std::sin(kTwoPi * 4.5 * t)), kRate, 0.3) +
                             0.08 * rng.Bipolar();
                         // Mouth opening: 0 until 0.12 s, then a straight rise to 1 at 0.32 s. It
                         // moves the two lower resonances and also crossfades from the closed hum
                         // to the vowel.
                         const double open = std::min(1.0, std::max(0.0, (t - 0.12) / 0.2));
                         const double F1 = 280 + 320 * open - 120 * u;
                         const double F2 = 800 + 250 * open;
                         // All three filters hear the same source side by side, and they run even
                         // while the mouth is closed, so their state has built up by the time the
                         // vowel fades in.
                         f1.Run(x, F1, 5, kRate);
                         f2.Run(x, F2, 6, kRate);
                         f3.Run(x, 2400, 8, kRate);
                         const double vowel = f1.band() + 0.6 * f2.band() + 0.15 * f3.band();
                         const double hum = nasal.LowPass(x, 350, kRate);
                         const double y = (1 - open) * 0.8 * hum + open * vowel;
                         return y * Adsr(t, seconds - 0.3, 0.12, 0.2, 0.85, 0.3);
                       }),
                0.55);
}

Buffer Cash() {
  Buffer b(static_cast<std::size_t>(0.5 * kRate), 0.0f);
  const double tones[] = {987.8, 1318.5};
  for (int k = 0; k < 2; ++k) {
    Osc o;
    Biquad lp(BT::LowPass, 6000, 0.7, kRate);
    const double len = k == 0 ? 0.08 : 0.42;
    Mix(b,
        Render(len,
               [&](double t) {
                 // The first tone is a flat 0.08 s blip with no envelope. The second enters at
                 // 0.075 s, overlapping it by 5 ms, and rings away.
                 return lp.Run(o.Pulse(tones[k], kRate, 0.5)) * (k == 0 ? 1.0 : Perc(t, 0.001, 0.16));
               }),
        0.5, k == 0 ? 0 : 0.075);
  }
  return Finish(b, 0.35);
}

Buffer Fruit() {
  Rng rng(8);
  Buffer b = Glide(380, 950, 0.05, 0.3, [](double t) { return Perc(t, 0.003, 0.08); });
  Mix(b, NoiseBurst(rng, 0.08, BT::BandPass, 3200, 1.2, 0.0005, 0.012), 0.7);
  Mix(b, BellNote(1760, 0.15, 0.8, 2, 0.3), 0.3, 0.05);
  return Finish(b, 0.45);
}

Buffer Oil() {
  Rng rng(9);
  Svf f;
  Buffer b = Render(0.75, [&](double t) {
    // The centre falls from 900 to 400 Hz in half a second with a 250 Hz wobble on top, so the
    // cutoff stays at 150 Hz or more.
    const double cutoff = 900 - 500 * std::min(1.0, t / 0.5) + 250 * std::sin(kTwoPi * 13 * t);
    return f.Run(rng.Bipolar(), cutoff, 2.5, kRate) * Perc(t, 0.01, 0.2);
  });
  double phase = 0;
  Mix(b,
      Render(0.7,
             [&](double t) {
               const double fr = 1150 + 45 * std::sin(kTwoPi * 9 * t) - 120 * t;
               // The pitch wobbles and sinks, so the phase is summed step by step, as in Glide. It
               // lives outside the lambda and is captured by reference to last across calls.
               phase += kTwoPi * fr / kRate;
               return 0.35 * std::sin(phase) * Adsr(t, 0.4, 0.04, 0.1, 0.7, 0.25);
             }),
      1, 0.05);
  return Finish(b, 0.5);
}

Buffer Banana() {
  Rng rng(10);
  Buffer b = Glide(
      1500, 320, 0.18, 0.65, [](double t) { return Adsr(t, 0.45, 0.02, 0.1, 0.8, 0.18); }, 6, 0.015);
  Mix(b, NoiseBurst(rng, 0.15, BT::LowPass, 1200, 1.5, 0.002, 0.04), 0.6);
  return Finish(b, 0.45);
}

Buffer BeachBall() {
  Rng rng(11);
  double phase = 0;
  Buffer b = Render(0.55, [&](double t) {
    // The pitch swings around 210 Hz 13 times a second, up to about 270 Hz on the first crest, and
    // the swing dies with a 0.09 s time constant until the tone settles.
    const double f = 210 * (1 + 0.35 * std::exp(-t / 0.09) * std::sin(kTwoPi * 13 * t));
    phase += kTwoPi * f / kRate;
    return std::sin(phase) * Perc(t, 0.002, 0.16);
  });
  Mix(b, Thump(120, 80, 0.02, 0.05, 0.2), 0.7);
  Mix(b, NoiseBurst(rng, 0.05, BT::BandPass, 1800, 1, 0.0003, 0.006), 0.6);
  return Finish(b, 0.5);
}

Buffer Bird() {
  Rng rng(12);
  Buffer b(static_cast<std::size_t>(0.8 * kRate), 0.0f);
  // Six soft puffs of noise 0.11 s apart, each weaker than the one before, from full gain down to
  // 0.4.
  for (int k = 0; k < 6; ++k) {
    Mix(b, NoiseBurst(rng, 0.09, BT::LowPass, 1300, 0.9, 0.01, 0.025), 1.0 - 0.12 * k, 0.11 * k);
  }
  // Three chirps between the puffs, starting at 0.04, 0.20 and 0.36 s and each pitched higher.
  // With a 0.02 s time constant, a 0.07 s chirp covers about 97% of its upward slide.
  for (int k = 0; k < 3; ++k) {
    const double f0 = 2600 + 300 * k;
    Mix(b,
        Glide(
            f0, f0 * 1.55, 0.02, 0.07, [](double t) { return Perc(t, 0.004, 0.02); }, 40, 0.03),
        0.45, 0.04 + 0.16 * k);
  }
  return Finish(b, 0.45);
}

Buffer Barrier(int n) {
  Rng rng(700 + n);
  Buffer b = Thump(n ? 140 : 110, 70, 0.03, 0.08, 0.5);
  Mix(b, NoiseBurst(rng, 0.25, BT::BandPass, n ? 2500 : 1600, 0.8, 0.0005, 0.04), 1.2);
  // The nonzero variant rings on metal for up to 0.2 s; variant 0 uses lower partials with decays
  // of 0.06 s and less, giving a dull knock.
  if (n) {
    Mix(b, MetalRing(rng, 610, {1, 2.4, 3.9, 5.3}, {0.2, 0.12, 0.08, 0.05}, 0.5), 0.4);
  } else {
    Mix(b, MetalRing(rng, 300, {1, 2.7, 4.6}, {0.06, 0.04, 0.03}, 0.2), 0.5);
  }
  Mix(b, Clicks(rng, 14, 0.04, 0.5, 0.6, 2800), 0.45);
  return Finish(b, 0.55);
}

Buffer Snow() {
  Rng rng(13);
  Buffer b = Thump(105, 70, 0.03, 0.07, 0.3);
  Buffer grains(static_cast<std::size_t>(0.45 * kRate), 0.0f);
  // Gain falls with the grain's number, not its start time, which is drawn separately; this gives
  // a mix of loud and faint grains throughout. The divisor must stay above the last index: at g =
  // 39 the factor is still about 0.13.
  for (int g = 0; g < 40; ++g) {
    Mix(grains,
        NoiseBurst(rng, 0.03, BT::LowPass, rng.Range(1800, 3500), 0.7, 0.0005, rng.Range(0.002, 0.006)),
        rng.Range(0.2, 0.7) * (1 - g / 45.0), 0.3 * std::pow(rng.Uniform(), 1.3));
  }
  Mix(b, grains, 0.9);
  Mix(b, NoiseBurst(rng, 0.4, BT::LowPass, 1500, 0.7, 0.005, 0.08), 0.5);
  return Finish(b, 0.5);
}

// The recipe table lists functions without arguments, so these wrappers fix the variant number at
// compile time: PengN<3> is a plain function that calls Peng(3).
template <int N>
Buffer PengN() {
  return Peng(N);
}
template <int N>
Buffer CarImpactN() {
  return CarImpact(N);
}
template <int N>
Buffer ExplodeN() {
  return Explode(N);
}
template <int N>
Buffer KengN() {
  return Keng(N);
}
template <int N>
Buffer FangN() {
  return Fang(N);
}
template <int N>
Buffer BangN() {
  return Bang(N);
}
template <int N>
Buffer BarrierN() {
  return Barrier(N);
}

}  // namespace

// Builds the table that ties each sound name to its rate and its function. Functions are listed,
// not called, so nothing is rendered here. Mind the numbering: the peng and car_impact names match
// their template argument, while the other numbered variants count from 0, so sound_keng_1 is
// KengN<0>.
std::vector<Recipe> EffectRecipes() {
  // The listed rate has to be the one the kit renders at, or the sounds would play at the wrong
  // pitch and speed.
  constexpr int r = kRate;
  return {
      {"sound_click_tap", r, ClickTap},
      {"sound_change_page", r, ChangePage},
      {"sfx_beep", r, Beep},
      {"sfx_hit_vehicle_first", r, HitVehicleFirst},
      {"sound_peng1", r, PengN<1>},
      {"sound_peng2", r, PengN<2>},
      {"sound_peng3", r, PengN<3>},
      {"sound_peng4", r, PengN<4>},
      {"sound_peng5", r, PengN<5>},
      {"sound_peng6", r, PengN<6>},
      {"sound_peng7", r, PengN<7>},
      {"sound_peng8", r, PengN<8>},
      {"car_impact_0", r, CarImpactN<0>},
      {"car_impact_1", r, CarImpactN<1>},
      {"car_impact_2", r, CarImpactN<2>},
      {"car_impact_3", r, CarImpactN<3>},
      {"car_impact_4", r, CarImpactN<4>},
      {"sound_explode1", r, ExplodeN<0>},
      {"sound_explode2", r, ExplodeN<1>},
      {"sfx_hit_hump", r, HitHump},
      {"sound_right1", r, Right},
      {"sound_wrong1", r, Wrong},
      {"sound_keng_1", r, KengN<0>},
      {"sound_keng_2", r, KengN<1>},
      {"sound_keng_3", r, KengN<2>},
      {"sound_teng1", r, Teng},
      {"sound_heart", r, Heart},
      {"sound_fang1", r, FangN<0>},
      {"sound_fang2", r, FangN<1>},
      {"sound_fang3", r, FangN<2>},
      {"sound_oil_got", r, OilGot},
      {"sound_bang1", r, BangN<0>},
      {"sound_bang2", r, BangN<1>},
      {"sfx_moo", r, Moo},
      {"sfx_cash", r, Cash},
      {"sfx_fruit_2", r, Fruit},
      {"sound_oil1", r, Oil},
      {"sfx_hit_banana", r, Banana},
      {"sfx_hit_beachball", r, BeachBall},
      {"sfx_hit_bird", r, Bird},
      {"sfx_hit_barrier_1", r, BarrierN<0>},
      {"sfx_hit_barrier_2", r, BarrierN<1>},
      {"sfx_hit_snow", r, Snow},
  };
}

}  // namespace soundgen
