/*
 * Keeps an ordered list of shared children and each child's parent pointer in step with it.
 * Insertions go through addAt and removals through removeAt, which also tell a child's whole
 * subtree when it joins or leaves the stage. Those handlers may change the tree, so positions are
 * worked out again after they run.
 */
#include "platform/display/Container.h"

#include <algorithm>

namespace plat {

namespace {

// at returns a reference, so its "none" needs an object that outlives the call.
const ObjPtr kNone;

// Fires on the object first, then on its descendants, depth first.
void Notify(DisplayObject& obj, EventType type) {
  Event e;
  e.type = type;
  e.target = &obj;
  obj.fire(e, &obj);
  if (Container* c = obj.asContainer()) {
    // By index, holding each child: a handler may change the children.
    for (int i = 0; i < c->count(); ++i) {
      ObjPtr k = c->at(i);
      if (k) Notify(*k, type);
    }
  }
}

}  // namespace

// Children may be held elsewhere and outlive the container, so their parent pointers are cleared.
Container::~Container() {
  for (auto& c : children_) c->parent_ = nullptr;
}

void Container::adopt(const ObjPtr& child) {
  child->parent_ = this;
  if (child->onStage()) Notify(*child, EventType::AddedToStage);
}

void Container::release(DisplayObject* child) {
  if (child->onStage()) Notify(*child, EventType::RemovedFromStage);
}

ObjPtr Container::add(ObjPtr child) { return addAt(std::move(child), count()); }

ObjPtr Container::addAt(ObjPtr child, int index) {
  if (!child || child.get() == this) return child;
  // A container cannot hold one of its own ancestors.
  if (Container* c = child->asContainer(); c && c->contains(this)) return child;
  if (child->parent_ == this) {
    setIndex(child.get(), index);
    return child;
  }
  if (child->parent_) child->parent_->remove(child.get());
  // Clamped after the removal above, whose handlers may have changed this container's count.
  index = std::clamp(index, 0, count());
  children_.insert(children_.begin() + index, child);
  adopt(child);
  return child;
}

ObjPtr Container::remove(const DisplayObject* child) {
  const int i = indexOf(child);
  return i < 0 ? nullptr : removeAt(i);
}

ObjPtr Container::removeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  // Holds the child alive through the handlers and the erase. The event fires while the child is
  // still attached, since onStage depends on its parent chain.
  ObjPtr c = children_[index];
  release(c.get());
  // The handler may have moved it already.
  const int now = indexOf(c.get());
  if (now >= 0) {
    children_.erase(children_.begin() + now);
    c->parent_ = nullptr;
    childRemoved(c.get());
  }
  return c;
}

void Container::removeAll() {
  while (!children_.empty()) removeAt(count() - 1);
}

const ObjPtr& Container::at(int index) const {
  if (index < 0 || index >= count()) return kNone;
  return children_[index];
}

int Container::indexOf(const DisplayObject* child) const {
  for (int i = 0; i < count(); ++i)
    if (children_[i].get() == child) return i;
  return -1;
}

// The index counts positions after the child is taken out: moving A to 1 in A B C gives B A C. No
// stage events fire.
void Container::setIndex(const DisplayObject* child, int index) {
  const int i = indexOf(child);
  if (i < 0) return;
  ObjPtr c = children_[i];
  children_.erase(children_.begin() + i);
  index = std::clamp(index, 0, count());
  children_.insert(children_.begin() + index, c);
}

bool Container::contains(const DisplayObject* obj) const {
  for (const DisplayObject* o = obj; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

ObjPtr Container::byName(std::string_view name) const {
  for (auto& c : children_)
    if (c->name == name) return c;
  return nullptr;
}

// Each step takes the first child of that name and never backtracks to a namesake. All but the
// last must be containers.
ObjPtr Container::find(std::string_view path) const {
  const Container* at = this;
  ObjPtr found;
  while (true) {
    const size_t dot = path.find('.');
    const std::string_view part = path.substr(0, dot);
    found = at->byName(part);
    if (!found || dot == std::string_view::npos) return found;
    at = found->asContainer();
    if (!at) return nullptr;
    path.remove_prefix(dot + 1);
  }
}

}  // namespace plat
