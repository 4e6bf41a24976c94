#pragma once
// The base of the display tree: a transform (x, y, scale, rotation), alpha,
// visibility, a colour transform, an optional colour-matrix filter, an
// optional rectangular mask, and values code stores on the object. Objects
// are shared (std::shared_ptr); a parent owns its children.
//
// Units: stage pixels, y down; rotation in radians, positive clockwise.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/Geometry.h"
#include "platform/display/EventSource.h"

namespace plat {

class Container;
class DisplayObject;
class Bitmap;
using ObjPtr = std::shared_ptr<DisplayObject>;

class DisplayObject : public EventSource, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  std::string name;  // instance name
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;  // radians
  double alpha = 1;     // 0..1, multiplies down the tree
  bool visible = true;  // invisible objects are neither drawn nor hit
  bool mouseEnabled = true;
  ColorTransform colorTransform;      // concatenated with the ancestors'
  std::optional<ColorMatrix> filter;  // applied to the drawn subtree
  bool cacheAsBitmap = false;         // a hint only

  // Values stored on the object by code (button callbacks, cell data).
  std::unordered_map<std::string, std::any> props;
  template <class T>
  T* prop(const std::string& key) {
    auto it = props.find(key);
    return it == props.end() ? nullptr : std::any_cast<T>(&it->second);
  }

  // ---- tree ----
  Container* parent() const { return parent_; }
  // The topmost ancestor (this when it has no parent).
  const DisplayObject* root() const;
  bool onStage() const;
  virtual Container* asContainer() { return nullptr; }
  virtual const Container* asContainer() const { return nullptr; }

  // ---- mask: only the mask's bounding rectangle counts ----
  // The mask object itself is not drawn while it masks. It is placed in the
  // tree like any object; one outside the tree is read in the masked
  // object's parent space.
  void setMask(ObjPtr mask);
  const ObjPtr& mask() const { return mask_; }
  bool isMask() const { return maskOf_ > 0; }
  // The mask's bounding box through the matrix of this object's parent
  // space; empty without a mask.
  Rect maskRectUnder(const Matrix& parentToTarget) const;

  // ---- geometry ----
  Matrix localMatrix() const;         // own space -> parent space
  Matrix concatenatedMatrix() const;  // own space -> root space
  // Own space -> the space of `space` (null: the root's space).
  Matrix matrixTo(const DisplayObject* space) const;
  Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
  Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }
  // Bounds of the content (children included, invisible ones and masks left
  // out, masked content cut to its mask) at the current frame, in the given
  // space (null: the root's). Empty (w = h = 0) when nothing is drawn.
  Rect bounds(const DisplayObject* space) const;
  Rect boundsUnder(const Matrix& m) const;  // content through m
  double width() const;                     // in the parent's space
  double height() const;
  void setWidth(double w);  // sets scaleX from the bounds
  void setHeight(double h);

  // ---- what each kind supplies ----
  // Bounds of the object's own drawing (no children) through m; none when it
  // draws nothing.
  virtual std::optional<Rect> ownBounds(const Matrix& m) const { return std::nullopt; }
  // Draws the object's own content (no children) through m.
  virtual void drawOwn(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip) {}
  // Whether a point of own space hits the own content.
  virtual bool hitOwn(Point local) const { return false; }
  // Whether the object can be an event target (containers and text fields);
  // a hit on plain art makes its nearest interactive ancestor the target.
  virtual bool interactive() const { return false; }
  // Drops cached rasterisations (they are rebuilt on the next draw).
  virtual void dropCaches() {}
  // A shared, unchanging bitmap that is exactly the own content drawn
  // through m onto transparent pixels, when there is one (m then places it
  // with its top-left on pixel (0, 0)); none otherwise.
  virtual std::shared_ptr<const Bitmap> sharedPicture(const Matrix& m) const { return nullptr; }

 protected:
  DisplayObject* eventOwner() override { return this; }

 private:
  friend class Container;
  bool collectBounds(const Matrix& m, Rect& out) const;
  Container* parent_ = nullptr;
  ObjPtr mask_;
  int maskOf_ = 0;  // how many objects use this one as their mask
};

}  // namespace plat
