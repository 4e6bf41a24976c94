/*
 * Simulates a room: parallel damped combs build the decaying tail and all-passes in series thicken
 * it. Delay lines persist between Run calls, so samples must arrive in order.
 */
#include "Reverb.h"

namespace soundgen {

Reverb::Reverb(int rate, double roomSize, double damping) : feedback_(0.7 + 0.28 * roomSize), damp_(damping) {
  const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int allPassLengths[] = {556, 441, 341, 225};
  // At 22050 Hz the first comb is 1116 / 2 + 1 = 559 samples; the added one keeps any line from
  // being empty.
  const double scale = rate / 44100.0;
  for (int n : combLengths) {
    Comb c;
    c.line.assign(static_cast<std::size_t>(n * scale) + 1, 0.0f);
    combs_.push_back(c);
  }
  for (int n : allPassLengths) {
    AllPass a;
    a.line.assign(static_cast<std::size_t>(n * scale) + 1, 0.0f);
    allPasses_.push_back(a);
  }
}

double Reverb::Run(double x) {
  double out = 0;
  const double in = x * 0.015;
  for (Comb& c : combs_) {
    const double y = c.line[c.pos];
    c.store = y * (1 - damp_) + c.store * damp_;
    c.line[c.pos] = static_cast<float>(in + c.store * feedback_);
    c.pos = (c.pos + 1) % c.line.size();
    out += y;
  }
  for (AllPass& a : allPasses_) {
    const double b = a.line[a.pos];
    a.line[a.pos] = static_cast<float>(out + b * 0.5);
    a.pos = (a.pos + 1) % a.line.size();
    out = b - out;
  }
  return out;
}

}  // namespace soundgen
