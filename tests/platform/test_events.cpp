// Pointer and touch events: hit testing, bubbling with stop and
// stop-immediately, click, roll over and out, touch points, and the hosts'
// input arriving once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/EventDispatch.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/host/HeadlessHost.h"
#include "support/AllocationCounter.h"

using namespace plat;

namespace {

// The art is a Shape child, which is never reported as a target here: a hit on it counts as a hit
// on the sprite around it.
std::shared_ptr<Sprite> Button(const char* name, double x, double y, double w, double h) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->x = x;
  s->y = y;
  auto art = std::make_shared<Shape>();
  art->graphics.beginFill(0xFFFFFF);
  art->graphics.drawRect(0, 0, w, h);
  art->graphics.endFill();
  s->add(art);
  return s;
}

// Each event is marked primary, whatever its kind or id, so a second finger made here is primary
// too.
InputEvent In(InputKind k, double x, double y, int id = 0) {
  InputEvent e;
  e.kind = k;
  e.x = x;
  e.y = y;
  e.id = id;
  e.primary = true;
  return e;
}

// Feeds events straight into a dispatcher of its own, without a host or the Stage. In root
// coordinates ok covers 10-60 by 10-40 and cancel 100-150 by 10-40, both inside the 200 by 100
// panel. So 20, 20 is on ok, 110, 20 on cancel, 150, 80 on bare panel and 300, 300 on nothing.
class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<Sprite>();
    root->name = "root";
    panel = Button("panel", 0, 0, 200, 100);
    ok = Button("ok", 10, 10, 50, 30);
    cancel = Button("cancel", 100, 10, 50, 30);
    panel->add(ok);
    panel->add(cancel);
    root->add(panel);
  }
  // Records "<type>:<object>" for the types listed on every object.
  void Record(std::initializer_list<EventType> types) {
    // The listeners hold plain pointers, since a shared one stored in an object's own listener
    // would keep that object alive for good. The fixture owns all four objects for the length of
    // the test.
    for (auto* o : {root.get(), panel.get(), ok.get(), cancel.get()})
      for (EventType t : types) o->on(t, [this, o, t](Event& e) { log.push_back(Name(t) + ":" + o->name); });
  }
  // A type without a case here is logged as "other", so a test that records a new type needs a
  // case for it to be told apart.
  static std::string Name(EventType t) {
    switch (t) {
      case EventType::Click:
        return "click";
      case EventType::RollOver:
        return "over";
      case EventType::RollOut:
        return "out";
      case EventType::PointerDown:
        return "down";
      case EventType::PointerUp:
        return "up";
      case EventType::PointerMove:
        return "move";
      case EventType::TouchBegin:
        return "tbegin";
      case EventType::TouchEnd:
        return "tend";
      default:
        return "other";
    }
  }
  // The dispatcher remembers what is pressed and what the pointer is over from one call to the
  // next, so the order of Send calls within a test matters.
  void Send(InputKind k, double x, double y, int id = 0) { d.handle(In(k, x, y, id), *root); }

  EventDispatch d;
  std::shared_ptr<Sprite> root, panel, ok, cancel;
  std::vector<std::string> log;
};

TEST_F(Events, APressBubblesFromTheTopmostObjectUpToTheRoot) {
  Record({EventType::PointerDown});
  Send(InputKind::PointerDown, 20, 20);
  // One press reaches each object once, from the target outwards, though only ok was hit directly.
  EXPECT_EQ(log, (std::vector<std::string>{"down:ok", "down:panel", "down:root"}));
  EXPECT_EQ(EventDispatch::HitTarget(*root, {150, 80}), panel.get());
  EXPECT_EQ(EventDispatch::HitTarget(*root, {300, 300}), nullptr);
}

TEST_F(Events, AnObjectScaledToNothingHitsNothingAndHidesNothingBeneath) {
  // A bar at its left edge, squashed flat or to nothing: over the buttons and
  // the panel, where its collapsed inverse would take every point to its art.
  for (auto [sx, sy] : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}, std::pair{0.0, 0.0}}) {
    SCOPED_TRACE(sx);
    auto bar = Button("bar", 0, 0, 80, 10);
    bar->scaleX = sx;
    bar->scaleY = sy;
    // Added last, the bar lies above the panel, so it would win any hit it wrongly claimed.
    root->add(bar);
    EXPECT_EQ(EventDispatch::HitTarget(*root, {20, 20}), ok.get());
    EXPECT_EQ(EventDispatch::HitTarget(*root, {150, 80}), panel.get());
    EXPECT_EQ(EventDispatch::HitTarget(*root, {300, 300}), nullptr);
    // Taken off again so that the next scale pair meets the original tree.
    root->remove(bar.get());
  }
}

TEST_F(Events, StopPropagationFinishesTheObjectAndStopImmediatelyStopsAtOnce) {
  ok->on(EventType::PointerDown, [&](Event& e) {
    log.push_back("ok1");
    e.stopPropagation();
  });
  ok->on(EventType::PointerDown, [&](Event&) { log.push_back("ok2"); });
  panel->on(EventType::PointerDown, [&](Event&) { log.push_back("panel"); });
  Send(InputKind::PointerDown, 20, 20);
  // "ok2" still runs because it sits on the same object; only the way up to the panel is cut.
  EXPECT_EQ(log, (std::vector<std::string>{"ok1", "ok2"}));
  log.clear();
  cancel->on(EventType::PointerDown, [&](Event& e) {
    log.push_back("c1");
    e.stopImmediatePropagation();
  });
  cancel->on(EventType::PointerDown, [&](Event&) { log.push_back("c2"); });
  Send(InputKind::PointerDown, 110, 20);
  // Here even the second listener on the same object is skipped.
  EXPECT_EQ(log, std::vector<std::string>{"c1"});
}

TEST_F(Events, AClickNeedsDownAndUpOnTheSameObject) {
  Record({EventType::Click});
  Send(InputKind::PointerDown, 20, 20);
  // Not even the panel, which contains both buttons, gets a click from this pair.
  Send(InputKind::PointerUp, 110, 20);  // released over another button
  EXPECT_TRUE(log.empty());
  Send(InputKind::PointerDown, 20, 20);
  // Moving about inside the button between press and release must not cancel the click.
  Send(InputKind::PointerMove, 25, 25);
  Send(InputKind::PointerUp, 22, 22);
  EXPECT_EQ(log, (std::vector<std::string>{"click:ok", "click:panel", "click:root"}));
  log.clear();
  // The earlier release used up the press, so this one has nothing to pair with.
  Send(InputKind::PointerUp, 22, 22);  // an up without a down
  EXPECT_TRUE(log.empty());
}

TEST_F(Events, RollOverAndOutFollowThePointerIntoAndOutOfEachObject) {
  Record({EventType::RollOver, EventType::RollOut});
  Send(InputKind::PointerMove, 150, 80);
  // Entering goes from the outside in: root before panel.
  EXPECT_EQ(log, (std::vector<std::string>{"over:root", "over:panel"}));
  log.clear();
  Send(InputKind::PointerMove, 20, 20);
  // The pointer is still inside root and panel, so moving onto a child gives them no roll-out.
  EXPECT_EQ(log, std::vector<std::string>{"over:ok"});
  log.clear();
  Send(InputKind::PointerMove, 110, 20);
  // The object left is told before the one entered, and the shared ancestors hear nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"out:ok", "over:cancel"}));
  log.clear();
  Send(InputKind::PointerMove, 500, 300);
  // Leaving goes from the inside out, the reverse of entering.
  EXPECT_EQ(log, (std::vector<std::string>{"out:cancel", "out:panel", "out:root"}));
  log.clear();
  // A finger-driven pointer leaves everything when the finger lifts.
  Send(InputKind::PointerDown, 20, 20, 1);
  Send(InputKind::PointerUp, 20, 20, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"over:root", "over:panel", "over:ok", "out:ok", "out:panel",
                                           "out:root"}));
}

TEST_F(Events, HiddenObjectsMasksAndClosedContainersShapeTheTarget) {
  cancel->visible = false;
  // A hidden object lets the hit through to what lies beneath it.
  EXPECT_EQ(EventDispatch::HitTarget(*root, {110, 20}), panel.get());
  auto window = std::make_shared<Shape>();
  window->graphics.beginFill(0);
  window->graphics.drawRect(0, 0, 30, 30);
  root->add(window);
  // The window covers 0-30 by 0-30 of the root and was added on top, yet as a mask it is no target
  // itself: 20, 20 still finds ok.
  ok->setMask(window);
  EXPECT_EQ(EventDispatch::HitTarget(*root, {20, 20}), ok.get());
  // x 50 is within ok, which reaches to 60, but past the window's edge at 30.
  EXPECT_EQ(EventDispatch::HitTarget(*root, {50, 20}), panel.get());  // outside the mask
  // With its children closed, the panel answers for them. Once it is disabled too, the hit passes
  // to the root instead of being lost.
  panel->mouseChildren = false;
  EXPECT_EQ(EventDispatch::HitTarget(*root, {20, 20}), panel.get());
  panel->mouseEnabled = false;
  EXPECT_EQ(EventDispatch::HitTarget(*root, {20, 20}), root.get());
  // A text field is a target of its own.
  panel->mouseChildren = panel->mouseEnabled = true;
  auto label = std::make_shared<TextField>();
  // Placed at ok's origin, the label covers 10-30 by 10-20 in the root, so 15, 15 is inside both
  // it and the mask.
  label->setSize(20, 10);
  ok->add(label);
  EXPECT_EQ(EventDispatch::HitTarget(*root, {15, 15}), label.get());
}

TEST_F(Events, TouchEventsNeedTouchPointModeAndEndWhereTheFingerLiftsOrAtTheRoot) {
  Record({EventType::TouchBegin, EventType::TouchEnd});
  std::vector<int> ids;
  ok->on(EventType::TouchBegin, [&](Event& e) { ids.push_back(e.touchId); });
  // Touch point mode is off by default, and until it is switched on a touch reaches no listener.
  Send(InputKind::TouchBegin, 20, 20, 1);
  EXPECT_TRUE(log.empty());
  d.touchPointMode = true;
  Send(InputKind::TouchBegin, 20, 20, 1);
  Send(InputKind::TouchBegin, 110, 20, 2);  // a second finger at once
  // An end goes to what is under the finger when it lifts, not to the object where the touch
  // began.
  Send(InputKind::TouchEnd, 120, 20, 1);    // finger 1 slid over to cancel
  Send(InputKind::TouchEnd, 400, 400, 2);   // finger 2 lifted off everything: the root hears it
  EXPECT_EQ(log, (std::vector<std::string>{"tbegin:ok", "tbegin:panel", "tbegin:root", "tbegin:cancel",
                                           "tbegin:panel", "tbegin:root", "tend:cancel", "tend:panel",
                                           "tend:root", "tend:root"}));
  // Only finger 1 began on ok; the begin of finger 2 went to cancel and from there to the panel,
  // past ok.
  EXPECT_EQ(ids, std::vector<int>{1});
}

TEST_F(Events, AButtonModeSpriteAsksForTheHandCursor) {
  // Both flags are set on ok and neither on cancel, so moving across must switch the answer back.
  ok->buttonMode = ok->useHandCursor = true;
  Send(InputKind::PointerMove, 20, 20);
  EXPECT_TRUE(d.overHandCursor());
  Send(InputKind::PointerMove, 110, 20);
  EXPECT_FALSE(d.overHandCursor());
}

TEST_F(Events, EventsCarryStageAndLocalPositions) {
  // The values start at -1, which no position in this test can produce, so a listener that never
  // ran would show.
  double lx = -1, ly = -1, sx = -1;
  panel->x = 5;
  panel->on(EventType::PointerDown, [&](Event& e) {
    lx = e.localX;
    ly = e.localY;
    sx = e.stageX;
    EXPECT_EQ(e.target, ok.get());
    EXPECT_EQ(e.currentTarget, panel.get());
  });
  Send(InputKind::PointerDown, 25, 20);
  EXPECT_EQ(sx, 25);
  // Local positions belong to the object whose listener is running, not to the target: 25 less the
  // panel's x of 5 is 20, where ok's own position would give 10.
  EXPECT_EQ(lx, 20);
  EXPECT_EQ(ly, 20);
}

TEST_F(Events, PointerAndTouchEventsAllocateNothingOnceTheirListsHaveGrown) {
  d.touchPointMode = true;
  int heard = 0;
  for (auto* o : {root.get(), panel.get(), ok.get(), cancel.get()}) {
    for (EventType t : {EventType::Click, EventType::RollOver, EventType::RollOut, EventType::PointerDown,
                        EventType::PointerUp, EventType::PointerMove, EventType::TouchBegin,
                        EventType::TouchMove, EventType::TouchEnd})
      o->on(t, [&heard](Event&) { ++heard; });
  }
  // A click on ok, a finger sliding from cancel onto ok, the pointer off
  // everything.
  auto round = [&] {
    Send(InputKind::PointerMove, 20, 20);
    Send(InputKind::PointerDown, 20, 20);
    Send(InputKind::PointerUp, 20, 20);
    Send(InputKind::PointerMove, 120, 20);
    Send(InputKind::TouchBegin, 120, 20, 1);
    Send(InputKind::TouchMove, 20, 20, 1);
    Send(InputKind::TouchEnd, 20, 20, 1);
    Send(InputKind::PointerMove, 300, 300);
  };
  // The first round lets the dispatcher's lists grow to size, so counting starts after it. A round
  // ends with nothing pressed and the pointer off everything, so the next one begins from the same
  // state.
  round();
  const int first = heard;
  const std::size_t before = testsupport::Allocations();
  round();
  round();
  EXPECT_EQ(testsupport::Allocations() - before, 0u);
  // Shows that the later rounds delivered as many events as the first; zero allocations would mean
  // nothing if no listener had run.
  EXPECT_EQ(heard, 3 * first);
}

TEST(EventsThroughTheHost, AMouseTapGivesOneClickAndOneTouch) {
  auto root = std::make_shared<Clip>();
  Stage::SetRoot(root);
  // This mode and the root are static state of the Stage, so both are put back at the end for the
  // tests that follow.
  Stage::SetTouchPointMode(true);
  auto b = Button("b", 100, 100, 80, 40);
  root->add(b);
  int clicks = 0, downs = 0, touches = 0, ends = 0;
  b->on(EventType::Click, [&](Event&) { ++clicks; });
  b->on(EventType::PointerDown, [&](Event&) { ++downs; });
  b->on(EventType::TouchBegin, [&](Event&) { ++touches; });
  b->on(EventType::TouchEnd, [&](Event&) { ++ends; });
  HeadlessHost host;
  Stage::Connect(host);
  InputScript script;
  // The mouse press is to arrive as a pointer event and also as a touch.
  script.mouseDown(1, 120, 120);
  script.mouseUp(2, 121, 121);
  script.touchBegin(3, 1, 130, 110);  // a finger: touch only, as the script gives it
  script.touchEnd(4, 1, 130, 110);
  host.setScript(script);
  host.runTicks(6);
  // The mouse pair gives one click and one touch, and the finger adds a second touch but no click:
  // a total of 2 touches against 1 click and 1 press.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(touches, 2);
  EXPECT_EQ(ends, 2);
  Stage::SetTouchPointMode(false);
  // Lets go of the tree whose listeners refer to this test's local counters.
  Stage::SetRoot(std::make_shared<Clip>());
}

}  // namespace
