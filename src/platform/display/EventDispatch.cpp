/*
 * Each input event goes through a recursive hit test that picks a target, and the chain from that
 * target up to its topmost ancestor is then captured and its listeners run along it. The captured
 * chain holds shared pointers, so a handler can drop an object without breaking the walk, while
 * the hover and press state between events is weak and keeps nothing alive. Pointer input settles
 * hover first and then tests again, because roll-over handlers may change the tree. Chains are
 * stored in lent vectors, so an event handled inside a handler gets its own.
 */
#include "platform/display/EventDispatch.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Container.h"
#include "platform/display/Sprite.h"

namespace plat {

namespace {

// A hit with a null target means the point is covered but no object has claimed it yet; the
// callers up the recursion still may.
struct Hit {
  bool hit = false;
  DisplayObject* target = nullptr;
};

Hit HitTree(DisplayObject& o, Point p, const Matrix& parentToStage) {
  if (!o.visible || o.isMask()) return {};
  // The mask test runs before any child is visited, so a point outside the mask rules out the
  // whole subtree.
  if (o.mask() && !o.maskRectUnder(parentToStage).contains(p.x, p.y)) return {};
  const Matrix m = o.localMatrix().then(parentToStage);
  // A scale of 0 (a bar at level 0) draws nothing and so hits nothing; its
  // inverse would send every point to its origin.
  const double det = m.a * m.d - m.b * m.c;
  if (det == 0 || !std::isfinite(det)) return {};
  if (Container* c = o.asContainer()) {
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      Hit h = HitTree(**it, p, m);
      if (!h.hit) continue;
      // An unclaimed hit climbs one container at a time. Plain art in A (mouseEnabled off) inside
      // B gives a null target from the art and again from A, and then B claims it.
      if (!c->mouseChildren || !h.target) return {true, o.mouseEnabled ? &o : nullptr};
      return h;
    }
  }
  const Matrix inv = m.inverted();
  // Own content is tested after the children because it counts as lying beneath them.
  if (o.hitOwn(inv.apply(p))) return {true, o.interactive() && o.mouseEnabled ? &o : nullptr};
  return {};
}

}  // namespace

// Null stands both for a point over nothing and for a hit that no object claimed.
DisplayObject* EventDispatch::HitTarget(DisplayObject& root, Point stage) {
  // The root stands where its own transform puts it.
  return HitTree(root, stage, {}).target;
}

// Swapping takes over the spare's grown buffer. A nested event finds that spare gone and takes
// another or starts with an empty vector.
EventDispatch::Borrowed::Borrowed(EventDispatch& d) : d_(d) {
  if (d_.spares_.empty()) return;
  path.swap(d_.spares_.back());
  d_.spares_.pop_back();
}

EventDispatch::Borrowed::~Borrowed() {
  // Clearing releases the objects but keeps the capacity for the next borrower.
  path.clear();
  d_.spares_.push_back(std::move(path));
}

void EventDispatch::PathOf(DisplayObject* target, Path& out) {
  out.clear();
  for (DisplayObject* o = target; o; o = o->parent()) {
    ObjPtr sp = o->weak_from_this().lock();
    out.push_back(sp ? sp : ObjPtr(ObjPtr(), o));  // an object not held by a shared_ptr: no ownership
  }
}

// The path is fixed before the first handler runs, so reparenting does not change who hears the
// event. Local coordinates are worked out afresh for each object, since an earlier handler may
// have moved it.
void EventDispatch::Bubble(Event& e, const Path& path) {
  for (const ObjPtr& o : path) {
    const Point local = o->globalToLocal({e.stageX, e.stageY});
    e.localX = local.x;
    e.localY = local.y;
    o->fire(e, o.get());
    if (e.propagationStopped) break;
  }
}

void EventDispatch::Single(Event& e, const ObjPtr& obj) {
  const Point local = obj->globalToLocal({e.stageX, e.stageY});
  e.localX = local.x;
  e.localY = local.y;
  obj->fire(e, obj.get());
}

// No RollOut is sent; the next pointer event treats everything under it as newly entered.
void EventDispatch::reset() {
  hover_.clear();
  hand_ = false;
  pressed_.reset();
}

// Compares the old chain with the new one and notifies only the difference. Moving from button A
// to button B in one panel sends RollOut to A and RollOver to B, and nothing to the panel. The
// stored state is replaced before any handler runs.
void EventDispatch::updateHover(DisplayObject* target, const InputEvent& in) {
  Borrowed nowPath(*this), beforePath(*this);
  Path& now = nowPath.path;
  Path& before = beforePath.path;
  PathOf(target, now);
  for (auto& w : hover_)
    if (auto o = w.lock()) before.push_back(o);
  hover_.clear();
  hand_ = false;
  for (auto& o : now) {
    hover_.push_back(o);
    if (auto* s = dynamic_cast<Sprite*>(o.get()); s && s->buttonMode && s->useHandCursor) hand_ = true;
  }
  auto has = [](const std::vector<ObjPtr>& v, const ObjPtr& o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  Event e;
  e.stageX = in.x;
  e.stageY = in.y;
  e.touchId = in.id;
  e.primary = in.primary;
  for (const ObjPtr& o : before) {  // innermost first
    if (has(now, o)) continue;
    e.type = EventType::RollOut;
    e.target = o.get();
    // The one Event is reused, and a leftover immediateStopped would cut the next object's
    // listeners off after the first.
    e.propagationStopped = e.immediateStopped = false;
    Single(e, o);
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {  // outermost first
    if (has(before, *it)) continue;
    e.type = EventType::RollOver;
    e.target = it->get();
    e.propagationStopped = e.immediateStopped = false;
    Single(e, *it);
  }
}

void EventDispatch::handle(const InputEvent& in, DisplayObject& root) {
  DisplayObject* target = HitTarget(root, {in.x, in.y});
  Event e;
  e.stageX = in.x;
  e.stageY = in.y;
  e.touchId = in.id;
  e.primary = in.primary;
  e.target = target;
  switch (in.kind) {
    case InputKind::PointerMove:
    case InputKind::PointerDown:
    case InputKind::PointerUp: {
      updateHover(target, in);
      // Hover handlers may have changed the tree.
      target = HitTarget(root, {in.x, in.y});
      e.target = target;
      Borrowed borrowed(*this);
      Path& path = borrowed.path;
      PathOf(target, path);
      if (in.kind == InputKind::PointerMove) {
        e.type = EventType::PointerMove;
        if (!path.empty()) Bubble(e, path);
      } else if (in.kind == InputKind::PointerDown) {
        e.type = EventType::PointerDown;
        pressed_ = path.empty() ? std::weak_ptr<DisplayObject>() : std::weak_ptr<DisplayObject>(path[0]);
        if (!path.empty()) Bubble(e, path);
      } else {
        e.type = EventType::PointerUp;
        if (!path.empty()) Bubble(e, path);
        // The press is cleared before the click goes out and wherever the release lands, so each
        // click needs a new PointerDown.
        ObjPtr down = pressed_.lock();
        pressed_.reset();
        if (down && !path.empty() && down == path[0]) {
          Event c;
          c.type = EventType::Click;
          c.stageX = in.x;
          c.stageY = in.y;
          c.touchId = in.id;
          c.primary = in.primary;
          c.target = down.get();
          Borrowed clickPath(*this);
          // The path is built anew because PointerUp handlers may have moved the object in the
          // tree.
          PathOf(down.get(), clickPath.path);
          Bubble(c, clickPath.path);
        }
        // A lifted finger hovers over nothing.
        if (in.id != 0) updateHover(nullptr, in);
      }
      break;
    }
    case InputKind::TouchBegin:
    case InputKind::TouchMove:
    case InputKind::TouchEnd: {
      if (!touchPointMode) break;
      e.type = in.kind == InputKind::TouchBegin  ? EventType::TouchBegin
               : in.kind == InputKind::TouchMove ? EventType::TouchMove
                                                 : EventType::TouchEnd;
      // Over nothing the root takes the touch, so no end goes unheard.
      if (!target) target = e.target = &root;
      Borrowed borrowed(*this);
      PathOf(target, borrowed.path);
      Bubble(e, borrowed.path);
      break;
    }
  }
}

}  // namespace plat
