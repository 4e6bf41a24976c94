#pragma once
// Where the stage shows in a window: scaled by one factor so that it fits,
// centred, with black bars on the two sides it does not reach. Maps window
// pixels to stage pixels and back.
#include "platform/base/Geometry.h"
#include "platform/base/StageSize.h"

namespace plat {

class StageViewport {
 public:
  // The stage fitted into a window of that size (sizes below 1 count as 1).
  static StageViewport Fit(int windowW, int windowH, int stageW = StageSize::width,
                           int stageH = StageSize::height);

  // Where the stage is drawn, in window pixels.
  const IRect& rect() const { return rect_; }
  // A window point as a stage point; a point on a bar lies off the stage.
  Point toStage(Point window) const;
  Point toWindow(Point stage) const;
  // Whether a window point lies on the stage's picture rather than a bar.
  bool onStage(Point window) const;

 private:
  IRect rect_;
  int stageW_ = StageSize::width, stageH_ = StageSize::height;
};

}  // namespace plat
