// Operations of the race controller and the data manager that the game
// itself never calls: the failed-level page, the flat placement, the score
// overlay's frame handler, the reload and the downloaded documents.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "frame/Game_Data_Manager.h"
#include "frame/Vars.h"
#include "items/PhysObj.h"
#include "items/PhysObjs.h"
#include "objects/GameObj.h"
#include "pages/BasePage_Manger.h"
#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"
#include "platform/display/ClipSymbol.h"
#include "platform/gfx/Bitmap.h"
#include "platform/services/Clipboard.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

using Operations = LoggedRace;

// The symbol gets one keyframe held for n frames, and keyOfFrame maps each of the n frames to key
// 0, so the clip has a length but no art. The count is cast to size_t, so n must not be negative.
std::shared_ptr<plat::Clip> ClipOfFrames(int n) {
  auto symbol = std::make_shared<plat::ClipSymbol>();
  symbol->keyframes.resize(1);
  symbol->keyframes[0].hold = n;
  symbol->keyOfFrame.assign(static_cast<std::size_t>(n), 0);
  return std::make_shared<plat::Clip>(symbol);
}

}  // namespace

TEST_F(Operations, LevelFailedEntersTheNullStateAndOpensTheFailedPage) {
  Game::levelState = Game::levelState_Play;
  // A timer that is already running makes the zero below a real reset and not a leftover default.
  Game::levelStateTimer = 9;
  Game::LevelFailed();
  EXPECT_EQ(Game::levelState, Game::levelState_Null);
  EXPECT_EQ(Game::levelStateTimer, 0);
  ASSERT_FALSE(BasePage_Manger::changeLog.empty());
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "levelfailed");
}

TEST_F(Operations, TheFlatPlacementLiesAtTheGraphicsDepthWithTheGivenScaleAndNoDefinition) {
  // The definition is copied by value, so the new name and depth below leave the shipped entry as
  // it is.
  PhysObj def = *Game::objectDefs->FindByName("obj_pitmen");  // graphic scale 1.8
  def.name = "obj_test_flat";
  def.graphics[0].zoffset = 5;
  Game::objectDefs->list.push_back(def);
  const PhysObj_Graphic gr = def.graphics[0];
  // The graphic's own scale of 1.8 is left out of the result here: the second case must give 0.5,
  // where multiplying would give 0.9.
  const struct {
    double zsortoffset;
    double scale;
  } cases[] = {{0, 1}, {0.25, 0.5}, {3, 2}};
  for (const auto& c : cases) {
    // The sort offset is a global that the placement reads, so it has to be set before the call.
    // With zoffset 5 the three cases expect depths of 5, 5.25 and 8.
    Game::zsortoffset = c.zsortoffset;
    GameObj* flat = Game::AddGameObjectAt("obj_test_flat", 7, 8, 90, c.scale, "inst", "a=1", "id3");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->xpos, 7);
    EXPECT_EQ(flat->ypos, 8);
    EXPECT_DOUBLE_EQ(flat->zpos, gr.zoffset + c.zsortoffset);
    EXPECT_EQ(flat->scale, c.scale);  // the road twin multiplies by the graphic's scale
    EXPECT_EQ(flat->physobj, nullptr);
    EXPECT_EQ(flat->frame, gr.frame);
    EXPECT_EQ(flat->initParams, "a=1");
    EXPECT_EQ(flat->id, "id3");
    EXPECT_TRUE(flat->is3DObject);  // the definition's init method ran
  }
  // The test definition was pushed last, so pop_back removes just that one from the shared list.
  Game::objectDefs->list.pop_back();
  // A name without a definition yields null, and the empty log below shows that this happens
  // without a message.
  EXPECT_EQ(Game::AddGameObjectAt("obj_nothing_by_this_name", 0, 0, 0, 1), nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(Operations, AGraphicsInitMethodThatFailsIsReportedAndTheDefinitionsInitStillRuns) {
  PhysObj def = *Game::objectDefs->FindByName("obj_pitmen");
  def.name = "obj_test_graphic_init";
  // No method answers to this name, so both placements below take the failure path before they
  // reach the definition's own init.
  def.graphics[0].goInitFuntion = "NotAGameObjectMethod";
  Game::objectDefs->list.push_back(def);
  GameObj* road = Game::AddRoadGameObjectAt("obj_test_graphic_init", 0, 0, 40, 0, 1);
  GameObj* flat = Game::AddGameObjectAt("obj_test_graphic_init", 0, 0, 0, 1);
  // The definition goes before the assertions, because a failing ASSERT leaves the test at once
  // and would keep it in the list.
  Game::objectDefs->list.pop_back();
  for (GameObj* go : {road, flat}) {
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->is3DObject);  // InitRoadObject_Generic ran after the failed graphic init
  }
  // Comparing the whole log proves one message for each of the two placements and nothing else
  // beside them.
  EXPECT_EQ(log, std::vector<std::string>(2, "init function doesn't exist: NotAGameObjectMethod"));
}

TEST_F(Operations, TheScoreOverlayStopsAndHidesOnItsLastFrameOnly) {
  // The single-frame clip is the edge case: its first frame is also its last, so it has to stop
  // and hide at once.
  const struct {
    int frames;
    int at;
    bool hidden;
  } cases[] = {{3, 1, false}, {3, 2, false}, {3, 3, true}, {1, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at) + " of " + std::to_string(c.frames));
    std::shared_ptr<plat::Clip> clip = ClipOfFrames(c.frames);
    // The clip must be playing beforehand, or a handler that stops it on the last frame could not
    // be told from one that does nothing.
    clip->gotoAndPlay(c.at);
    Game::scoreOverlay_EnterFrame(*clip);
    EXPECT_EQ(clip->visible, !c.hidden);
    EXPECT_EQ(clip->playing(), !c.hidden);
    // Hiding must not rewind: the clip stays on the frame it was put on.
    EXPECT_EQ(clip->currentFrame(), c.at);
  }
}

TEST_F(Operations, EmptyOperationsChangeNothing) {
  // Play is set first so that a call which touched the level state would show up in the check
  // below.
  Game::levelState = Game::levelState_Play;
  Game::InitBackgroundSounds();
  Game::StopAllLoops();
  Game::UpdateLevel();
  Game::InitCreateForegroundBitmaps();
  EXPECT_EQ(Game::levelState, Game::levelState_Play);
  EXPECT_FALSE(Game::createdForegroundBitmaps);
}

TEST_F(Operations, ReloadParsesTheDocumentsAgainAndTheGameReadsTheSame) {
  // The name is copied into a string, since the parsed document owns the characters and Reload
  // parses it again.
  const std::string before = Game_Data_Manager::xml.first_child().name();
  const std::size_t levels =
      std::distance(Game_Data_Manager::levelsXml.first_child().children("level").begin(),
                    Game_Data_Manager::levelsXml.first_child().children("level").end());
  Game::Reload();
  EXPECT_EQ(Game_Data_Manager::xml.first_child().name(), before);
  EXPECT_EQ(Game_Data_Manager::constants.at("test"), "0");
  EXPECT_GT(levels, 0u);
  // Placing a shipped object by name shows that the object definitions still resolve after the
  // reload.
  EXPECT_NE(Game::AddRoadGameObjectAt("obj_pitmen", 0, 0, 40, 0, 1), nullptr);
}

TEST_F(Operations, ADownloadedDocumentReplacesTheLevelSetOrIsRefusedWithAMessage) {
  // The callback is static and outlives the test, while its replacement below refers to a local
  // counter, so the saved one has to come back before the end.
  const auto saved = Game_Data_Manager::cb;
  int calls = 0;
  Game_Data_Manager::cb = [&] { ++calls; };
  // The accepted documents run first, so the refused ones have a known set to keep: after the
  // second case the first level is "c", and it must still be "c" after both failures.
  const struct {
    bool (*load)(std::string_view);
    const char* text;
    bool ok;
  } cases[] = {
      {&Game_Data_Manager::levelXmlLoaded, "<data><level name=\"a\"/><level name=\"b\"/></data>", true},
      {&Game_Data_Manager::dataXmlLoaded, "<data><level name=\"c\"/></data>", true},
      {&Game_Data_Manager::levelXmlLoaded, "<data><level name=", false},
      {&Game_Data_Manager::dataXmlLoaded, "", false},
  };
  int expectedCalls = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string kept =
        Game_Data_Manager::levelsXml.first_child().first_child().attribute("name").value();
    // Clearing per case ties the message checked below to this load and not to an earlier one.
    log.clear();
    EXPECT_EQ(c.load(c.text), c.ok);
    // The callback runs for accepted documents alone, so the expected totals over the four cases
    // are 1, 2, 2 and 2.
    expectedCalls += c.ok ? 1 : 0;
    EXPECT_EQ(calls, expectedCalls);
    const std::string first =
        Game_Data_Manager::levelsXml.first_child().first_child().attribute("name").value();
    if (c.ok) {
      // Nineteen characters come before the first level's name in both accepted texts, so the
      // character at index 19 is that name, "a" or "c".
      EXPECT_EQ(first, std::string(c.text).substr(19, 1));
    } else {
      EXPECT_EQ(first, kept);
      EXPECT_TRUE(LoggedPart("does not parse"));
    }
  }
  // Restoring before Load keeps the local counter from being called, and restoring again
  // afterwards undoes whatever Load did with the empty callback it was given.
  Game_Data_Manager::cb = saved;
  Game_Data_Manager::Load({});  // the shipped set again
  Game_Data_Manager::cb = saved;
}

TEST_F(Operations, ADownloadedVariablesDocumentIsReadAsTheEmbeddedOne) {
  EXPECT_TRUE(Vars::XMLLoaded("<data><variable name=\"col_maxd\" type=\"number\" value=\"99\"/></data>"));
  EXPECT_EQ(Vars::GetVarAsNumber("col_maxd"), 99);
  // One entry in the list means the document replaced the earlier variables and was not merged
  // into them.
  EXPECT_EQ(Vars::list.size(), 1u);
  EXPECT_FALSE(Vars::XMLLoaded("<data><variable"));
  EXPECT_EQ(Vars::GetVarAsNumber("col_maxd"), 99);
  EXPECT_TRUE(LoggedPart("does not parse"));
  // The embedded document is read again, which brings back 130 and the other variables for later
  // tests.
  Vars::InitOnce();
  EXPECT_EQ(Vars::GetVarAsNumber("col_maxd"), 130);
}

TEST_F(Operations, OutputStringPutsTheTextOnTheClipboard) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // the dummy driver
  Game_Data_Manager::OutputString("lap 1:02.3");
  EXPECT_EQ(plat::Clipboard::GetText(), "lap 1:02.3");
  // This closes the subsystem opened above, so the SetText below runs without video and has to
  // return false and log a message.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  log.clear();
  EXPECT_FALSE(plat::Clipboard::SetText("headless"));
  EXPECT_TRUE(LoggedPart("clipboard"));
}

TEST_F(Operations, AnObjectsFrameOrPlaceThatIsNoFiniteNumberDrawsTheNearestFrameOrNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  GameObj* go = Game::AddGameObjectAt("obj_pitmen", 400, 300, 0, 1);
  ASSERT_NE(go, nullptr);
  auto draw = [&](double frame, double x, double y) {
    // Every draw starts from its own opaque black bitmap, so no picture can hold remains of the
    // one before. The pixels are copied out because the bitmap ends with the lambda.
    plat::Bitmap target(800, 480, false, 0xFF000000);
    go->frame = frame;
    go->xpos = x;
    go->ypos = y;
    go->Render(target);
    return std::vector<uint32_t>(target.data(), target.data() + 800 * 480);
  };
  const std::vector<uint32_t> blank(800 * 480, 0xFF000000);
  const std::vector<uint32_t> frame0 = draw(0, 400, 300);
  // If frame 0 drew nothing, it would equal the blank picture and the cases below could not tell
  // the two outcomes apart.
  ASSERT_NE(frame0, blank);
  // NaN as a frame falls back to frame 0, while a frame out of range on either side, or a place
  // that is not finite, leaves the target untouched.
  const struct {
    const char* what;
    double frame, x, y;
    bool asFrame0;  // else nothing is drawn
  } cases[] = {
      {"NaN frame", nan, 400, 300, true},
      {"frame past every frame", 1e20, 400, 300, false},
      {"infinite frame", INFINITY, 400, 300, false},
      {"frame below every frame", -INFINITY, 400, 300, false},
      {"NaN place", 0, nan, 300, false},
      {"infinite place", 0, 400, -INFINITY, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(draw(c.frame, c.x, c.y) == (c.asFrame0 ? frame0 : blank));
  }
}
