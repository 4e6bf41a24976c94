/*
 * Turns volume and pan into side gains: volume 1 with pan 0.5 gives 0.5 left and 1 right.
 */
#include "platform/audio/SoundTransform.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

// NaN is tested first because std::clamp would pass it through.
double Clean(double v, double lo, double hi) { return std::isnan(v) ? 0 : std::clamp(v, lo, hi); }

}  // namespace

double SoundTransform::LeftGain() const {
  return Clean(volume, 0, 16) * (1 - std::max(Clean(pan, -1, 1), 0.0));
}

double SoundTransform::RightGain() const {
  return Clean(volume, 0, 16) * (1 + std::min(Clean(pan, -1, 1), 0.0));
}

}  // namespace plat
