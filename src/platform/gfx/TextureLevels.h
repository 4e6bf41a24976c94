#pragma once
// Pre-filtered smaller copies of a repeating texture, made once: level
// (i, j) is the texture 2^i times narrower and 2^j times lower, each texel
// the mean of the 2^i x 2^j texels it stands for (premultiplied, rounded).
// A renderer that steps more than one texel a pixel samples the level that
// brings the step back under two, so far detail turns into its average
// colour instead of noise. Level (0, 0) is the texture itself, not a copy.
//
// Also per vertical level: a one-texel-wide column of each row's mean over
// the middle half of the texture (the verge between its two edges).
#include <vector>

#include "platform/gfx/Bitmap.h"

namespace plat {

class TextureLevels {
 public:
  // Levels up to 2^maxX narrower and 2^maxY lower, as far as the sizes
  // halve evenly. The base must outlive this.
  TextureLevels(const Bitmap& base, int maxX, int maxY);

  int levelsX() const { return nx_; }  // levels across, 1 for the base alone
  int levelsY() const { return ny_; }
  // Level (i, j), clamped into the levels there are.
  const Bitmap& level(int i, int j) const;
  // The middle-half row means of vertical level j (clamped), 1 wide.
  const Bitmap& middle(int j) const;

  // The level for a step of `step` texels a pixel: floor(log2(step)), 0
  // for steps under 2 (and for a step that is not a number).
  static int LevelFor(double step);

 private:
  const Bitmap* base_;
  int nx_ = 1, ny_ = 1;
  std::vector<Bitmap> levels_;  // (i, j) at j * nx_ + i; (0, 0) left empty
  std::vector<Bitmap> middle_;  // per j
};

}  // namespace plat
