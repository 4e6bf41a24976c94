/*
 * Holds the transform, mask and bounds arithmetic of a display node. Matrices are built from the
 * live fields at each call, walking up the parents, so nothing needs invalidating when a field
 * changes. Bounds are gathered recursively, with each object measured directly in the target
 * space.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace plat {

DisplayObject::~DisplayObject() {
  if (mask_) mask_->maskOf_--;
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool DisplayObject::onStage() const { return root() == Stage::RootPtr(); }

// Keeps maskOf_ on the mask equal to the number of objects using it; the destructor gives its
// count back. An object cannot mask itself.
void DisplayObject::setMask(ObjPtr mask) {
  if (mask.get() == this) mask = nullptr;
  if (mask_) mask_->maskOf_--;
  mask_ = std::move(mask);
  if (mask_) mask_->maskOf_++;
}

Matrix DisplayObject::localMatrix() const {
  Matrix m = Matrix::Scale(scaleX, scaleY);
  // Scaling comes before rotation, so scaleX acts along the object's own axis. Neither moves the
  // origin, so the translation can be written in directly.
  if (rotation != 0) m = m.then(Matrix::Rotate(rotation));
  m.tx = x;
  m.ty = y;
  return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = localMatrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->localMatrix());
  return m;
}

// Goes up to the root and back down into space; a null space stops at the root.
Matrix DisplayObject::matrixTo(const DisplayObject* space) const {
  if (space == this) return {};
  Matrix m = concatenatedMatrix();
  if (space) m = m.then(space->concatenatedMatrix().inverted());
  return m;
}

namespace {

void Unite(Rect& acc, bool& any, const Rect& r) {
  if (r.w < 0 || r.h < 0) return;
  // The first rectangle is copied, because uniting it with the blank acc would pull in a place
  // nothing occupies.
  if (!any) {
    acc = r;
    any = true;
    return;
  }
  const double l = std::min(acc.x, r.x), t = std::min(acc.y, r.y);
  const double rr = std::max(acc.right(), r.right()), b = std::max(acc.bottom(), r.bottom());
  acc = {l, t, rr - l, b - t};
}

}  // namespace

bool DisplayObject::collectBounds(const Matrix& m, Rect& out) const {
  Rect acc;
  bool any = false;
  if (auto own = ownBounds(m)) Unite(acc, any, *own);
  if (const Container* c = asContainer()) {
    for (const ObjPtr& child : c->children()) {
      // Hidden children and masks add nothing, but this object's own visible flag is not
      // consulted.
      if (!child->visible || child->isMask()) continue;
      Rect r;
      if (!child->collectBounds(child->localMatrix().then(m), r)) continue;
      if (child->mask()) {
        r = r.intersected(child->maskRectUnder(m));
        if (r.empty()) continue;
      }
      Unite(acc, any, r);
    }
  }
  out = any ? acc : Rect{};
  return any;
}

Rect DisplayObject::maskRectUnder(const Matrix& parentToTarget) const {
  if (!mask_) return {};
  // The mask may sit elsewhere in the tree, so its matrix runs up to the root and back down to
  // this object's parent. Without a shared root, its own matrix is taken as relative to that
  // parent.
  Matrix toParent = mask_->concatenatedMatrix();
  if (parent_ && mask_->root() == root())
    toParent = toParent.then(static_cast<const DisplayObject*>(parent_)->concatenatedMatrix().inverted());
  return mask_->boundsUnder(toParent.then(parentToTarget));
}

Rect DisplayObject::boundsUnder(const Matrix& m) const {
  Rect r;
  collectBounds(m, r);
  return r;
}

Rect DisplayObject::bounds(const DisplayObject* space) const { return boundsUnder(matrixTo(space)); }

double DisplayObject::width() const { return boundsUnder(localMatrix()).w; }
double DisplayObject::height() const { return boundsUnder(localMatrix()).h; }

void DisplayObject::setWidth(double w) {
  const double cur = width();
  // Scales by ratio: at width 50 and scaleX 2, asking for 100 gives scaleX 4. A zero width has no
  // ratio and is left alone.
  if (cur > 0 && std::isfinite(w)) scaleX *= w / cur;
}

void DisplayObject::setHeight(double h) {
  const double cur = height();
  if (cur > 0 && std::isfinite(h)) scaleY *= h / cur;
}

}  // namespace plat
