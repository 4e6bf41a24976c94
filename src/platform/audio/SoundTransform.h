#pragma once
// Volume and pan of a channel or of the whole output.

namespace plat {

struct SoundTransform {
  double volume = 1;  // 0 silent .. 1 full
  double pan = 0;     // -1 left .. 1 right

  // Gains of the left and right outputs: a pan towards one side lowers the
  // other side only, so a centred sound plays at full volume on both.
  double LeftGain() const;
  double RightGain() const;
};

}  // namespace plat
