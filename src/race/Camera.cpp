/*
 * Moves a view after a target, looking ahead along its velocity and keeping within optional
 * bounds. A separate random shake offset, shared by all cameras, is worked out here but not added
 * to x and y.
 */
#include "race/Camera.h"
#include "frame/Defs.h"

#include <algorithm>
#include <cmath>

#include "frame/Utils.h"

namespace torvane {

double Camera::shakeCamToX = 0, Camera::shakeCamToY = 0, Camera::shakeCamX = 0, Camera::shakeCamY = 0,
       Camera::shakeCamDX = 0, Camera::shakeCamDY = 0;
int32_t Camera::shakeCamTimer = 50, Camera::shakeCamTimerMax = 50;

void Camera::Reset() {
  x = y = z = 0;
  oldX = oldY = 0;
  cx = cy = 0;
  maxX = maxY = minX = minY = 0;
  toDX = toDY = 0;
  scale = 1;
  toX = toY = 0;
}

void Camera::ResetBounds() { minX = maxX = minY = maxY = noBounds; }

void Camera::UpdatePosition(double targetX, double targetY, plat::Point velocity) {
  oldX = x;
  oldY = y;
  cx = targetX;
  cy = targetY;
  double aheadX = 0, aheadY = 0;
  const double len = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
  if (len >= 3) {
    const double l = std::clamp(len, 3.0, 10.0);
    // Velocity (6, 8) has length 10 and gives (30, 40); faster targets get no more. Below length 3
    // the look-ahead eases back to 0.
    aheadX = velocity.x / len * l * 5;
    aheadY = velocity.y / len * l * 5;
  }
  // Covers a tenth of the gap per call: towards 30 it goes 0, 3, 5.7.
  toDX += (aheadX - toDX) * 0.1;
  toDY += (aheadY - toDY) * 0.1;
  x = targetX - 320 + toDX;
  y = targetY - 240 + toDY;
  if (minX != noBounds && minY != noBounds) {
    // The upper limit is applied last, so it wins when the bounds are smaller than the display.
    x = std::min(std::max(x, minX), maxX - Defs::displayarea_w);
    y = std::min(std::max(y, minY), maxY - Defs::displayarea_h);
  }
  scale = 1;
}

void Camera::PushPos() {
  // Holds one position; a second push overwrites the first.
  savedx = x;
  savedy = y;
}

void Camera::PopPos() {
  x = savedx;
  y = savedy;
}

void Camera::UpdateShakeCam(double speed) {
  if (--shakeCamTimer <= 0) {
    shakeCamTimer = Utils::RandBetweenInt(5, 20);
    shakeCamTimerMax = shakeCamTimer;
    const double amp = Utils::ScaleTo(2, 20, 0, 30, speed);
    shakeCamToX = Utils::RandBetweenFloat(-amp, amp);
    shakeCamToY = Utils::RandBetweenFloat(-amp, amp);
    // Starts from the current offset, so the shake never jumps: a gap of 10 over 5 calls moves 2
    // each.
    shakeCamDX = (shakeCamToX - shakeCamX) / shakeCamTimer;
    shakeCamDY = (shakeCamToY - shakeCamY) / shakeCamTimer;
  }
  shakeCamX += shakeCamDX;
  shakeCamY += shakeCamDY;
}

}  // namespace torvane
