/*
 * Draws a display subtree depth first, parents under their children. Draw and DrawPlaced differ in
 * how much of the object's own state they apply, then both hand a clip already cut to the target
 * to DrawTree, which draws the object's own content and sends each child back through DrawPlaced.
 */
#include "platform/display/Renderer.h"

#include <cmath>

#include "platform/display/Container.h"

namespace plat {

namespace {

Rect TargetRect(const Bitmap& b) { return {0, 0, double(b.width()), double(b.height())}; }

}  // namespace

void Renderer::Draw(Bitmap& target, DisplayObject& obj, const Matrix& m, const ColorTransform* ct,
                    const Rect* clip) {
  Rect c = TargetRect(target);
  if (clip) c = c.intersected(*clip);
  if (c.empty()) return;
  DrawTree(target, obj, m, ct ? *ct : ColorTransform{}, c, false);
}

void Renderer::DrawPlaced(Bitmap& target, DisplayObject& obj, const Matrix& parentToTarget,
                          const ColorTransform& parentCt, const Rect& clip) {
  if (!obj.visible || obj.isMask()) return;
  ColorTransform ct = obj.colorTransform;
  // Alpha goes in before the parent's transform: alpha 0.5 on an aMul of 0.8 passes on 0.4.
  ct.aMul *= obj.alpha;
  ct = ct.then(parentCt);
  Rect c = clip.intersected(TargetRect(target));
  // The mask rectangle is asked for in the parent's space, so the object's own matrix is not part
  // of it.
  if (obj.mask()) c = c.intersected(obj.maskRectUnder(parentToTarget));
  if (c.empty()) return;
  DrawTree(target, obj, obj.localMatrix().then(parentToTarget), ct, c, true);
}

void Renderer::DrawTree(Bitmap& target, DisplayObject& obj, const Matrix& m, const ColorTransform& ct,
                        const Rect& clip, bool ownFilter) {
  // The inner call passes false for ownFilter; otherwise the same filter would open layer after
  // layer without end.
  if (ownFilter && obj.filter) {
    // Draw the subtree into a layer, filter it, then lay it down.
    const Rect b = obj.boundsUnder(m).intersected(clip);
    if (b.empty()) return;
    const int x0 = int(std::floor(b.x)), y0 = int(std::floor(b.y));
    const int x1 = int(std::ceil(b.right())), y1 = int(std::ceil(b.bottom()));
    Bitmap layer(x1 - x0, y1 - y0, true, 0);
    // Moves the layer's corner to its pixel (0, 0): with b.x = 10.4, x0 is 10 and the content
    // starts at 0.4 in the layer.
    const Matrix shift = Matrix::Translate(-x0, -y0);
    const Rect lclip{clip.x - x0, clip.y - y0, clip.w, clip.h};
    DrawTree(layer, obj, m.then(shift), ct, lclip.intersected(TargetRect(layer)), false);
    layer.applyColorMatrix(*obj.filter);
    // The colour transform was already applied inside the layer, so none is passed here. The layer
    // was rounded outwards, hence the clip again.
    target.draw(layer, Matrix::Translate(x0, y0), nullptr, Blend::Normal, &clip);
    return;
  }
  obj.drawOwn(target, m, ct, clip);
  Container* c = obj.asContainer();
  if (!c) return;
  // Drawing never changes the tree, so the child list is stable here.
  for (const ObjPtr& child : c->children()) DrawPlaced(target, *child, m, ct, clip);
}

std::shared_ptr<const Bitmap> Renderer::SharedPicture(const DisplayObject& obj, const Matrix& m, int w,
                                                      int h) {
  const DisplayObject* at = &obj;
  Matrix mm = m;
  // Follows the single drawable child down to an object that is not a container, joining matrices
  // on the way. A container with bounds of its own, a second drawable child, or a child with a
  // mask, filter, alpha or colour change ends the search with none.
  while (const Container* c = at->asContainer()) {
    if (at->ownBounds(mm)) return nullptr;
    const DisplayObject* only = nullptr;
    for (const ObjPtr& child : c->children()) {
      if (!child->visible || child->isMask()) continue;
      if (only) return nullptr;
      only = child.get();
    }
    if (!only || only->mask() || only->filter || only->alpha != 1 || !only->colorTransform.identity())
      return nullptr;
    mm = only->localMatrix().then(mm);
    at = only;
  }
  std::shared_ptr<const Bitmap> pic = at->sharedPicture(mm);
  if (!pic || pic->width() != w || pic->height() != h) return nullptr;
  return pic;
}

void Renderer::DropCaches(DisplayObject& obj) {
  obj.dropCaches();
  if (Container* c = obj.asContainer())
    for (const ObjPtr& child : c->children()) DropCaches(*child);
}

}  // namespace plat
