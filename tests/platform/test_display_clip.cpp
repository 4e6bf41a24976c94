// Clips with timelines: frames, labels, stops, frame scripts, named children
// that keep their identity, and the per-frame cycle of the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "test_library_fixture.h"

using namespace plat;

namespace {

// "anim": 6 timeline frames: 1, 2-3 (held), 4 "over" stop, 5 "out", 6.
// A named child "dot" sits on frames 1-3 at x 0, 10, 10; frame 4 drops it;
// frame 5 brings it back at x 10.
const char* kAnim = R"(
  <clip name="anim">
    <frame label="idle"><rect name="dot" x="0" w="2" h="2" fill="#ff0000"/></frame>
    <frame hold="2"><rect name="dot" x="10" w="2" h="2" fill="#ff0000"/></frame>
    <frame label="over" stop="1"><rect w="1" h="1" fill="#00ff00"/></frame>
    <frame label="out"><rect name="dot" x="10" w="2" h="2" fill="#ff0000"/></frame>
    <frame/>
  </clip>
  <clip name="holder">
    <frame><instance clip="anim" name="inner" x="5"/><text name="caption" w="50" h="20">hi</text></frame>
    <frame><instance clip="anim" name="inner" x="6"/><text name="caption" w="50" h="20">hi</text></frame>
  </clip>)";

// Loads the kAnim library afresh for each test. The base fixture is set up before the library is
// put in use and torn down last.
class Timeline : public fixture::LibraryTest {
 protected:
  void SetUp() override {
    fixture::LibraryTest::SetUp();
    UseLibrary(kAnim);
  }
  void TearDown() override {
    // The stage's root is static and outlives the test body, so a test's tree is replaced here.
    // Its listeners may hold references to locals that are already gone.
    Stage::SetRoot(std::make_shared<Clip>());
    fixture::LibraryTest::TearDown();
  }
};

TEST_F(Timeline, FramesHoldsAndLabelsAreNumberedFromOne) {
  auto c = Library::MakeClip("anim");
  ASSERT_TRUE(c);
  // Five frame elements make six frames, since hold="2" takes up numbers 2 and 3. That is also why
  // "over" is frame 4.
  EXPECT_EQ(c->totalFrames(), 6);
  EXPECT_EQ(c->currentFrame(), 1);
  EXPECT_EQ(c->currentFrameLabel(), "idle");
  ASSERT_EQ(c->labels().size(), 3u);
  EXPECT_EQ(c->labels()[1].name, "over");
  EXPECT_EQ(c->labels()[1].frame, 4);
  EXPECT_EQ(c->frameOfLabel("out"), 5);
  // Frames count from 1, which leaves 0 free to mean that there is no such label.
  EXPECT_EQ(c->frameOfLabel("nope"), 0);
  c->gotoAndStop(3);
  // currentFrameLabel() answers only for a label on this very frame, while currentLabel() gives
  // the latest one at or before it: frame 3 has none, so "idle" from frame 1 still holds.
  EXPECT_EQ(c->currentFrameLabel(), "");
  EXPECT_EQ(c->currentLabel(), "idle");
  // Seeks outside the timeline are clamped to its ends, 6 and 1.
  c->gotoAndStop(99);
  EXPECT_EQ(c->currentFrame(), 6);
  c->gotoAndStop(-3);
  EXPECT_EQ(c->currentFrame(), 1);
}

TEST_F(Timeline, LabelSeeksPlayToTheNextStopAndMissingLabelsChangeNothing) {
  auto c = Library::MakeClip("anim");
  EXPECT_TRUE(c->playing());
  EXPECT_TRUE(c->gotoAndPlay("out"));
  EXPECT_EQ(c->currentFrame(), 5);
  c->advance();
  c->advance();  // loops after the last frame
  EXPECT_EQ(c->currentFrame(), 1);
  // Three steps go from 1 to 4, where the stop holds; the other seven must change nothing.
  for (int i = 0; i < 10; ++i) c->advance();
  EXPECT_EQ(c->currentFrame(), 4);  // the stop frame holds it
  EXPECT_FALSE(c->playing());
  EXPECT_FALSE(c->gotoAndStop("missing"));
  EXPECT_EQ(c->currentFrame(), 4);
  // A seek to the current frame still counts as found and sets the clip playing again, so the next
  // advance leaves the stop frame.
  EXPECT_TRUE(c->gotoAndPlay("over"));  // already there: plays on
  c->advance();
  EXPECT_EQ(c->currentFrame(), 5);
}

TEST_F(Timeline, NextFrameStepsAndStopsAndDoesNothingAtTheEnd) {
  auto c = Library::MakeClip("anim");
  c->nextFrame();
  EXPECT_EQ(c->currentFrame(), 2);
  EXPECT_FALSE(c->playing());
  c->gotoAndStop(6);
  c->nextFrame();
  EXPECT_EQ(c->currentFrame(), 6);
  c->prevFrame();
  EXPECT_EQ(c->currentFrame(), 5);
}

TEST_F(Timeline, NamedChildrenKeepTheirIdentityAcrossFrames) {
  auto c = Library::MakeClip("anim");
  ObjPtr dot = c->byName("dot");
  ASSERT_TRUE(dot);
  // A mark on the object itself, to show later that the same one came back and not a fresh copy.
  dot->props["clicked"] = 3;
  dot->alpha = 0.25;  // set by code
  c->gotoAndStop(2);
  EXPECT_EQ(c->byName("dot"), dot);
  EXPECT_EQ(dot->x, 10);     // the new frame moved it
  EXPECT_EQ(dot->alpha, 1);  // and placed it afresh
  dot->alpha = 0.25;
  // Frames 2 and 3 are one held keyframe, so moving between them must not overwrite what code has
  // set.
  c->gotoAndStop(3);  // the same keyframe: nothing is placed
  EXPECT_EQ(dot->alpha, 0.25);
  c->gotoAndStop(4);
  EXPECT_EQ(c->byName("dot"), nullptr);
  c->gotoAndStop(5);
  // The test's own pointer keeps the object alive through frame 4, so equal addresses here can't
  // come from reused memory.
  EXPECT_EQ(c->byName("dot"), dot);
  EXPECT_EQ(*dot->prop<int>("clicked"), 3);
}

TEST_F(Timeline, ACodeSetPropertyStaysWhileThePlacementDoesNotChange) {
  auto h = Library::MakeClip("holder");
  auto caption = h->find<TextField>("caption");
  ASSERT_TRUE(caption);
  caption->setText("changed");
  caption->visible = false;
  // Both frames of "holder" place the caption identically, so nothing is reapplied to it, whereas
  // "inner" goes from x 5 to x 6 and is placed again.
  h->gotoAndStop(2);
  EXPECT_EQ(h->find<TextField>("caption"), caption);
  EXPECT_EQ(caption->text(), "changed");
  EXPECT_FALSE(caption->visible);  // same placement on both frames
  auto inner = h->find<Clip>("inner");
  EXPECT_EQ(inner->x, 6);  // this one moved
}

TEST_F(Timeline, NestedClipsKeepTheirOwnFrameWhenTheParentSteps) {
  auto h = Library::MakeClip("holder");
  auto inner = h->find<Clip>("inner");
  inner->gotoAndStop(5);
  // The step gives "inner" a new x but must not rebuild it, or it would be back on frame 1.
  h->nextFrame();
  EXPECT_EQ(h->find<Clip>("inner"), inner);
  EXPECT_EQ(inner->currentFrame(), 5);
}

TEST_F(Timeline, FrameScriptsRunOnEnteringTheirFrame) {
  std::vector<int> seen;
  // Scripts are registered before the clip is made, because frame 1 is entered, and its script
  // run, inside MakeClip.
  Library::RegisterFrameScript("anim", 1, [&](Clip& c) { seen.push_back(c.currentFrame()); });
  Library::RegisterFrameScript("anim", 5, [&](Clip& c) {
    seen.push_back(c.currentFrame());
    c.stop();
  });
  auto c = Library::MakeClip("anim");
  EXPECT_EQ(seen, std::vector<int>{1});
  c->gotoAndStop(4);
  c->play();  // play() leaves a stop frame
  // The first advance enters frame 5, whose script stops the clip; the second must then leave it
  // there instead of going on to 6.
  c->advance();
  c->advance();
  EXPECT_EQ(seen, (std::vector<int>{1, 5}));
  EXPECT_EQ(c->currentFrame(), 5);
  int classRuns = 0;
  // The class function runs inside MakeClip, once for the new clip, and its seek to frame 2 still
  // stands when MakeClip returns.
  Library::RegisterClass("anim", [&](Clip& c) {
    ++classRuns;
    c.gotoAndStop(2);
  });
  auto d = Library::MakeClip("anim");
  EXPECT_EQ(classRuns, 1);
  EXPECT_EQ(d->currentFrame(), 2);
}

TEST_F(Timeline, TheStageAdvancesClipsOnItAndReachesFrameListenersEverywhere) {
  auto root = std::make_shared<Clip>();
  Stage::SetRoot(root);
  auto onStage = Library::MakeClip("anim");
  auto offStage = Library::MakeClip("anim");
  root->add(onStage);
  std::vector<std::string> log;
  // The off-stage clip's listener still runs; one added during a frame waits.
  offStage->on(EventType::EnterFrame, [&](Event& e) {
    log.push_back("off");
    // The size is 1 only on the first frame; on the second it is already 4, so "late" is added
    // just once.
    if (log.size() == 1) onStage->on(EventType::EnterFrame, [&](Event&) { log.push_back("late"); });
  });
  ListenerId self = 0;
  // The id is captured by reference because it is known only after on() returns. Removing itself
  // mid-dispatch must not upset the listeners still to run.
  self = root->on(EventType::EnterFrame, [&](Event&) {
    log.push_back("once");
    root->off(self);
  });
  root->on(EventType::ExitFrame, [&](Event&) { log.push_back("exit"); });
  Stage::AdvanceFrame();
  EXPECT_EQ(onStage->currentFrame(), 2);
  EXPECT_EQ(offStage->currentFrame(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"off", "once", "exit"}));
  Stage::AdvanceFrame();
  // In the second frame "once" is gone and "late" has its first turn.
  EXPECT_EQ(log, (std::vector<std::string>{"off", "once", "exit", "off", "late", "exit"}));
}

TEST_F(Timeline, AListenerMayDestroyItsOwnObjectDuringTheFrame) {
  auto c = std::make_shared<Clip>();
  int runs = 0;
  c->on(EventType::EnterFrame, [&](Event&) {
    ++runs;
    // Drops the test's only pointer to the clip while the clip's own listener is still running.
    c.reset();
  });
  auto other = std::make_shared<Clip>();
  other->on(EventType::EnterFrame, [&](Event&) { ++runs; });
  Stage::AdvanceFrame();
  Stage::AdvanceFrame();
  // Both listeners run in the first frame and only the second clip's in the next: 2 + 1 = 3.
  EXPECT_EQ(runs, 3);
}

}  // namespace
