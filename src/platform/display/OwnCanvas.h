#pragma once
// What a display object with a vector canvas of its own (Shape, Sprite)
// does with it, beside GraphicsBoundsUnder (BoundsMath.h) for its bounds.
#include "platform/base/Geometry.h"
#include "platform/gfx/Graphics.h"

namespace plat {

class Bitmap;

// The canvas into target through m, ct (none when identity) and clip.
void DrawOwnCanvas(const Graphics& g, Bitmap& target, const Matrix& m, const ColorTransform& ct,
                   const Rect& clip);
// Whether the local point lies in the canvas's bounds, edges included.
bool HitOwnCanvas(const Graphics& g, Point local);

}  // namespace plat
