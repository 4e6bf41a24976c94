#pragma once
// Draws a Graphics command list into a bitmap: the pixel-exact fast paths
// (one-pixel horizontal and vertical lines, axis-aligned rectangle fills,
// tiled bitmap fills) directly, everything else through cairo on the same
// memory. The fast paths allocate nothing; cairo is only set up when a
// command needs it.
#include "platform/base/Geometry.h"

namespace plat {

class Bitmap;
class Graphics;

class GraphicsRasterizer {
 public:
  // m maps canvas units to target pixels; ct applies to every painted colour;
  // clip is in target pixels (pixels whose centres lie inside).
  static void Draw(Bitmap& target, const Graphics& g, const Matrix& m, const ColorTransform* ct,
                   const Rect* clip);
};

}  // namespace plat
