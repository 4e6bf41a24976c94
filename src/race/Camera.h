#pragma once
// The position from which a race is drawn: x across the road (road units,
// centre 0), y the height as the road renderer takes it, z along the road
// (segments). The player's car writes them every tick; the frame renderer
// reads them. Also a flat follow camera with bounds, a saved position and a
// random shake drift, which the race does not use.
#include <cstdint>

#include "platform/base/Geometry.h"

namespace torvane {

class Camera {
 public:
  static constexpr double noBounds = 12345678;  // all four bounds at this: unbounded

  // Shake-cam drift (ticks and pixels).
  static double shakeCamToX, shakeCamToY, shakeCamX, shakeCamY, shakeCamDX, shakeCamDY;
  static int32_t shakeCamTimer, shakeCamTimerMax;

  double x = 0, y = 0, z = 0;
  double oldX = 0, oldY = 0;  // previous x, y of the follow camera
  double cx = 0, cy = 0;      // the follow camera's target
  double maxX = 0, maxY = 0, minX = 0, minY = 0;
  double toDX = 0, toDY = 0;  // smoothed look-ahead
  double toX = 0, toY = 0;
  double scale = 1;
  double savedx = 0, savedy = 0;  // PushPos

  Camera() { Reset(); }
  // Position, follow state and bounds 0, scale 1.
  void Reset();
  // Bounds to noBounds; every race start.
  void ResetBounds();

  // --- flat follow camera ---
  // Follows the target with a look-ahead along the velocity (5 per unit of
  // speed, speed clamped to 3..10, none below 3), eased a tenth a call; the
  // view's top-left is the target less (320, 240), held within the bounds.
  void UpdatePosition(double targetX, double targetY, plat::Point velocity);
  void PushPos();
  void PopPos();
  // One tick of the shake drift; speed in road units per tick.
  static void UpdateShakeCam(double speed);
};

}  // namespace torvane
