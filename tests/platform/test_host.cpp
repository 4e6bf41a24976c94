// The hosts: tick order, scripted input, keys as touch points, activation,
// snapshots; the SDL input mapping and the stage's place in the window;
// clock, timer and calendar.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/Calendar.h"
#include "platform/host/Clock.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/InputMapper.h"
#include "platform/host/StageViewport.h"
#include "platform/host/Timer.h"
#include "platform/host/WindowHost.h"

using namespace plat;

namespace {

std::string Describe(const InputEvent& e) {
  // The table is indexed by the numeric value of InputKind, so its order has to match that enum.
  static const char* names[] = {"TouchBegin",  "TouchMove",   "TouchEnd",
                                "PointerDown", "PointerMove", "PointerUp"};
  // Coordinates are cut to whole numbers toward zero, so -199.1 is written as -199; the trailing p
  // marks the primary contact.
  return std::string(names[static_cast<int>(e.kind)]) + " " + std::to_string(e.id) + " " +
         std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y)) +
         (e.primary ? " p" : "");
}

// Records what the host delivers, tagged with the tick it arrived in.
struct Recorder {
  std::vector<std::string> log;
  // Both handlers hold references to the recorder and the host, so neither may be destroyed while
  // the host still delivers. Assigning onInput again replaces the recording unless the old handler
  // is called from the new one.
  void attach(Host& h) {
    h.onInput = [this, &h](const InputEvent& e) {
      log.push_back(std::to_string(h.ticks()) + " " + Describe(e));
    };
    h.onActivation = [this, &h](bool a) {
      log.push_back(std::to_string(h.ticks()) + (a ? " activate" : " deactivate"));
    };
  }
};

}  // namespace

TEST(HeadlessHost, RunsEachTickInTheFixedOrderOnAVirtualClock) {
  HeadlessHost h;
  std::vector<std::string> order;
  std::vector<double> clock;
  InputScript s;
  s.touchBegin(1, 3, 10, 20);
  h.setScript(s);
  h.onInput = [&](const InputEvent&) { order.push_back("input"); };
  h.onFrame = [&] {
    order.push_back("frame");
    clock.push_back(Clock::NowMs());
  };
  h.addPump([&] { order.push_back("pump1"); });
  h.addPump([&] { order.push_back("pump2"); });
  h.onRender = [&](Bitmap& stage) {
    order.push_back("render");
    EXPECT_EQ(stage.width(), 800);
    EXPECT_EQ(stage.height(), 480);
  };
  EXPECT_EQ(h.runTicks(3), 3u);
  EXPECT_EQ(h.ticks(), 3u);
  // Within a tick the order is input, frame, the pumps as they were added, then render. The input
  // of tick 1 therefore stands before the second frame.
  const std::vector<std::string> want = {"frame", "pump1",  "pump2", "render", "input", "frame", "pump1",
                                         "pump2", "render", "frame", "pump1",  "pump2", "render"};
  EXPECT_EQ(order, want);
  // Tick n reads n x 1000 / 30 ms, so the first frame is at 0 and the wall clock plays no part.
  ASSERT_EQ(clock.size(), 3u);
  EXPECT_DOUBLE_EQ(clock[0], 0);
  EXPECT_NEAR(clock[1], 1000.0 / 30, 1e-9);
  EXPECT_NEAR(clock[2], 2000.0 / 30, 1e-9);
}

TEST(HeadlessHost, ScriptedInputArrivesAtItsTickAndHandlerInputWaitsAFrame) {
  auto script = InputScript::Parse(R"(# a finger, a tap and a key
0 touchbegin 1 100 200
2 touchend 1 110 200
2 tap 400 240
3 keydown Left
5 keyup left
)");
  ASSERT_TRUE(script.has_value());
  HeadlessHost h;
  h.bindKeyToTouch("Left", {60, 420});
  Recorder r;
  r.attach(h);
  bool injected = false;
  auto record = h.onInput;
  h.onInput = [&](const InputEvent& e) {
    record(e);
    // Input injected from a handler waits for the next tick, so it cannot prolong the delivery it
    // came from. The flag lets it happen once; without it the injected event would itself inject
    // another, tick after tick.
    if (!injected) h.inject({InputKind::PointerMove, 0, 1, 2, true}), injected = true;
  };
  h.setScript(*script);
  h.runTicks(6);
  // A tap is a press on its tick and a release on the next, each as touch 0 and the pointer. The
  // key's touch has the id 1000, and the script's lower-case left still releases the bound Left.
  const std::vector<std::string> want = {
      "0 TouchBegin 1 100,200",   "1 PointerMove 0 1,2 p",     "2 TouchEnd 1 110,200",
      "2 TouchBegin 0 400,240 p", "2 PointerDown 0 400,240 p", "3 TouchEnd 0 400,240 p",
      "3 PointerUp 0 400,240 p",  "3 TouchBegin 1000 60,420",  "5 TouchEnd 1000 60,420"};
  EXPECT_EQ(r.log, want);
}

TEST(HeadlessHost, KeysPressTouchPointsIndependently) {
  HeadlessHost h;
  const int left = h.bindKeyToTouch("Left", {60, 420});
  const int up = h.bindKeyToTouch("Up", {740, 420});
  EXPECT_NE(left, up);
  EXPECT_GE(left, 1000);
  Recorder r;
  r.attach(h);
  h.injectKey("Left", true);
  h.injectKey("Up", true);
  h.injectKey("Left", true);  // repeat: ignored
  h.injectKey("X", true);     // unbound
  h.runTicks(1);
  h.injectKey("LEFT", false);  // names match in any case
  h.runTicks(1);
  // Removing a binding whose key is down ends its touch, so the game is not left with a finger
  // that stays down. The later release of Up finds no binding and gives nothing.
  h.clearKeyBindings();  // releases Up
  h.runTicks(1);
  h.injectKey("Up", false);
  h.runTicks(1);
  const std::vector<std::string> want = {"0 TouchBegin 1000 60,420", "0 TouchBegin 1001 740,420",
                                         "1 TouchEnd 1000 60,420", "2 TouchEnd 1001 740,420"};
  EXPECT_EQ(r.log, want);
}

TEST(HeadlessHost, AKeyBoundToAClickPressesAndReleasesThePointerThere) {
  HeadlessHost h;
  const int esc = h.bindKeyToClick("Escape", {40, 42});
  Recorder r;
  r.attach(h);
  h.injectKey("Escape", true);
  h.injectKey("Escape", true);  // repeat: ignored
  h.runTicks(1);
  h.injectKey("escape", false);
  h.runTicks(1);
  h.injectKey("Escape", true);
  // The release goes to -1,-1, outside the stage, so nothing at the pressed point sees a release
  // on it. The key also counts as up from here, or the press after the binding is moved would pass
  // for a repeat.
  h.injectFocusLost();  // lets go off the stage: no click
  h.runTicks(1);
  const std::string id = std::to_string(esc);
  const std::vector<std::string> want = {"0 PointerDown " + id + " 40,42 p", "1 PointerUp " + id + " 40,42 p",
                                         "2 PointerDown " + id + " 40,42 p", "2 PointerUp " + id + " -1,-1 p",
                                         "2 deactivate"};
  EXPECT_EQ(r.log, want);

  r.log.clear();
  h.moveKeyBinding(esc, {7, 8});
  h.moveKeyBinding(esc + 1, {1, 1});  // no such binding
  h.injectKey("Escape", true);
  h.runTicks(1);
  h.injectKey("Escape", false);
  h.runTicks(1);
  EXPECT_EQ(r.log,
            (std::vector<std::string>{"3 PointerDown " + id + " 7,8 p", "4 PointerUp " + id + " 7,8 p"}));
}

TEST(HeadlessHost, LosingFocusEndsEveryTouchAndKeyStillDown) {
  HeadlessHost h;
  h.bindKeyToTouch("Left", {60, 420});
  Recorder r;
  r.attach(h);
  h.inject({InputKind::TouchBegin, 1, 100, 200, true});
  h.inject({InputKind::TouchBegin, 2, 300, 200, false});
  h.inject({InputKind::TouchMove, 1, 120, 210, true});
  h.inject({InputKind::TouchEnd, 2, 300, 200, false});
  h.injectKey("Left", true);
  h.runTicks(1);
  // Touch 1 ends where it last was, 120,210, not where it began. Touch 2 is already over and gets
  // no second end. The releases are delivered before the deactivation, so the game sees its
  // contacts close first.
  h.injectFocusLost();
  h.runTicks(1);
  h.injectFocusLost();  // nothing is down any more
  h.runTicks(1);
  const std::vector<std::string> want = {
      "0 TouchBegin 1 100,200 p", "0 TouchBegin 2 300,200", "0 TouchMove 1 120,210 p", "0 TouchEnd 2 300,200",
      "0 TouchBegin 1000 60,420", "1 TouchEnd 1 120,210",   "1 TouchEnd 1000 60,420",  "1 deactivate"};
  EXPECT_EQ(r.log, want);
}

TEST(HeadlessHost, ActivationChangesAreReportedOnceAndQuitEndsTheRun) {
  auto script = InputScript::Parse("1 deactivate\n2 deactivate\n3 activate\n6 quit\n");
  ASSERT_TRUE(script.has_value());
  HeadlessHost h;
  Recorder r;
  r.attach(h);
  h.setScript(*script);
  int frames = 0;
  h.onFrame = [&] { ++frames; };
  // Only changes are reported, so the second deactivate is silent. The quit at tick 6 takes effect
  // before that tick's frame, which leaves the frames of ticks 0 to 5.
  EXPECT_EQ(h.run(), 0);
  EXPECT_EQ(frames, 6);
  EXPECT_TRUE(h.quitRequested());
  const std::vector<std::string> want = {"1 deactivate", "3 activate"};
  EXPECT_EQ(r.log, want);

  HeadlessHost limited;
  limited.setTickLimit(4);
  limited.onFrame = [&] {
    if (limited.ticks() == 10) limited.quit(3);
  };
  EXPECT_EQ(limited.run(), 0);
  EXPECT_EQ(limited.ticks(), 4u);
  // Limit 0 means no limit, and the run goes on from tick 4. Tick 10 is still finished after the
  // quit in its frame, so the count ends at 11.
  limited.setTickLimit(0);
  EXPECT_EQ(limited.run(), 3) << "quit from a frame ends the run with its code";
  EXPECT_EQ(limited.ticks(), 11u);
}

TEST(HeadlessHost, WritesTheStageToPngAfterTheRequestedTick) {
  const std::string dir = testing::TempDir();
  HeadlessHost h;
  h.onRender = [&](Bitmap& stage) {
    stage.fillRect({0, 0, 800, 480}, 0xFF000000u | static_cast<uint32_t>(h.ticks() + 1));
  };
  // The number counts ticks run and is not the tick's index: ticks() is still 1 while the second
  // tick draws, so the picture holds 1 + 1 = 2.
  h.snapshotAfter(2, dir + "/plat_host_tick2.png");
  // A snapshot that cannot be written does not stop the run; it is kept in failedSnapshots with
  // the system's reason.
  h.snapshotAfter(3, "/nonexistent-dir/x.png");
  h.runTicks(3);
  auto shot = Bitmap::ReadPNG(dir + "/plat_host_tick2.png");
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->width(), 800);
  EXPECT_EQ(shot->getPixel32(799, 479), 0xFF000002u);
  ASSERT_EQ(h.failedSnapshots().size(), 1u);
  EXPECT_EQ(h.failedSnapshots()[0].path, "/nonexistent-dir/x.png");
  EXPECT_EQ(h.failedSnapshots()[0].reason, "No such file or directory");
  std::filesystem::remove(dir + "/plat_host_tick2.png");
}

TEST(HeadlessHost, PumpsCanBeRemovedAndAddedWhileRunning) {
  HeadlessHost h;
  std::vector<int> ran;
  int second = 0;
  h.addPump([&] {
    ran.push_back(1);
    // This happens in the middle of the pump pass of tick 0. The removed pump no longer gets its
    // turn in that pass, and the new one waits for the next, so the record is 1, then 1 and 3.
    // second is captured by reference and is set before the first tick runs.
    if (h.ticks() == 0) h.removePump(second), h.addPump([&] { ran.push_back(3); });
  });
  second = h.addPump([&] { ran.push_back(2); });
  h.runTicks(2);
  const std::vector<int> want = {1, 1, 3};
  EXPECT_EQ(ran, want);
}

TEST(InputScript, ParseReportsTheBadLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 touchbegin 1 2 3\nx tap 1 2\n", "line 2: bad tick \"x\""},
      {"-1 quit\n", "line 1: bad tick \"-1\""},
      {"4 jump\n", "line 1: unknown action \"jump\""},
      {"4 touchend 1 2\n", "line 1: missing or bad arguments for \"touchend\""},
      {"\n\n4 quit now\n", "line 3: unexpected \"now\""},
      {"5\n", "line 1: missing action"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, &error).has_value()) << c.text;
    EXPECT_EQ(error, c.error);
  }
  InputScript mouse;
  mouse.mouseMove(0, 5, 5);
  mouse.mouseDown(1, 5, 5);
  mouse.mouseMove(2, 6, 5);  // held: touch 0 moves too, as in the window
  mouse.mouseUp(3, 6, 5);
  mouse.mouseMove(4, 7, 5);
  std::vector<InputKind> kinds;
  for (const auto& e : mouse.entries()) kinds.push_back(e.input.kind);
  const std::vector<InputKind> wantKinds = {
      InputKind::PointerMove, InputKind::TouchBegin, InputKind::PointerDown, InputKind::TouchMove,
      InputKind::PointerMove, InputKind::TouchEnd,   InputKind::PointerUp,   InputKind::PointerMove};
  EXPECT_EQ(kinds, wantKinds);

  // Entries are sorted by tick, not kept as written: the tap comes first although the quit is on
  // the first line. A tap makes four entries, so the quit is the fifth.
  auto ok = InputScript::Parse("9 quit\n3 tap 1 2  # comment\n\n");
  ASSERT_TRUE(ok.has_value());
  ASSERT_EQ(ok->entries().size(), 5u);
  EXPECT_EQ(ok->entries()[0].tick, 3u);
  EXPECT_EQ(ok->entries()[4].action, InputScript::Action::Quit);
}

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which, e.motion.x = x, e.motion.y = y;
  } else {
    e.button.which = which, e.button.x = x, e.button.y = y, e.button.button = button;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch, e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

}  // namespace

TEST(InputMapper, EachContactReportsOnceInStageCoordinates) {
  InputMapper m;
  m.setWindowSize(1600, 960);  // twice the stage: both halve
  std::vector<std::string> got;
  auto sink = [&](const InputEvent& e) { got.push_back(Describe(e)); };
  const SDL_Event events[] = {
      Mouse(SDL_MOUSEMOTION, 400, 240),
      Mouse(SDL_MOUSEBUTTONDOWN, 400, 240),
      Mouse(SDL_MOUSEBUTTONDOWN, 400, 240, 0, SDL_BUTTON_RIGHT),  // not the primary button
      Mouse(SDL_MOUSEMOTION, 500, 240),
      Mouse(SDL_MOUSEMOTION, 9, 9, SDL_TOUCH_MOUSEID),            // made up from a finger
      Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),  // made up from the mouse
      Mouse(SDL_MOUSEBUTTONUP, 500, 240),
      Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f),  // first finger: touch 1 and the pointer
      Finger(SDL_FINGERDOWN, 88, 0.75f, 0.5f),  // second finger: touch 2 only
      Finger(SDL_FINGERMOTION, 88, 0.75f, 0.25f),
      Finger(SDL_FINGERUP, 77, 0.25f, 0.5f),
      Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f),  // lowest free id again, not primary
      Finger(SDL_FINGERUP, 12345, 0, 0),       // unknown finger
  };
  // feed returns true for an event it recognises, even one that yields nothing, such as the right
  // button or the unknown finger.
  for (const SDL_Event& e : events) EXPECT_TRUE(m.feed(e, sink));
  // Touch 0 is the mouse, and fingers take the lowest free id from 1. The first finger also drives
  // the pointer; the third gets id 1 again but not the pointer, as it came while finger 88 was
  // still down.
  const std::vector<std::string> want = {
      "PointerMove 0 200,120 p", "TouchBegin 0 200,120 p",  "PointerDown 0 200,120 p",
      "TouchMove 0 250,120 p",   "PointerMove 0 250,120 p", "TouchEnd 0 250,120 p",
      "PointerUp 0 250,120 p",   "TouchBegin 1 200,240 p",  "PointerDown 1 200,240 p",
      "TouchBegin 2 600,240",    "TouchMove 2 600,120",     "TouchEnd 1 200,240 p",
      "PointerUp 1 200,240 p",   "TouchBegin 1 400,240"};
  EXPECT_EQ(got, want);

  got.clear();
  m.feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 400), sink);
  got.clear();
  // The mouse's contact ends first, then the fingers by id, each at its last point. Finger 99 is
  // not primary, so it gets no PointerUp.
  m.releaseAll(sink);  // focus lost: every held contact ends where it was
  const std::vector<std::string> released = {"TouchEnd 0 50,200 p", "PointerUp 0 50,200 p",
                                             "TouchEnd 1 400,240", "TouchEnd 2 600,120"};
  EXPECT_EQ(got, released);
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  EXPECT_FALSE(m.feed(other, sink));
}

// Whatever the window's shape, the stage keeps its own: one scale that fits,
// centred, the rest black bars.
TEST(StageViewport, FitsTheStageByOneScaleAndCentresIt) {
  // For 1200 x 400 the scale is the smaller of 1.5 and 0.833, the width 666.7 rounds to 667, and
  // the left bar takes 533 / 2, cut to 266. A window without size still gives a 1 x 1 rectangle,
  // so the mapping has no zero to divide by.
  struct Case {
    int w, h;
    IRect want;
  } cases[] = {
      {800, 480, {0, 0, 800, 480}},     // the stage's own size
      {1600, 960, {0, 0, 1600, 960}},   // twice it
      {1200, 400, {266, 0, 667, 400}},  // wide: bars left and right
      {1280, 720, {40, 0, 1200, 720}},  // the walk's screen
      {400, 800, {0, 280, 400, 240}},   // tall: bars above and below
      {801, 480, {0, 0, 800, 480}},     // an odd pixel stays on the right
      {0, -5, {0, 0, 1, 1}},            // no window to speak of
  };
  for (const Case& c : cases) {
    const IRect r = StageViewport::Fit(c.w, c.h).rect();
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}),
              (std::vector<int>{c.want.x, c.want.y, c.want.w, c.want.h}))
        << c.w << " x " << c.h;
  }
}

TEST(StageViewport, MapsWindowPointsToTheStageAndBack) {
  const StageViewport v = StageViewport::Fit(1200, 400);  // 667 x 400 at x 266
  // The two scales differ a little, 0.83375 against 0.83333, because the rectangle has whole
  // pixels. Each axis has to use its own, or the far edge would not land on 800.
  const double sx = 667.0 / 800, sy = 400.0 / 480;
  struct Case {
    Point window;
    Point stage;
    // The left and top edges belong to the stage and the right and bottom ones do not. Points off
    // the stage still map, with x below 0 on the left bar and from 800 up on the right.
    bool onStage;
  } cases[] = {
      {{266, 0}, {0, 0}, true},                                // the stage's corner
      {{266 + 400 * sx, 240 * sy}, {400, 240}, true},          // its centre
      {{266 + 799.5 * sx, 479.5 * sy}, {799.5, 479.5}, true},  // its last pixel
      {{265, 200}, {-1 / sx, 200 / sy}, false},                // the left bar
      {{266 + 800 * sx, 200}, {800, 200 / sy}, false},         // the right bar begins
      {{1199, 399}, {(1199 - 266) / sx, 399 / sy}, false},     // the window's far corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.x) + ", " + std::to_string(c.window.y));
    const Point s = v.toStage(c.window);
    EXPECT_NEAR(s.x, c.stage.x, 1e-9);
    EXPECT_NEAR(s.y, c.stage.y, 1e-9);
    EXPECT_EQ(v.onStage(c.window), c.onStage);
    const Point back = v.toWindow(s);
    EXPECT_NEAR(back.x, c.window.x, 1e-9);
    EXPECT_NEAR(back.y, c.window.y, 1e-9);
  }
}

// In a wide window the pointer keeps to the stage's own scale, and a press
// on a bar touches nothing.
TEST(InputMapper, APressOnABarBesideTheStageTouchesNothing) {
  InputMapper m;
  m.setWindowSize(1200, 400);  // the stage 667 x 400 at x 266
  std::vector<std::string> got;
  auto sink = [&](const InputEvent& e) { got.push_back(Describe(e)); };
  const SDL_Event events[] = {
      Mouse(SDL_MOUSEMOTION, 100, 200),      // over the left bar: off the stage
      Mouse(SDL_MOUSEBUTTONDOWN, 100, 200),  // pressed there: nothing
      Mouse(SDL_MOUSEMOTION, 600, 200),      // held onto the stage: still nothing pressed
      Mouse(SDL_MOUSEBUTTONUP, 600, 200),
      Finger(SDL_FINGERDOWN, 5, 0.95f, 0.5f),  // a finger on the right bar
      Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f),
      Finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
      Mouse(SDL_MOUSEBUTTONDOWN, 600, 200),  // on the stage: x (600 - 266) x 800 / 667
      Mouse(SDL_MOUSEMOTION, 1150, 200),     // dragged onto the bar: the press goes on, off the stage
      Mouse(SDL_MOUSEBUTTONUP, 1150, 200),
      Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f),  // a finger on the stage
  };
  for (const SDL_Event& e : events) EXPECT_TRUE(m.feed(e, sink));
  // Whether a press counts is settled where it begins. One begun on a bar stays silent when it
  // slides onto the stage, and one begun on the stage goes on over the bar with x past 800: (1150
  // - 266) x 800 / 667 = 1060. The last finger is primary with id 1, so the ignored one took
  // neither.
  const std::vector<std::string> want = {"PointerMove 0 -199,240 p", "PointerMove 0 400,240 p",
                                         "TouchBegin 0 400,240 p",   "PointerDown 0 400,240 p",
                                         "TouchMove 0 1060,240 p",   "PointerMove 0 1060,240 p",
                                         "TouchEnd 0 1060,240 p",    "PointerUp 0 1060,240 p",
                                         "TouchBegin 1 400,240 p",   "PointerDown 1 400,240 p"};
  EXPECT_EQ(got, want);
}

TEST(WindowHost, DeliversSdlEventsThroughTheTickLoop) {
  // Runs only where SDL can open a window (the dummy video driver in CI).
  std::string error;
  auto h = WindowHost::Create("test", &error);
  if (!h) GTEST_SKIP() << error;
  h->setPaced(false);
  h->bindKeyToTouch("Space", {400, 400});
  Recorder r;
  r.attach(*h);
  int frames = 0;
  h->onFrame = [&] {
    // Events pushed during a frame are read at the start of the next tick, so those from the first
    // frame, which is tick 0, are logged under tick 1. The quit from the third frame ends the loop
    // before a fourth.
    if (++frames == 1) {
      SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 400, 240);
      e.button.windowID = 0;
      SDL_PushEvent(&e);
      SDL_Event k{};
      k.type = SDL_KEYDOWN;
      k.key.keysym.sym = SDLK_SPACE;
      SDL_PushEvent(&k);
    } else if (frames == 2) {
      SDL_Event f{};
      f.type = SDL_WINDOWEVENT;
      f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      SDL_PushEvent(&f);
    } else if (frames == 3) {
      SDL_Event q{};
      q.type = SDL_QUIT;
      SDL_PushEvent(&q);
    }
  };
  h->stage().fillRect({0, 0, 800, 480}, 0xFF336699);
  EXPECT_EQ(h->run(), 0);
  EXPECT_EQ(frames, 3);
  const std::vector<std::string> want = {"1 TouchBegin 0 400,240 p",
                                         "1 PointerDown 0 400,240 p",
                                         "1 TouchBegin 1000 400,400",
                                         "2 TouchEnd 0 400,240 p",
                                         "2 PointerUp 0 400,240 p",
                                         "2 TouchEnd 1000 400,400",
                                         "2 deactivate"};
  EXPECT_EQ(r.log, want);
}

TEST(Timer, RepeatsOnTheGameThreadAndCompletes) {
  HeadlessHost h;
  Timer t(1000, 8);
  std::vector<uint64_t> fired;
  int completes = 0;
  t.onTimer = [&](Timer& self) {
    fired.push_back(h.ticks());
    EXPECT_EQ(&self, &t);
  };
  t.onComplete = [&](Timer& self) {
    ++completes;
    EXPECT_EQ(self.currentCount(), 8);
  };
  t.start();
  h.runTicks(400);
  ASSERT_EQ(fired.size(), 8u);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.running());
  for (size_t i = 0; i < fired.size(); ++i) {
    // Due at (i + 1) seconds: the first tick whose clock reading reaches it.
    EXPECT_GE(fired[i] * 1000.0 / 30 + 1e-6, (i + 1) * 1000.0) << i;
    EXPECT_LT((fired[i] - 1) * 1000.0 / 30, (i + 1) * 1000.0) << i;
  }
  t.start();  // finished: needs a reset
  EXPECT_FALSE(t.running());
  t.reset();
  EXPECT_EQ(t.currentCount(), 0);
}

TEST(Timer, FiresAtMostOncePerTickAndSurvivesHandlersThatStopOrDestroy) {
  HeadlessHost h;
  Timer fast(1, 0);  // due every ms, but a tick is 33 ms
  int fastCount = 0;
  fast.onTimer = [&](Timer&) { ++fastCount; };
  auto doomed = std::make_unique<Timer>(10, 3);
  int doomedCount = 0, doomedComplete = 0;
  doomed->onTimer = [&](Timer&) {
    ++doomedCount;
    // The reset destroys both the timer and the handler that is running. Nothing of either may be
    // used after it, and the timer must not touch its own members once the call returns, so
    // neither a second firing nor onComplete can follow.
    doomed.reset();  // destroyed inside its own handler
  };
  doomed->onComplete = [&](Timer&) { ++doomedComplete; };
  Timer stopper(10, 0);
  stopper.onTimer = [&](Timer& self) {
    if (self.currentCount() == 2) self.stop();
  };
  fast.start();
  doomed->start();
  stopper.start();
  h.runTicks(10);
  // Tick 0 runs at the same clock reading as the start, so nothing is due. Ticks 1 to 9 fire once
  // each, and the missed intervals are not made up.
  EXPECT_EQ(fastCount, 9) << "one firing per tick after the first";
  EXPECT_EQ(doomedCount, 1);
  EXPECT_EQ(doomedComplete, 0);
  EXPECT_EQ(stopper.currentCount(), 2);
  EXPECT_FALSE(stopper.running());
}

TEST(Clock, IsVirtualOnlyWhileAHeadlessHostLives) {
  {
    HeadlessHost h;
    EXPECT_TRUE(Clock::IsVirtual());
    h.runTicks(30);
    // The clock stands at the last tick run, 29 x 33.33 = 966.67 ms, and does not move on after
    // it. Ms cuts the fraction off.
    EXPECT_NEAR(Clock::NowMs(), 29 * 1000.0 / 30, 1e-9);
    EXPECT_EQ(Clock::Ms(), 966u);
  }
  EXPECT_FALSE(Clock::IsVirtual());
  const double a = Clock::NowMs(), b = Clock::NowMs();
  EXPECT_LE(a, b);
}

TEST(Calendar, WeekdayOfADay) {
  struct Case {
    // Months count from 0, and so do weekdays, from Sunday. A month or day out of range carries
    // over into its neighbour, in both directions.
    int y, m0, d, weekday;
  } cases[] = {
      {2012, 0, 1, 0},                      // Sunday
      {1970, 0, 1, 4},                      // Thursday
      {2000, 1, 29, 2},                     // leap day, Tuesday
      {1900, 2, 1, 4},                      // 1900 is not a leap year: Thursday
      {1600, 0, 1, 6},                      // Saturday
      {2024, 11, 25, 3}, {2011, 12, 1, 0},  // month 12 rolls into January 2012
      {2012, 1, 0, 2},                      // day 0 is the last of January
      {2012, 0, 32, 3},                     // February 1st 2012
      {2013, -1, 1, 6},                     // December 1st 2012, a Saturday
  };
  for (const Case& c : cases)
    EXPECT_EQ(Calendar::Weekday(c.y, c.m0, c.d), c.weekday) << c.y << "-" << c.m0 << "-" << c.d;
  EXPECT_EQ(Calendar::DaysFromCivil(1970, 0, 1), 0);
  // March 1st 2000: 30 years x 365 = 10950, then 7 leap days from 1972 to 1996, then 31 + 29 days
  // of January and February, in all 11017.
  EXPECT_EQ(Calendar::DaysFromCivil(2000, 2, 1), 11017);
}
