#pragma once
// One pre-rendered frame of a library clip: its bitmap and the bitmap's
// offset from the clip's registration point, with the flat draw operations.
//
// In every draw (u, v) is a point in clip space (registration point at 0, 0);
// it is the bitmap pixel (u - xoffset, v - yoffset). x, y is where the
// registration point lands on the destination; s is a scale, a an angle in
// radians (positive turns clockwise on screen). ct may be null (none).
// `smooth` is accepted and ignored: bitmaps are always drawn unsmoothed.
// An empty frame (no bitmap) draws nothing. No draw allocates.
#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/gfx/Bitmap.h"

namespace plat {
class Graphics;
}

namespace torvane {

class DisplayObjFrame {
 public:
  static plat::Matrix mat;  // scratch matrix shared by every frame's draws

  plat::BitmapPtr bitmapData;         // none for an empty frame; may be shared: read only
  double xoffset = 0, yoffset = 0;    // bitmap top-left from the registration point (pixels, whole)
  plat::Rect sourceRect{0, 0, 1, 1};  // (0, 0, bitmap width, bitmap height)
  plat::Point point;                  // reused destination point of RenderAt

  bool empty() const { return !bitmapData; }
  int width() const { return bitmapData ? bitmapData->width() : 0; }
  int height() const { return bitmapData ? bitmapData->height() : 0; }

  // Pixel copy of the whole bitmap with its top-left at (x + xoffset,
  // y + yoffset): destination pixels are replaced, alpha included.
  void RenderAt(plat::Bitmap& bd, double x, double y);
  // Mirrored left to right about the registration point; alpha blended.
  void RenderAtXFlip(plat::Bitmap& bd, double x, double y);
  // (x, y) + s R(a) (u, v), through ct, alpha blended.
  void RenderAtRotScaled(plat::Bitmap& bd, double x, double y, double s = 1, double a = 0,
                         const plat::ColorTransform* ct = nullptr, bool smooth = false);
  // (x, y) + s R(a) (-u, v): mirrored, then turned and scaled.
  void RenderAtRotScaled_Xflip(plat::Bitmap& bd, double x, double y, double s = 1, double a = 0,
                               const plat::ColorTransform* ct = nullptr, bool smooth = false);
  // As RenderAtRotScaled, colours added to the destination; ct is ignored.
  void RenderAtRotScaledAdditive(plat::Bitmap& bd, double x, double y, double s = 1, double a = 0,
                                 const plat::ColorTransform* ct = nullptr, bool smooth = false);
  // (x, y) + s R(a) (u, v) + (s - 1)(ox, oy): scaled about (x - ox, y - oy).
  void RenderAtRotScaledWithOffset(plat::Bitmap& bd, double x, double y, double s = 1, double a = 0,
                                   const plat::ColorTransform* ct = nullptr, bool smooth = false,
                                   double ox = 0, double oy = 0);
  // (x, y) + s R(a) (u, v) - s (sx, sy), drawn only inside rect; rect.x and
  // rect.y are first set to x and y (the caller's rectangle changes).
  void RenderAtRotScaled_SourceRect(plat::Bitmap& bd, double x, double y, double s, double a,
                                    const plat::ColorTransform* ct, bool smooth, plat::Rect& rect,
                                    int32_t sx = 0, int32_t sy = 0);
  // Fills the frame's rectangle, scaled by s about (x, y), on a vector
  // canvas with the bitmap as an unrepeated fill; a and ct are ignored.
  // An empty frame adds nothing.
  void RenderAtRotScaled_Graphics(plat::Graphics& g, double x, double y, double s = 1, double a = 0,
                                  const plat::ColorTransform* ct = nullptr, bool smooth = false);
  // True when an alpha-255 pixel of the bitmap, its top-left at (x + xoffset,
  // y + yoffset), lies on an alpha-255 pixel of bd; s, a and ct are ignored.
  // An empty frame hits nothing.
  bool HitTestRotScaled(const plat::Bitmap& bd, double x, double y, double s = 1, double a = 0,
                        const plat::ColorTransform* ct = nullptr, bool smooth = false) const;
  // Frees the bitmap (the frame becomes empty).
  void Remove();
};

}  // namespace torvane
