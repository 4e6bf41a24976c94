// The page system through the headless game: changes of page with and
// without a wipe, the button families and the shared strip, the loading,
// title and race pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/GameVars.h"
#include "career/LevelItemInfos.h"
#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "pages/BasePage_Manger.h"
#include "pages/HudController.h"
#include "pages/Kiv_PreparingScreen.h"
#include "platform/audio/SoundDevice.h"
#include "platform/base/DebugLog.h"
#include "platform/display/BitmapNode.h"
#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/services/CrossPromotion.h"
#include "race/Game.h"
#include "race/Main.h"
#include "sound/Audio.h"
#include "test_game_fixture.h"
#include "test_page_fixture.h"

using namespace torvane;

namespace {

// The order log of the fake pages. It lives outside the pages because the page manager makes and
// drops them itself, and a page's entries must outlast it. SetUp empties it for each test. Tests
// compare the whole list, or an entry by its index, so an extra, missing or reordered call shows
// up as a failure.
std::vector<std::string> events;

// A page with a clip, whose completion may ask for the next page at once.
class FakePage : public BasePageInstance {
 public:
  // With next left empty the completion changes no page. The tests otherwise make these pages
  // through Fakes, which passes the name alone.
  explicit FakePage(std::string n, std::string next = "") : name(std::move(n)), then(std::move(next)) {}
  // The clip is one 800 by 480 rectangle, so a picture taken of this page has a known colour: the
  // fill 0x4080ff reads back as 0xFF4080FF, which AllBlack rejects. The clip bears the page's name
  // so that a test can look for it on the root with byName.
  void InitScreen() override {
    titleMC = std::make_shared<plat::Clip>();
    titleMC->name = name;
    titleMC->graphics.beginFill(0x4080ff);
    titleMC->graphics.drawRect(0, 0, 800, 480);
    titleMC->graphics.endFill();
    events.push_back(name + " init");
    // The lambda reads the page's members again after the nested change has already exited this
    // page. The page object therefore has to stay alive until the lambda returns, and the
    // "completion returns" entry marks that moment in the log.
    onTransitionCompleteFunction = [this] {
      events.push_back(name + " complete, on root: " + (titleMC && titleMC->parent() ? "yes" : "no"));
      if (!then.empty()) BasePage_Manger::StartTransitionImmediate(then);
      events.push_back(name + " completion returns");
    };
  }
  void ExitScreen() override { events.push_back(name + " exit"); }
  std::string name, then;
};

// Sends the event straight to the object's own listeners with no pointer position or hit test, so
// it works on clips that were never put on the root. The event is handed back so that the caller
// can read what the listeners did to it, such as propagationStopped.
plat::Event Fire(plat::DisplayObject& obj, plat::EventType type) {
  plat::Event e;
  e.type = type;
  e.target = &obj;
  obj.fire(e, &obj);
  return e;
}

// Samples every seventh pixel both ways, which is enough to tell a black picture from a page but
// can miss a mark narrower than seven pixels. The match is with opaque black, so a transparent
// pixel counts as not black.
bool AllBlack(const plat::Bitmap& b) {
  for (int y = 0; y < b.height(); y += 7) {
    for (int x = 0; x < b.width(); x += 7) {
      if (b.getPixel32(x, y) != 0xFF000000u) return false;
    }
  }
  return true;
}

// The music that plays on: an active music slot not fading out (the one it
// replaced may still be fading in another slot).
std::string PlayingMusic() {
  // The sign of fadeVel tells the two apart: a music fading out has a negative one, while one that
  // is steady or fading in is taken. The result is "" when no slot qualifies.
  for (const ActiveSoundEffectItem& slot : Audio::activeSounds) {
    if (slot.active && slot.isMusic && slot.fadeVel >= 0) return slot.name;
  }
  return "";
}

// The wipe clips on the root container.
int WipeClips() {
  // Looks at the root's direct children only. A child that is not a Clip casts to null and adds 0,
  // so a result above 1 means that a second wipe was started without the first being taken away.
  int n = 0;
  for (const plat::ObjPtr& c : Game::main->children()) {
    auto clip = std::dynamic_pointer_cast<plat::Clip>(c);
    n += clip && clip->symbolName() == "Transition";
  }
  return n;
}

// The fixture of all tests below. The static suite functions hide those of HeadlessGame, so they
// call them by name; the page fixture goes in before the game's set-up and comes out after its
// tear-down. The manager, the registry and the audio flags are static and outlive a test, which is
// why SetUp and TearDown both put state back.
class Pages : public HeadlessGame {
 protected:
  static void SetUpTestSuite() {
    page_fixture::Install();
    HeadlessGame::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    HeadlessGame::TearDownTestSuite();
    page_fixture::Remove();
  }
  void SetUp() override {
    events.clear();
    log.clear();
    // The capture holds this fixture object, and googletest makes a new one for each test.
    // TearDown has to replace the capture with an empty one, or a later log line would write into
    // a destroyed vector.
    plat::DebugLog::SetCapture([this](std::string_view l) { log.emplace_back(l); });
    BasePage_Manger::InitOnce();
    game->ClearStage();
    Audio::muteSFX = Audio::muteMusic = false;
  }
  void TearDown() override {
    // A change to no page exits the page the test left current and ends a wipe still running, so
    // the next test starts with neither. It runs while the log capture still points at a live
    // fixture.
    BasePage_Manger::StartTransitionImmediate(std::nullopt, [] {});
    BasePage_Manger::InitOnce();
    game->ClearStage();
    plat::DebugLog::SetCapture({});
    Audio::muteSFX = Audio::muteMusic = false;
  }
  // Replaces the named pages with plain ones, so a test can change to them without running the
  // real pages' code. The name is copied into the factory, which runs later, when a change asks
  // for the page, and makes a new object at each call.
  void Fakes(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      std::string name = n;
      BasePage_Manger::SetPageClass(name, [name] { return std::make_unique<FakePage>(name); });
    }
  }
  // Searches all lines since SetUp for a part of a line. A hit proves that the text was logged at
  // some point in the test, not that the latest step logged it.
  bool Logged(std::string_view part) const {
    for (const std::string& l : log)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // A day of one lap on track 0, chosen.
  void ChooseDay() {
    // The order matters: the race state is reset first, then the day is made, and only then is the
    // front of the list read, since front() needs a list that is not empty. Tests call this before
    // they change to the race page.
    racefixture::ResetRaceState();
    LevelItemInfoPart& day = racefixture::MakeDay(0, 1);
    GameVars::currentLevelItemInfo = LevelItemInfos::list.front().get();
    GameVars::currentLevelItemInfoPart = &day;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(Pages, TheTableHoldsTheElevenPagesAndAnUnknownNameMakesNone) {
  // Looking up each known name finds a missing entry, and the count after the loop finds one too
  // many.
  for (const char* name : BasePage_Manger::kPageNames) {
    ASSERT_NE(BasePage_Manger::GetBasePageTemplateByName(name), nullptr) << name;
  }
  EXPECT_EQ(BasePage_Manger::screenTemplates.size(), 11u);
  EXPECT_EQ(BasePage_Manger::GetBasePageTemplateByName("nosuchpage"), nullptr);
  EXPECT_EQ(BasePage_Manger::TransitionMakeInstance("nosuchpage"), nullptr);
  EXPECT_TRUE(Logged("no page named \"nosuchpage\""));
}

TEST_F(Pages, TheFirstChangeWipesFromBlackAndShowsThePageOnTheWipesLastFrame) {
  Fakes({"preparingscreen"});
  BasePage_Manger::StartTransition("preparingscreen");
  // Made and started, not shown: it is seen only through picture B.
  EXPECT_EQ(events, (std::vector<std::string>{"preparingscreen init"}));
  EXPECT_EQ(BasePage_Manger::CurrentName(), "");
  ASSERT_TRUE(BasePage_Manger::nextScreen);
  EXPECT_EQ(BasePage_Manger::nextScreen->titleMC->parent(), nullptr);
  // No page was current before this change, so there is nothing to take picture A from and it is
  // black. Picture B already has the new page's colour in its middle.
  EXPECT_TRUE(AllBlack(*BasePage_Manger::pictureA));
  EXPECT_EQ(BasePage_Manger::pictureB->getPixel32(400, 240), 0xFF4080FFu);
  ASSERT_EQ(WipeClips(), 1);
  auto screenA = BasePage_Manger::transitionMC->find<plat::Clip>("screenA");
  ASSERT_TRUE(screenA);
  EXPECT_EQ(screenA->at(0), BasePage_Manger::pictureANode);

  // The wipe of 4 frames ends on the tick that shows its last frame.
  for (int tick = 1; tick < page_fixture::kWipeFrames - 1; ++tick) {
    // With the wipe of 4 frames the loop covers ticks 1 and 2, in which the change is still under
    // way. The third tick, run after the loop, shows frame 4 and ends it.
    host->runTicks(1);
    EXPECT_TRUE(BasePage_Manger::isInTransition) << tick;
  }
  host->runTicks(1);
  EXPECT_FALSE(BasePage_Manger::isInTransition);
  EXPECT_EQ(BasePage_Manger::CurrentName(), "preparingscreen");
  EXPECT_EQ(WipeClips(), 0);
  // The completion runs once, after the clip has been put on the root, so a page may count on
  // having a parent there.
  EXPECT_EQ(events,
            (std::vector<std::string>{"preparingscreen init", "preparingscreen complete, on root: yes",
                                      "preparingscreen completion returns"}));
}

TEST_F(Pages, AChangeDuringAWipeTakesItOverWithOneWipeClipAndPictureABlack) {
  Fakes({"title", "levelselect", "gamescreen"});
  BasePage_Manger::StartTransitionImmediate("title");
  BasePage_Manger::StartTransition("levelselect");
  EXPECT_FALSE(AllBlack(*BasePage_Manger::pictureA));  // the title as its tear-down left it
  host->runTicks(1);
  // The second change comes one tick into the first. The page on its way in was never current, so
  // there is no shown page to picture and A turns black, while the wipe clip is still a single
  // one.
  BasePage_Manger::StartTransition("gamescreen");
  EXPECT_EQ(WipeClips(), 1);
  EXPECT_TRUE(AllBlack(*BasePage_Manger::pictureA));
  Settle();
  EXPECT_EQ(BasePage_Manger::CurrentName(), "gamescreen");
  // The page that was overtaken gets its exit but no completion: "levelselect init" is followed
  // directly by "levelselect exit". Code in ExitScreen must therefore cope with a page that was
  // started and never shown.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "title init", "title complete, on root: yes", "title completion returns",
                        "title exit", "levelselect init", "levelselect exit", "gamescreen init",
                        "gamescreen complete, on root: yes", "gamescreen completion returns"}));
  EXPECT_EQ(Game::main->byName("levelselect"), nullptr);  // never shown
}

TEST_F(Pages, AnImmediateChangeDuringAWipeAlsoEndsTheWipe) {
  Fakes({"title", "levelcomplete"});
  BasePage_Manger::StartTransition("title");
  BasePage_Manger::StartTransitionImmediate("levelcomplete");
  EXPECT_EQ(WipeClips(), 0);
  EXPECT_FALSE(BasePage_Manger::isInTransition);
  // Runs longer than a whole wipe, 5 ticks for 4 frames. If the ended wipe were still counting, it
  // would finish in this time and could bring its own page in over the current one.
  host->runTicks(page_fixture::kWipeFrames + 1);
  EXPECT_EQ(BasePage_Manger::CurrentName(), "levelcomplete");
  // Entry 0 is "title init", so entry 1 shows that the waiting page was exited before the next
  // page was made.
  EXPECT_EQ(events[1], "title exit");
}

TEST_F(Pages, ACompletionThatChangesPageAtOnceLeavesItsPageAliveUntilItReturns) {
  BasePage_Manger::SetPageClass("levelcomplete",
                                [] { return std::make_unique<FakePage>("levelcomplete", "levelselect"); });
  Fakes({"levelselect"});
  BasePage_Manger::StartTransitionImmediate("levelcomplete", {}, "back");
  // The whole second change, from the first page's exit to the second page's completion, happens
  // inside the first page's completion. Its "completion returns" entry is therefore the last, and
  // it can only be written because the page object has outlived its own exit.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "levelcomplete init", "levelcomplete complete, on root: yes", "levelcomplete exit",
                        "levelselect init", "levelselect complete, on root: yes",
                        "levelselect completion returns", "levelcomplete completion returns"}));
  EXPECT_EQ(BasePage_Manger::CurrentName(), "levelselect");
  EXPECT_EQ(Game::main->byName("levelcomplete"), nullptr);
  EXPECT_NE(Game::main->byName("levelselect"), nullptr);

  bool ran = false;
  BasePage_Manger::StartTransitionImmediate(std::nullopt, [&] { ran = true; });
  EXPECT_TRUE(ran);  // a change to no page runs its callback
  EXPECT_EQ(BasePage_Manger::CurrentName(), "");
  EXPECT_EQ(Game::main->byName("levelselect"), nullptr);
}

TEST_F(Pages, AskingForTheCurrentPageMakesANewPageObject) {
  Fakes({"levelselect"});
  BasePage_Manger::StartTransitionImmediate("levelselect");
  const BasePageInstance* first = BasePage_Manger::currentScreen.get();
  BasePage_Manger::StartTransition("levelselect");
  Settle();
  EXPECT_NE(BasePage_Manger::currentScreen.get(), first);
  // Entries 0 to 2 are the first object's init and its two completion entries. Entry 3 is thus its
  // exit and entry 4 the init of the new object: a change to the page already shown is not
  // skipped.
  EXPECT_EQ(events[3], "levelselect exit");
  EXPECT_EQ(events[4], "levelselect init");
}

// The cases mix changes with and without a wipe, so both entry points are checked. An empty return
// name counts as a value: after "title" was written by the first case, the second must leave ""
// and not the older name. A change to no page writes it as well.
TEST_F(Pages, EveryChangeWritesTheReturnName) {
  Fakes({"achievements", "levelselect", "statsscreen"});
  struct Case {
    std::optional<std::string> page;
    std::string back;
    bool wipe;
  };
  for (const Case& c : {Case{"achievements", "title", true}, Case{"levelselect", "", true},
                        Case{"statsscreen", "levelselect", false}, Case{std::nullopt, "", false},
                        Case{"achievements", "levelselect", false}, Case{std::nullopt, "", true}}) {
    if (c.wipe) {
      BasePage_Manger::StartTransition(
          c.page, [] {}, c.back);
      Settle();
    } else {
      BasePage_Manger::StartTransitionImmediate(
          c.page, [] {}, c.back);
    }
    EXPECT_EQ(BasePage_Manger::returnScreenName, c.back) << c.page.value_or("none");
  }
}

TEST_F(Pages, AnUnknownPageLogsAndWipesToBlack) {
  bool done = false;
  // An unknown name does not stop the change. With no page to show, picture B stays black, the
  // wipe runs to its end and the callback is still called, so a caller that waits for it is not
  // left hanging.
  BasePage_Manger::StartTransition("nosuchpage", [&] { done = true; });
  EXPECT_TRUE(Logged("no page named \"nosuchpage\""));
  EXPECT_FALSE(BasePage_Manger::nextScreen);
  EXPECT_TRUE(AllBlack(*BasePage_Manger::pictureB));
  Settle();
  EXPECT_TRUE(done);
  EXPECT_EQ(BasePage_Manger::CurrentName(), "");
}

// --- buttons ---

class Buttons : public Pages {
 protected:
  // Uses EXPECT because a googletest ASSERT cannot be used in a function that returns a value. A
  // name the library lacks thus marks the test as failed but still returns null to the caller.
  std::shared_ptr<plat::Clip> Make(const char* name = "fx_button") {
    auto c = plat::Library::MakeClip(name);
    EXPECT_TRUE(c) << name;
    return c;
  }
  // Reads the label of the button's inner animation, not of the button itself. The clip must have
  // a buttonAnimation child, as the result of find is used without a check.
  static std::string Label(plat::Clip& button) {
    return std::string(button.find<plat::Clip>("buttonAnimation")->currentFrameLabel());
  }
};

TEST_F(Buttons, AnAnimatedButtonPlaysItsLabelThenTheClickSoundThenItsCallback) {
  for (bool muted : {false, true}) {
    Audio::muteSFX = muted;
    auto b = Make();
    std::vector<std::string> seen;
    // Voices started earlier may still be busy, so sounds are counted as a difference from this
    // number. Since the callback itself takes the count, a 1 proves that the click sound had
    // started before the callback ran; with effects muted it is 0.
    const int voices = plat::SoundDevice::BusyVoices();
    BasePage_Manger::AddAnimatedMCButton(
        b,
        [&](plat::Event&) {
          seen.push_back("callback after " + Label(*b) + ", sounds " +
                         std::to_string(plat::SoundDevice::BusyVoices() - voices));
        },
        "", false, [&](plat::Event&) { seen.push_back("hover"); });
    EXPECT_TRUE(b->buttonMode && b->useHandCursor);
    Fire(*b, plat::EventType::RollOver);
    EXPECT_EQ(Label(*b), "over");
    Fire(*b, plat::EventType::RollOut);
    EXPECT_EQ(Label(*b), "out");
    Fire(*b, plat::EventType::Click);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "hover", std::string("callback after clicked, sounds ") + (muted ? "0" : "1")}))
        << "muted " << muted;
    // Pointer down, up and move stop at the button.
    EXPECT_TRUE(Fire(*b, plat::EventType::PointerDown).propagationStopped);
  }
}

TEST_F(Buttons, ABarebonesButtonWithoutACallbackOnlyPlaysTheClickSound) {
  auto b = Make();
  std::vector<std::string> seen;
  BasePage_Manger::AddBarebonesMCButton(
      b, {}, [&](plat::Event&) { seen.push_back("over"); }, [&](plat::Event&) { seen.push_back("out"); });
  const int voices = plat::SoundDevice::BusyVoices();
  Fire(*b, plat::EventType::RollOver);
  Fire(*b, plat::EventType::RollOut);
  Fire(*b, plat::EventType::Click);
  // The click adds no entry here, as neither hover callback reacts to it. The voice count below
  // shows that the sound is played even though the click callback is empty.
  EXPECT_EQ(seen, (std::vector<std::string>{"over", "out"}));
  EXPECT_EQ(plat::SoundDevice::BusyVoices(), voices + 1);
  // A button without a clip is only logged.
  BasePage_Manger::AddBarebonesMCButton(nullptr, {});
}

TEST_F(Buttons, AThreeFrameButtonShowsItsLooksAndClicksOnPointerUp) {
  auto b = Make("fx_threeFrame");
  int clicks = 0;
  BasePage_Manger::AddMCButton(b, [&](plat::Event&) { ++clicks; });
  // Each step is an event and the frame expected after it: 2 for hover, 3 for pressed, 1 at rest.
  // The second RollOver keeps frame 3, so a pressed button does not fall back to its hover look.
  // No Click event is in the list, so the one click counted at the end comes from PointerUp.
  const std::vector<std::pair<plat::EventType, int>> steps = {{plat::EventType::RollOver, 2},
                                                              {plat::EventType::PointerDown, 3},
                                                              {plat::EventType::RollOver, 3},
                                                              {plat::EventType::PointerUp, 1},
                                                              {plat::EventType::RollOut, 1}};
  for (auto [type, frame] : steps) {
    Fire(*b, type);
    EXPECT_EQ(b->currentFrame(), frame);
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, RemoveAllButtonsUnwiresListedButtonsOnceAndLeavesUnlistedOnesWired) {
  int listed = 0, unlisted = 0;
  auto early = Make();
  // Without a list a button is wired but not recorded. Dropping any list left over makes sure that
  // this first button is such a one, and StartAddButtons then begins a list that holds just the
  // three made after it.
  BasePage_Manger::addButtonList.reset();
  BasePage_Manger::AddAnimatedMCButton(early, [&](plat::Event&) { ++unlisted; });
  BasePage_Manger::StartAddButtons();
  auto a = Make(), bb = Make(), three = Make("fx_threeFrame");
  BasePage_Manger::AddAnimatedMCButton(a, [&](plat::Event&) { ++listed; });
  BasePage_Manger::AddBarebonesMCButton(bb, [&](plat::Event&) { ++listed; });
  BasePage_Manger::AddMCButton(three, [&](plat::Event&) { ++listed; });
  EXPECT_EQ(BasePage_Manger::addButtonList->size(), 3u);
  BasePage_Manger::RemoveAllButtons();
  EXPECT_FALSE(BasePage_Manger::addButtonList);
  BasePage_Manger::RemoveAllButtons();  // nothing the second time
  for (auto& c : {a, bb, early}) Fire(*c, plat::EventType::Click);
  // The three-frame button reacts to PointerUp and not to Click, so it needs its own event here. A
  // Click would leave the count at 0 even if the button were still wired.
  Fire(*three, plat::EventType::PointerUp);
  EXPECT_EQ(listed, 0);
  EXPECT_EQ(unlisted, 1);
  // The stopping of pointer events stays on a removed animated button.
  EXPECT_TRUE(Fire(*a, plat::EventType::PointerDown).propagationStopped);
}

TEST_F(Buttons, RegisteringAButtonAgainReplacesItsReactions) {
  auto b = Make();
  int first = 0, second = 0;
  BasePage_Manger::AddAnimatedMCButton(b, [&](plat::Event&) { ++first; });
  BasePage_Manger::AddAnimatedMCButton(b, [&](plat::Event&) { ++second; });
  Fire(*b, plat::EventType::Click);
  // A sum of 1 rules out both reactions running together as well as neither running; the next
  // check then says that it was the newer one.
  EXPECT_EQ(first + second, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(Buttons, MuteTogglesShowTheirIconExactlyWhileTheirSoundIsMuted) {
  // Pairs each kind of toggle with the flag it must flip, so the same steps check both.
  struct Case {
    const char* name;
    void (*add)(const std::shared_ptr<plat::Clip>&, std::string_view);
    bool* mute;
  };
  for (const Case& c : {Case{"effects", BasePage_Manger::AddAnimatedSFXMuteButton, &Audio::muteSFX},
                        Case{"music", BasePage_Manger::AddAnimatedMusicMuteButton, &Audio::muteMusic}}) {
    for (bool startMuted : {false, true}) {
      *c.mute = startMuted;
      auto t = Make("fx_toggle");
      const int voices = plat::SoundDevice::BusyVoices();
      c.add(t, "");
      EXPECT_EQ(t->find("toggleIcon")->visible, startMuted) << c.name;
      for (int click = 1; click <= 2; ++click) {
        Fire(*t, plat::EventType::Click);
        // The first click gives the opposite of the starting state and the second restores it.
        // Started muted, the flag goes true, false, true, and the icon's visibility has to follow
        // it each time.
        const bool muted = click % 2 ? !startMuted : startMuted;
        EXPECT_EQ(*c.mute, muted) << c.name << " click " << click;
        EXPECT_EQ(t->find("toggleIcon")->visible, muted) << c.name << " click " << click;
        EXPECT_EQ(Label(*t), "clicked");
      }
      EXPECT_EQ(plat::SoundDevice::BusyVoices(), voices);  // a toggle plays no click sound
      *c.mute = false;
    }
  }
}

TEST_F(Buttons, TheThreeFrameAndKeyTogglesMuteTheirOwnSound) {
  auto t = Make("fx_toggle");
  BasePage_Manger::InitSFXMuteButton(t);
  EXPECT_FALSE(t->find("toggleIcon")->visible);
  // This toggle flips when the pointer goes down, unlike the animated ones above, which wait for a
  // Click. Checking muteMusic as well shows that the two flags stay apart.
  Fire(*t, plat::EventType::PointerDown);
  EXPECT_TRUE(Audio::muteSFX);
  EXPECT_FALSE(Audio::muteMusic);
  EXPECT_TRUE(t->find("toggleIcon")->visible);
  auto m = Make("fx_toggle");
  // Flips the music flag and updates the icon within the call itself; no event has to be sent.
  BasePage_Manger::KeypressMusicMuteButton(*m);
  EXPECT_TRUE(Audio::muteMusic);
  EXPECT_TRUE(m->find("toggleIcon")->visible);
  EXPECT_EQ(m->currentFrame(), 1);  // a one-frame clip stays on 1
}

TEST_F(Buttons, TheStripHidesTheMoneyInMode0AndShowsTheCashInMode2) {
  auto title = Make("titleScreen");
  Game::cash = 1234;
  BasePage_Manger::AddGeneric(title, 0);
  ASSERT_TRUE(BasePage_Manger::genericMC);
  auto money = BasePage_Manger::genericMC->find<plat::TextField>("money");
  auto zz = BasePage_Manger::genericMC->find("money_zz");
  EXPECT_FALSE(money->visible);
  EXPECT_FALSE(zz->visible);
  BasePage_Manger::UpdateGeneric(2);
  EXPECT_TRUE(money->visible);
  EXPECT_TRUE(zz->visible);
  EXPECT_EQ(money->text(), "1234");
  // Wiring the same clip again changes nothing: one click, one toggle.
  BasePage_Manger::AddGeneric(title, 0);
  // A single click is enough to notice double wiring: two toggles would cancel out and leave the
  // effects unmuted.
  Fire(*BasePage_Manger::genericMC->find("btn_sfxMute"), plat::EventType::Click);
  EXPECT_TRUE(Audio::muteSFX);
  BasePage_Manger::RemoveGeneric();
  BasePage_Manger::UpdateGeneric(2);  // no strip: nothing
  // The cash is static and neither SetUp nor TearDown resets it, so the test puts it back itself.
  Game::cash = 0;
}

TEST_F(Buttons, TheYesNoDialogRemovesItselfAndAnswers) {
  auto parent = std::make_shared<plat::Clip>();
  std::vector<bool> answers;
  for (const char* button : {"btn_yes", "btn_no"}) {
    BasePage_Manger::AddAreYouSureDialog(parent, "Really?", [&](bool yes) { answers.push_back(yes); });
    // In the second round this also shows that the first dialog is gone, as the same parent is
    // used again and would otherwise hold two.
    ASSERT_EQ(parent->count(), 1);
    EXPECT_EQ(BasePage_Manger::areYouSureMC->find<plat::TextField>("textQuestion")->text(), "Really?");
    Fire(*BasePage_Manger::areYouSureMC->find(button), plat::EventType::Click);
    EXPECT_EQ(parent->count(), 0);
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(Buttons, AMovieClosesOnAClickAndTwoColourTextAlternates) {
  bool done = false;
  BasePage_Manger::PlayMovie(
      "fx_threeFrame", [&] { done = true; }, true);
  ASSERT_TRUE(BasePage_Manger::movieMC);
  // Keeps its own reference, so the clip can still be asked for its parent after closing has taken
  // it off the root.
  auto movie = BasePage_Manger::movieMC;
  EXPECT_EQ(movie->parent(), Game::main);
  Fire(*movie, plat::EventType::Click);
  EXPECT_TRUE(done);
  EXPECT_EQ(movie->parent(), nullptr);

  BasePage_Manger::StartColorLines();
  BasePage_Manger::AddLine("ab");
  BasePage_Manger::AddLine("cde", false);
  plat::TextField field;
  BasePage_Manger::SetColorLines(field);
  EXPECT_EQ(field.text(), "ab\ncde");
  EXPECT_EQ(field.formatAt(0).color, 0xc0c0c0u);
  // Positions count the line break: "ab" fills 0 and 1, the break is 2, so 3 is the "c" that
  // begins the second line.
  EXPECT_EQ(field.formatAt(3).color, 0xe0e0e0u);
}

// --- the loading page ---

TEST_F(Pages, TheLoadingPageBuildsItsListOneAFrameAndAsksForTheTitleOnTheLast) {
  BasePage_Manger::SetPageClass("preparingscreen", [] {
    auto p = std::make_unique<Kiv_PreparingScreen>();
    p->list[5].name = "noSuchClip";  // an empty entry; the list goes on
    return p;
  });
  Fakes({"title"});
  BasePage_Manger::StartTransition("preparingscreen");
  auto* page = dynamic_cast<Kiv_PreparingScreen*>(BasePage_Manger::nextScreen.get());
  ASSERT_NE(page, nullptr);
  // Copied, because the loading page may be gone when the list is read again near the end of the
  // test, after the change to the title has run.
  const std::vector<PreparingObject> list = page->list;
  ASSERT_EQ(list.size(), 38u);
  EXPECT_EQ(list[1].name, "RoadDesign1");
  EXPECT_EQ(list[13].name, "RoadDesign1");  // the road designs twice
  EXPECT_EQ(list[37].name, "flames");
  // Nothing is built under the wipe; the bar stands at 0.
  auto bar = page->titleMC->find("loaderBar.loadBar");
  ASSERT_TRUE(bar);
  // The registry is shared by all tests and may already hold entries, so everything below is
  // counted from this size.
  const size_t before = GraphicObjects::nameList.size();
  Settle();
  EXPECT_EQ(GraphicObjects::nameList.size(), before);
  EXPECT_EQ(bar->scaleX, 0);
  for (size_t i = 0; i < list.size(); ++i) {
    host->runTicks(1);
    ASSERT_EQ(GraphicObjects::nameList.size(), before + i + 1) << i;
    const bool last = i + 1 == list.size();
    // Both sides are compared for each entry, so asking for the title too early fails just like
    // not asking at all. Only at i = 37, the last of the 38 entries, must it have been asked for.
    EXPECT_EQ(BasePage_Manger::changeLog.back() == "title", last) << i;
    // The divisor is one less than the number of entries, so the bar starts at 0 and ends full:
    // entry 0 gives 0, entry 18 gives 18/37, about 0.486, and entry 37 gives 1.
    EXPECT_NEAR(bar->scaleX, i / 37.0, 1e-9) << i;  // 1 on the frame of the last build
  }
  // A name the library lacks leaves an empty entry under "".
  for (size_t i = 0; i < list.size(); ++i) {
    const bool exists = i != 5 && plat::Library::HasClip(list[i].name);
    EXPECT_EQ(GraphicObjects::nameList[before + i], exists ? list[i].name : "") << i;
  }
  // Picture A of the wipe to the title shows the bar full.
  EXPECT_EQ(BasePage_Manger::pictureA->getPixel32(695, 410), page_fixture::kBarGreen);
  // The page builds no more: whatever the registry gains under the wipe is
  // made ahead of the first race, none of the list's clips.
  host->runTicks(3);
  for (size_t i = before + list.size(); i < GraphicObjects::nameList.size(); ++i)
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [&](const PreparingObject& o) {
      return o.name == GraphicObjects::nameList[i];
    })) << GraphicObjects::nameList[i];
}

// The sky's frames and the road designs' textures are built without their
// pictures, with their offsets and sizes (a race makes those it draws); the
// list's other clips with all of theirs.
TEST_F(Pages, TheLoadingPageBuildsTheSkyAndTheRoadTexturesWithoutTheirPictures) {
  BasePage_Manger::SetPageClass("preparingscreen", [] { return std::make_unique<Kiv_PreparingScreen>(); });
  Fakes({"title"});
  BasePage_Manger::StartTransition("preparingscreen");
  auto* page = dynamic_cast<Kiv_PreparingScreen*>(BasePage_Manger::nextScreen.get());
  ASSERT_NE(page, nullptr);
  const std::vector<PreparingObject> list = page->list;
  Settle();
  const size_t before = GraphicObjects::nameList.size();
  while (BasePage_Manger::changeLog.back() != "title") host->runTicks(1);
  ASSERT_EQ(GraphicObjects::nameList.size(), before + list.size());
  int onDemand = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].name);
    // The page adds one registry entry for each list entry, in order, so entry i of the list is
    // found at before + i.
    const DisplayObj* built = GraphicObjects::GetDisplayObjByIndex(int32_t(before + i));
    ASSERT_NE(built, nullptr);
    const bool withoutPictures = list[i].name == "bg_sky_edit" || list[i].name.starts_with("RoadDesign");
    onDemand += withoutPictures;
    int sized = 0, pictures = 0;
    for (int32_t f = 0; f < built->GetNumFrames(); ++f) {
      const DisplayObjFrame* frame = built->GetFrame(f);
      // A frame counts as sized only when both its width and height are above 1; smaller ones are
      // left out of the comparison with the pictures.
      sized += frame->sourceRect.w > 1 && frame->sourceRect.h > 1;
      pictures += frame->bitmapData != nullptr;
    }
    // Without this check a clip with no sized frames would pass the next one as 0 equal to 0.
    EXPECT_GT(sized, 0);
    EXPECT_EQ(pictures, withoutPictures ? 0 : sized);
  }
  EXPECT_EQ(onDemand, 25);  // the sky and the twelve designs twice
  // The list holds one other entry first, then the road designs at 1 to 24, which puts the sky at
  // 25. The name is checked on the next line before anything is concluded from its frames.
  const DisplayObj* sky = GraphicObjects::GetDisplayObjByIndex(int32_t(before + 25));
  ASSERT_EQ(list[25].name, "bg_sky_edit");
  for (int32_t f = 0; f < sky->GetNumFrames(); ++f) {
    EXPECT_EQ(sky->GetFrame(f)->yoffset, -720) << f;
    EXPECT_EQ(sky->GetFrame(f)->sourceRect.w, 1280) << f;
  }
  Settle();
}

// --- the title page ---

TEST_F(Pages, TheTitleWaitsOnFrame1UnderTheWipePlaysWhenShownAndWiresItsButtons) {
  Fakes({"levelselect", "achievements"});
  BasePage_Manger::StartTransition("title");
  auto clip = BasePage_Manger::nextScreen->titleMC;
  EXPECT_TRUE(Logged("loadingAd"));
  EXPECT_TRUE(plat::CrossPromotion::BannerShown());
  // The menu music, like the banner, starts while the title is only being prepared, before the
  // wipe has shown it.
  EXPECT_EQ(Audio::GetActiveMusic()->name, "Sound_MenuBG");
  EXPECT_EQ(BasePage_Manger::pictureB->getPixel32(20, 240), page_fixture::kTitleRed);
  host->runTicks(1);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->playing());
  Settle();
  EXPECT_TRUE(clip->playing());
  host->runTicks(3);
  EXPECT_EQ(clip->currentFrame(), 3);

  // The upgrade button only logs the store address here.
  Fire(*clip->find("btn_upgrade"), plat::EventType::Click);
  EXPECT_TRUE(Logged("open address (not opened here): http"));
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "title");
  Fire(*clip->find("btn_moregames"), plat::EventType::Click);  // not wired
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "title");

  // A real tap at the start button's centre.
  const plat::Rect r = clip->find("btn_start")->bounds(nullptr);
  for (plat::InputKind k : {plat::InputKind::PointerMove, plat::InputKind::PointerDown}) {
    host->inject({k, 0, r.x + r.w / 2, r.y + r.h / 2, true});
  }
  host->runTicks(1);
  host->inject({plat::InputKind::PointerUp, 0, r.x + r.w / 2, r.y + r.h / 2, true});
  host->runTicks(1);
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "levelselect");
  // The start button gives no page to go back to, whereas the achievements button further down
  // records "title".
  EXPECT_EQ(BasePage_Manger::returnScreenName, "");
  EXPECT_FALSE(plat::CrossPromotion::BannerShown());  // the title's exit removed it
  EXPECT_FALSE(BasePage_Manger::addButtonList);
  EXPECT_FALSE(BasePage_Manger::genericMC);
  Settle();

  BasePage_Manger::StartTransitionImmediate("title");
  Fire(*BasePage_Manger::currentScreen->titleMC->find("btn_achievements"), plat::EventType::Click);
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "achievements");
  EXPECT_EQ(BasePage_Manger::returnScreenName, "title");
}

// --- the race page ---

TEST_F(Pages, TheRacePageShowsTheRacesFirstFrameUnderTheWipeAndLeavingStopsTheLoopsNotTheMusic) {
  Audio::StopAllMusic();  // no music left fading from an earlier test
  ChooseDay();
  Fakes({"levelselect"});
  BasePage_Manger::StartTransition("gamescreen");
  ASSERT_TRUE(BasePage_Manger::nextScreen);
  EXPECT_FALSE(AllBlack(*BasePage_Manger::pictureB));
  // Picture B is compared with the race's own screen bitmap at one point, so the wipe is known to
  // bring in a frame that the race has drawn and not merely something that is not black.
  EXPECT_EQ(BasePage_Manger::pictureB->getPixel32(400, 100), game->screenBD->getPixel32(400, 100));
  EXPECT_EQ(Game::gameState, Game::gameState_Play);
  ASSERT_TRUE(Audio::GetActiveSoundByName("sound_engine_work"));
  ASSERT_TRUE(Audio::GetActiveSoundByName("sound_nitro_1"));
  Settle();
  EXPECT_EQ(BasePage_Manger::CurrentName(), "gamescreen");

  EXPECT_EQ(PlayingMusic(), "Sound_GameBG");
  BasePage_Manger::StartTransition("levelselect");
  // Checked before any tick of the wipe has run: the race stops and its loops fall silent as soon
  // as the change begins, not when the next page is shown.
  EXPECT_EQ(Game::gameState, Game::gameState_UI);
  EXPECT_FALSE(Audio::GetActiveSoundByName("sound_engine_work"));
  EXPECT_FALSE(Audio::GetActiveSoundByName("sound_nitro_1"));
  Settle();
  EXPECT_EQ(PlayingMusic(), "Sound_GameBG");  // the music plays on

  // Back to the title from a race (the pause overlay's quit): the menu music
  // replaces the race music.
  BasePage_Manger::StartTransitionImmediate("gamescreen");
  BasePage_Manger::StartTransition("title");
  Settle();
  EXPECT_EQ(PlayingMusic(), "Sound_MenuBG");
}

TEST_F(Pages, ARetryPutsTheSameScreenBitmapAt00UnderTheHud) {
  ChooseDay();
  // The HUD controller outlives this test, so its clip is remembered here and put back at the end.
  // If it has none, an empty clip is supplied, since the page is expected to hold two children.
  std::shared_ptr<plat::Clip> hud = Game::hudController->hudMC;
  if (!hud) Game::hudController->hudMC = std::make_shared<plat::Clip>();
  Fakes({"levelcomplete"});
  for (int race = 0; race < 2; ++race) {
    BasePage_Manger::StartTransitionImmediate("gamescreen");
    // A reference into the current page, valid only until the next change. It is not used after
    // the change to "levelcomplete" below.
    const auto& box = BasePage_Manger::currentScreen->titleMC;
    ASSERT_EQ(box->count(), 2) << race;
    EXPECT_EQ(box->at(0), game->screenB) << race;
    EXPECT_EQ(box->at(1), Game::hudController->hudMC) << race;
    EXPECT_EQ(game->screenB->x, 0);
    EXPECT_EQ(game->screenB->y, 0);
    EXPECT_EQ(Game::currentMC, box);
    // Only the second race makes use of this: its check for x = 0 passes only if the page puts the
    // bitmap back at the corner instead of relying on where it was.
    game->screenB->x = 5;  // moved by someone
    BasePage_Manger::StartTransitionImmediate("levelcomplete");
    // The one screen bitmap is shared by both races, so leaving the page has to detach it before
    // the retry puts it into a new box.
    EXPECT_EQ(game->screenB->parent(), nullptr);
  }
  Game::hudController->hudMC = hud;
}
