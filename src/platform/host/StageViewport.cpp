/*
 * Fits a stage into a window at one scale and converts points both ways, using the rectangle and
 * stage size that the fit worked out.
 */
#include "platform/host/StageViewport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plat {

StageViewport StageViewport::Fit(int windowW, int windowH, int stageW, int stageH) {
  StageViewport v;
  v.stageW_ = std::max(stageW, 1);
  v.stageH_ = std::max(stageH, 1);
  const int64_t w = std::max(windowW, 1), h = std::max(windowH, 1);
  IRect& r = v.rect_;
  // Cross-multiplied in 64 bits to compare the shapes without division. A 1000 x 480 window with
  // an 800 x 480 stage compares 480000 with 384000, so height limits: the picture is 800 wide at x
  // = 100.
  if (w * v.stageH_ <= h * v.stageW_) {  // the width limits the scale: bars above and below
    r.w = static_cast<int>(w);
    r.h = std::max(1, static_cast<int>(std::lround(double(w) * v.stageH_ / v.stageW_)));
  } else {  // bars left and right
    r.h = static_cast<int>(h);
    r.w = std::max(1, static_cast<int>(std::lround(double(h) * v.stageW_ / v.stageH_)));
  }
  r.x = static_cast<int>((w - r.w) / 2);
  r.y = static_cast<int>((h - r.h) / 2);
  return v;
}

Point StageViewport::toStage(Point window) const {
  return {(window.x - rect_.x) * stageW_ / rect_.w, (window.y - rect_.y) * stageH_ / rect_.h};
}

Point StageViewport::toWindow(Point stage) const {
  return {rect_.x + stage.x * rect_.w / stageW_, rect_.y + stage.y * rect_.h / stageH_};
}

bool StageViewport::onStage(Point window) const {
  const Point s = toStage(window);
  return s.x >= 0 && s.y >= 0 && s.x < stageW_ && s.y < stageH_;
}

}  // namespace plat
