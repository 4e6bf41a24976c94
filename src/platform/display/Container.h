#pragma once
// A display object with children, drawn in order (later over earlier).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace plat {

class Container : public DisplayObject {
 public:
  ~Container() override;

  Container* asContainer() override { return this; }
  const Container* asContainer() const override { return this; }
  bool interactive() const override { return true; }

  // Adds on top; a child with another parent moves here, one already here
  // moves to the top. Returns the child.
  ObjPtr add(ObjPtr child);
  // Inserts at index (0 is under every other child), clamped to the count.
  ObjPtr addAt(ObjPtr child, int index);
  // Removes a child of this container; none when it is not one.
  ObjPtr remove(const DisplayObject* child);
  ObjPtr removeAt(int index);
  void removeAll();  // last to first

  int count() const { return static_cast<int>(children_.size()); }
  const ObjPtr& at(int index) const;              // none outside 0..count-1
  int indexOf(const DisplayObject* child) const;  // -1 when not a child
  void setIndex(const DisplayObject* child, int index);
  // Whether obj is this container or lies anywhere below it.
  bool contains(const DisplayObject* obj) const;
  const std::vector<ObjPtr>& children() const { return children_; }

  // The first child of that instance name, or none.
  ObjPtr byName(std::string_view name) const;
  // A descendant by a dotted path of instance names ("inner.race.textInfo1").
  ObjPtr find(std::string_view path) const;
  template <class T>
  std::shared_ptr<T> find(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(find(path));
  }

  // Off: children take no pointer events; the container is the target.
  bool mouseChildren = true;

 protected:
  // Called after the child list changed (clips keep their timeline order).
  virtual void childRemoved(DisplayObject* child) {}

 private:
  void adopt(const ObjPtr& child);
  void release(DisplayObject* child);
  std::vector<ObjPtr> children_;
};

}  // namespace plat
