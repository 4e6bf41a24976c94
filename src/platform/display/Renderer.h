#pragma once
// Draws display subtrees into bitmaps: the stage composite, a clip frame
// pre-render, the page-change pictures. Matrices and colour transforms
// concatenate down the tree (alpha folds into the colour transform);
// invisible objects and masks are skipped, a mask cuts its object to the
// mask's bounding box, a colour-matrix filter is applied to the drawn
// subtree of its object. Works for objects on the stage or not.
#include "platform/base/Geometry.h"
#include "platform/display/DisplayObject.h"
#include "platform/gfx/Bitmap.h"

namespace plat {

class Renderer {
 public:
  // Draws obj's content through m as a clip is drawn into a bitmap: obj's own
  // transform, colour transform, alpha, visibility, mask and filter are
  // ignored; everything below it applies. clip is in target pixels.
  static void Draw(Bitmap& target, DisplayObject& obj, const Matrix& m = {},
                   const ColorTransform* ct = nullptr, const Rect* clip = nullptr);
  // Draws obj as a child drawn in a parent space that parentToTarget maps to
  // the target, with the parent's accumulated colour transform.
  static void DrawPlaced(Bitmap& target, DisplayObject& obj, const Matrix& parentToTarget,
                         const ColorTransform& parentCt, const Rect& clip);
  // When drawing obj through m (as Draw does) onto a transparent w x h
  // bitmap gives exactly an existing shared picture (a single unscaled SVG
  // layer), that picture; none otherwise. Saves the copy.
  static std::shared_ptr<const Bitmap> SharedPicture(const DisplayObject& obj, const Matrix& m, int w, int h);
  // Frees the cached rasterisations of every object of the subtree.
  static void DropCaches(DisplayObject& obj);

 private:
  static void DrawTree(Bitmap& target, DisplayObject& obj, const Matrix& m, const ColorTransform& ct,
                       const Rect& clip, bool ownFilter);
};

}  // namespace plat
