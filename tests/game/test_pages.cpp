#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"
#include "race/Game.h"
#include "race/Main.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

std::vector<std::string> events;

// A page with a clip, whose completion may ask for the next page at once.
class FakePage : public BasePageInstance {
 public:
  explicit FakePage(std::string n, std::string next = "") : name(std::move(n)), then(std::move(next)) {}
  void InitScreen() override {
    titleMC = std::make_shared<plat::Clip>();
    titleMC->name = name;
    events.push_back(name + " init");
    onTransitionCompleteFunction = [this] {
      events.push_back(name + " complete, on root: " + (titleMC && titleMC->parent() ? "yes" : "no"));
      if (!then.empty()) BasePage_Manger::StartTransitionImmediate(then);
      events.push_back(name + " completion returns");
    };
  }
  void ExitScreen() override { events.push_back(name + " exit"); }
  std::string name, then;
};

class Pages : public HeadlessGame {
 protected:
  void SetUp() override {
    events.clear();
    BasePage_Manger::SetPageClass("levelcomplete",
                                  [] { return std::make_unique<FakePage>("levelcomplete", "levelselect"); });
    BasePage_Manger::SetPageClass("levelselect", [] { return std::make_unique<FakePage>("levelselect"); });
  }
  void TearDown() override { BasePage_Manger::InitOnce(); }
};

}  // namespace

TEST_F(Pages, TheTableHoldsTheElevenPagesAndAnUnknownNameMakesNone) {
  for (const char* name :
       {"title", "achievements", "levelselect", "levelcomplete", "gamecomplete", "areyousure_cleardata",
        "levelfailed", "preparingscreen", "gamescreen", "shop", "statsscreen"}) {
    EXPECT_NE(BasePage_Manger::GetBasePageTemplateByName(name), nullptr) << name;
  }
  EXPECT_EQ(BasePage_Manger::screenTemplates.size(), 11u);
  EXPECT_EQ(BasePage_Manger::GetBasePageTemplateByName("nosuchpage"), nullptr);
  EXPECT_EQ(BasePage_Manger::TransitionMakeInstance("nosuchpage"), nullptr);
}

TEST_F(Pages, ACompletionThatChangesPageAtOnceLeavesItsPageAliveUntilItReturns) {
  BasePage_Manger::StartTransitionImmediate("levelcomplete", {}, "back");
  EXPECT_EQ(events, (std::vector<std::string>{
                        "levelcomplete init", "levelcomplete complete, on root: yes", "levelcomplete exit",
                        "levelselect init", "levelselect complete, on root: yes",
                        "levelselect completion returns", "levelcomplete completion returns"}));
  EXPECT_EQ(BasePage_Manger::CurrentName(), "levelselect");
  EXPECT_EQ(BasePage_Manger::returnScreenName, "");  // every change overwrites it
  // Only the current page's clip is on the root container.
  ASSERT_NE(Game::main, nullptr);
  EXPECT_EQ(Game::main->byName("levelcomplete"), nullptr);
  EXPECT_NE(Game::main->byName("levelselect"), nullptr);

  bool ran = false;
  BasePage_Manger::StartTransitionImmediate(std::nullopt, [&] { ran = true; });
  EXPECT_TRUE(ran);  // a change to no page runs its callback
  EXPECT_EQ(BasePage_Manger::CurrentName(), "");
  EXPECT_EQ(Game::main->byName("levelselect"), nullptr);
}
