#include "pages/BasePage_Manger.h"

#include "platform/display/Clip.h"
#include "race/Game.h"
#include "race/Main.h"

namespace torvane {

std::vector<BasePage> BasePage_Manger::screenTemplates;
std::unique_ptr<BasePageInstance> BasePage_Manger::currentScreen;
std::unique_ptr<BasePageInstance> BasePage_Manger::nextScreen;
std::string BasePage_Manger::returnScreenName;
bool BasePage_Manger::isInTransition = false;
bool BasePage_Manger::useFullTransition = false;
BasePage_Manger::Callback BasePage_Manger::completionCallback;
std::vector<std::string> BasePage_Manger::changeLog;

namespace {

// Stand-in: the class of every page until its own is registered.
std::unique_ptr<BasePageInstance> MakeBase() { return std::make_unique<BasePageInstance>(); }

// The page's clip over the root container's other children.
void Show(BasePageInstance& page) {
  if (page.titleMC && Game::main) Game::main->add(page.titleMC);
}

// Pages left while a page's completion runs (its completion may ask for the
// next change at once) live until that completion has returned.
int completing = 0;
std::vector<std::unique_ptr<BasePageInstance>> leftDuringCompletion;

// Stops the page, takes its clip off the root container and forgets it.
void Leave(std::unique_ptr<BasePageInstance>& page) {
  page->Stop();
  if (page->titleMC && Game::main) Game::main->remove(page->titleMC.get());
  page->titleMC.reset();
  if (completing > 0) leftDuringCompletion.push_back(std::move(page));
  page.reset();
}

void Complete(BasePageInstance& page) {
  ++completing;
  page.OnComplete();
  if (--completing == 0) leftDuringCompletion.clear();
}

}  // namespace

void BasePage_Manger::InitOnce() {
  currentScreen.reset();
  nextScreen.reset();
  isInTransition = false;
  screenTemplates.clear();
  for (const char* name :
       {"title", "achievements", "levelselect", "levelcomplete", "gamecomplete", "areyousure_cleardata",
        "levelfailed", "preparingscreen", "gamescreen", "shop", "statsscreen"}) {
    screenTemplates.push_back(BasePage{name, false, MakeBase});
  }
}

void BasePage_Manger::SetPageClass(std::string_view name,
                                   std::function<std::unique_ptr<BasePageInstance>()> make) {
  for (BasePage& t : screenTemplates) {
    if (t.name == name) t.theClass = std::move(make);
  }
}

const BasePage* BasePage_Manger::GetBasePageTemplateByName(std::string_view name) {
  for (const BasePage& t : screenTemplates) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

std::unique_ptr<BasePageInstance> BasePage_Manger::TransitionMakeInstance(std::string_view name) {
  const BasePage* t = GetBasePageTemplateByName(name);
  if (!t || !t->theClass) return nullptr;
  std::unique_ptr<BasePageInstance> page = t->theClass();
  page->active = true;
  page->templ = t;
  page->Start();
  return page;
}

std::string BasePage_Manger::CurrentName() {
  return currentScreen && currentScreen->templ ? currentScreen->templ->name : std::string();
}

void BasePage_Manger::StartTransition(std::optional<std::string_view> pageName, Callback onComplete,
                                      std::string_view returnName) {
  if (!useFullTransition) {
    StartTransitionImmediate(pageName, std::move(onComplete), returnName);
    return;
  }
  changeLog.emplace_back(pageName.value_or(""));
  // A change asked for during a running one takes it over.
  if (isInTransition) {
    if (nextScreen) nextScreen->Stop();
    nextScreen.reset();
    isInTransition = false;
  }
  returnScreenName = returnName;
  completionCallback = std::move(onComplete);
  isInTransition = true;
  if (currentScreen) Leave(currentScreen);
  if (pageName) nextScreen = TransitionMakeInstance(*pageName);
}

void BasePage_Manger::StartTransitionImmediate(std::optional<std::string_view> pageName, Callback onComplete,
                                               std::string_view returnName) {
  changeLog.emplace_back(pageName.value_or(""));
  returnScreenName = returnName;
  completionCallback = std::move(onComplete);
  if (currentScreen) Leave(currentScreen);
  if (!pageName) {
    if (completionCallback) completionCallback();
    return;
  }
  currentScreen = TransitionMakeInstance(*pageName);
  if (!currentScreen) return;
  Show(*currentScreen);
  Complete(*currentScreen);
}

}  // namespace torvane
