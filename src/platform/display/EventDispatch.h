#pragma once
// Turns raw input (InputEvent, stage pixels) into display-tree events.
// Pointer: PointerDown / PointerUp / PointerMove go to the object under the
// pointer and bubble; Click follows an up on the object that took the down;
// RollOver / RollOut go to each object the pointer enters or leaves (an
// object counts as under the pointer while any part of it is), and a
// pointer driven by a finger leaves everything when the finger lifts. Touch
// (only in touch-point mode): TouchBegin to the object under the finger,
// TouchMove and TouchEnd to the object under it at that moment (so a touch
// released off its button ends elsewhere); over nothing the root is the
// target; all bubble.
//
// Once the paths of the deepest tree met have been walked, an event
// allocates nothing (its handlers aside).
//
// Hit testing: the topmost visible object whose content holds the point,
// inside every mask on its way; plain art hits for its nearest interactive
// ancestor; a container with mouseChildren off is the target for all of its
// children.
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Event.h"
#include "platform/host/InputEvent.h"

namespace plat {

class EventDispatch {
 public:
  // Delivers one input event to the tree under root.
  void handle(const InputEvent& e, DisplayObject& root);
  // Forgets the hover and press state (the root changed).
  void reset();

  // Touch events are delivered only in touch-point mode (off at start).
  bool touchPointMode = false;

  // Whether the pointer is over a sprite in button mode with the hand cursor.
  bool overHandCursor() const { return hand_; }

  // The event target at a stage point under root, or none.
  static DisplayObject* HitTarget(DisplayObject& root, Point stage);

 private:
  using Path = std::vector<ObjPtr>;
  // A path lent from the spares for one scope, given back empty at its end
  // (so it holds no object longer than the event).
  class Borrowed {
   public:
    explicit Borrowed(EventDispatch& d);
    ~Borrowed();
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    Path path;

   private:
    EventDispatch& d_;
  };
  // The target and its ancestors, innermost first, into out.
  static void PathOf(DisplayObject* target, Path& out);
  static void Bubble(Event& e, const Path& path);
  static void Single(Event& e, const ObjPtr& obj);
  void updateHover(DisplayObject* target, const InputEvent& in);

  std::vector<Path> spares_;                         // paths to lend
  std::vector<std::weak_ptr<DisplayObject>> hover_;  // target first, then ancestors
  std::weak_ptr<DisplayObject> pressed_;
  bool hand_ = false;
};

}  // namespace plat
