// BasePage_Manger: the page table and the changes of page.
#include "pages/BasePage_Manger.h"

#include <set>

#include "frame/Defs.h"
#include "pages/Kiv_Achievements.h"
#include "pages/Kiv_AreYouSure_ClearData.h"
#include "pages/Kiv_GameCompleteScreen.h"
#include "pages/Kiv_GameScreen.h"
#include "pages/Kiv_LevelComplete.h"
#include "pages/Kiv_LevelFailedScreen.h"
#include "pages/Kiv_LevelSelect.h"
#include "pages/Kiv_PreparingScreen.h"
#include "pages/Kiv_Shop.h"
#include "pages/Kiv_Stats.h"
#include "pages/Kiv_TitleScreen.h"
#include "pages/PageClipClasses.h"
#include "platform/base/DebugLog.h"
#include "platform/base/Heap.h"
#include "platform/display/BitmapNode.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/Renderer.h"
#include "platform/host/Host.h"
#include "race/Game.h"
#include "race/Main.h"
#include "sound/Audio.h"

namespace torvane {

// Runs every change of page, either as a wipe between two still pictures or at once. A wipe leaves
// the current page, makes the next one and plays the wipe clip, whose frame listener ends the
// change on the last frame; a page change without a wipe does the same steps inside one call. Both
// paths share the static state here, so a new change first takes over a wipe that is still
// running. InitOnce must run first, because pages are made by name from the table it fills.
std::vector<BasePage> BasePage_Manger::screenTemplates;
std::unique_ptr<BasePageInstance> BasePage_Manger::currentScreen;
std::unique_ptr<BasePageInstance> BasePage_Manger::nextScreen;
std::string BasePage_Manger::returnScreenName;
bool BasePage_Manger::isInTransition = false;
bool BasePage_Manger::useFullTransition = true;
BasePage_Manger::Callback BasePage_Manger::completionCallback;
std::shared_ptr<plat::Clip> BasePage_Manger::transitionMC;
std::shared_ptr<plat::Bitmap> BasePage_Manger::pictureA, BasePage_Manger::pictureB;
std::shared_ptr<plat::BitmapNode> BasePage_Manger::pictureANode, BasePage_Manger::pictureBNode;
std::shared_ptr<plat::Clip> BasePage_Manger::lastCreatedScreen;
std::vector<std::string> BasePage_Manger::changeLog;
std::vector<std::unique_ptr<BasePageInstance>> BasePage_Manger::leftPages;
uint64_t BasePage_Manger::changeCount = 0;
plat::ListenerId BasePage_Manger::transitionListener = 0;
std::set<std::string, std::less<>> BasePage_Manger::loggedOnce;

namespace {

// The page type is fixed by the template argument, so the maker captures nothing and builds a new
// page on each call.
template <class Page>
BasePage Row(const char* name) {
  return BasePage{name, false, [] { return std::make_unique<Page>(); }, {}};
}

// Whatever is not drawn over stays black: picture A when no page was current, picture B when the
// change has no page or the new one leaves on its first frame.
std::shared_ptr<plat::Bitmap> BlackPicture() {
  return std::make_shared<plat::Bitmap>(Defs::displayarea_w, Defs::displayarea_h, false, 0xFF000000);
}

void Show(BasePageInstance& page) {
  if (page.titleMC && Game::main) Game::main->add(page.titleMC);
}

}  // namespace

// The clip has to survive until the picture is drawn, since rendering draws nothing without one.
// What is drawn is the page as its Stop left it. The final move empties the caller's pointer, so
// after leaving currentScreen there is no current page.
void BasePage_Manger::Leave(std::unique_ptr<BasePageInstance>& page, plat::Bitmap* picture) {
  page->Stop();
  if (picture) page->RenderForTransition(*picture);
  if (page->titleMC && page->titleMC->parent() && Game::main) Game::main->remove(page->titleMC.get());
  page->titleMC.reset();
  leftPages.push_back(std::move(page));
}

// Can run again over live state: clips still on the root container are taken off first. Pages are
// dropped here without their Stop being called, and the change log, the change counter and the set
// of logged lines are kept.
void BasePage_Manger::InitOnce() {
  if (transitionMC) {
    transitionMC->off(transitionListener);
    if (transitionMC->parent() && Game::main) Game::main->remove(transitionMC.get());
  }
  transitionMC.reset();
  if (currentScreen && currentScreen->titleMC && currentScreen->titleMC->parent() && Game::main)
    Game::main->remove(currentScreen->titleMC.get());
  currentScreen.reset();
  nextScreen.reset();
  leftPages.clear();
  lastCreatedScreen.reset();
  pictureA.reset();
  pictureB.reset();
  pictureANode.reset();
  pictureBNode.reset();
  isInTransition = false;
  addButtonList.reset();
  genericMC.reset();
  // Pages point to their rows through templ, so the rows are replaced only after the pages above
  // are gone.
  screenTemplates = {
      Row<Kiv_TitleScreen>("title"),
      Row<Kiv_Achievements>("achievements"),
      Row<Kiv_LevelSelect>("levelselect"),
      Row<Kiv_LevelComplete>("levelcomplete"),
      Row<Kiv_GameCompleteScreen>("gamecomplete"),
      Row<Kiv_AreYouSure_ClearData>("areyousure_cleardata"),
      Row<Kiv_LevelFailedScreen>("levelfailed"),
      Row<Kiv_PreparingScreen>("preparingscreen"),
      Row<Kiv_GameScreen>("gamescreen"),
      Row<Kiv_Shop>("shop"),
      Row<Kiv_Stats>("statsscreen"),
  };
  PageClipClasses::Register();
}

// Takes effect the next time the page is made; an existing page is untouched, and a name without a
// row changes nothing.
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

// The template and the active flag are set before Start, so InitScreen can already read them. The
// base Start clears the completion function first, so a page that wants one has to set it in
// InitScreen or later.
std::unique_ptr<BasePageInstance> BasePage_Manger::TransitionMakeInstance(std::string_view name) {
  const BasePage* t = GetBasePageTemplateByName(name);
  if (!t || !t->theClass) {
    plat::DebugLog::Write("pages: no page named \"" + std::string(name) + "\"");
    return nullptr;
  }
  if (Main::theStage) Main::theStage->setTickLabel(t->name);  // the page being made, in the frame log
  std::unique_ptr<BasePageInstance> page = t->theClass();
  page->active = true;
  page->templ = t;
  page->Start();
  return page;
}

// Also empty during a wipe, since the old page has been left and the new one is not yet current.
std::string BasePage_Manger::CurrentName() {
  return currentScreen && currentScreen->templ ? currentScreen->templ->name : std::string();
}

// The incoming page was only drawn into a picture, never put on the root container, so its clip
// needs no removal. Its completion never runs. As no page is current at this point, the wipe that
// follows starts from black.
void BasePage_Manger::TakeOverRunningWipe() {
  if (!isInTransition) return;
  // The page being wiped in is stopped and dropped unseen.
  if (nextScreen) {
    nextScreen->Stop();
    nextScreen->titleMC.reset();
    leftPages.push_back(std::move(nextScreen));
  }
  if (transitionMC) {
    transitionMC->off(transitionListener);
    transitionMC->stop();
    if (transitionMC->parent() && Game::main) Game::main->remove(transitionMC.get());
    transitionMC.reset();
  }
  isInTransition = false;
}

void BasePage_Manger::StartTransition(std::optional<std::string_view> pageName, Callback onComplete,
                                      std::string_view returnName) {
  if (!useFullTransition) {
    StartTransitionImmediate(pageName, std::move(onComplete), returnName);
    return;
  }
  changeLog.emplace_back(pageName.value_or(""));
  ++changeCount;
  TakeOverRunningWipe();

  returnScreenName = returnName;
  completionCallback = std::move(onComplete);
  Audio::OneShot("sound_change_page", 0, 1);
  isInTransition = true;

  pictureA = BlackPicture();
  pictureB = BlackPicture();
  pictureANode = std::make_shared<plat::BitmapNode>(pictureA);
  pictureBNode = std::make_shared<plat::BitmapNode>(pictureB);

  if (currentScreen) Leave(currentScreen, pictureA.get());
  if (pageName) {
    nextScreen = TransitionMakeInstance(*pageName);
    // One still picture, taken right after the page started; what the page changes later is seen
    // only once the wipe has ended.
    if (nextScreen && nextScreen->titleMC && !nextScreen->LeavesOnItsFirstFrame())
      plat::Renderer::Draw(*pictureB, *nextScreen->titleMC);
  }

  transitionMC = plat::Library::MakeClip("Transition");
  if (!transitionMC) {
    // Without the wipe's art the change completes at once.
    LogOnce("pages: the library has no clip \"Transition\"; page changes do not wipe");
    EndTransition();
    return;
  }
  transitionMC->visible = true;
  if (Game::main) Game::main->add(transitionMC);
  transitionListener =
      transitionMC->on(plat::EventType::EnterFrame, [](plat::Event&) { TransitionEnterFrame(); });
  transitionMC->gotoAndPlay(1);
  transitionMC->cacheAsBitmap = true;
  // A missing holder costs only its own picture; the wipe still plays and ends normally.
  for (auto [child, node] : {std::pair{"screenA", pictureANode}, std::pair{"screenB", pictureBNode}}) {
    if (auto holder = transitionMC->find<plat::Clip>(child)) {
      holder->add(node);
    } else {
      LogOnce(std::string("pages: the clip \"Transition\" has no child \"") + child + "\"");
    }
  }
}

void BasePage_Manger::TransitionEnterFrame() {
  // Ends on the last frame itself: with 30 frames, 1 to 29 return here and 30 goes on.
  if (!transitionMC || transitionMC->currentFrame() < transitionMC->totalFrames()) return;
  // Every page left before this frame has finished running its own code;
  // what they held goes back to the system.
  leftPages.clear();
  plat::Heap::ReturnFreePages();
  EndTransition();
}

// Also called straight from StartTransition when there is no wipe clip, so that change is complete
// before the call returns.
void BasePage_Manger::EndTransition() {
  if (transitionMC) {
    transitionMC->off(transitionListener);
    transitionMC->stop();
    transitionMC->visible = false;
    if (transitionMC->parent() && Game::main) Game::main->remove(transitionMC.get());
    transitionMC.reset();
  }
  pictureANode.reset();
  pictureBNode.reset();
  // Remembered because the callback or completion below may change page again. If it is 5 here and
  // a completion starts another wipe, the counter becomes 6, and isInTransition stays true for
  // that wipe.
  const uint64_t change = changeCount;
  if (nextScreen) {
    currentScreen = std::move(nextScreen);
    Show(*currentScreen);
  } else if (completionCallback) {
    // Run from a copy, because the callback may start a change, which assigns completionCallback
    // while the old one is still running.
    Callback cb = completionCallback;
    cb();
  }
  // Skipped when the callback has already changed page, as that change completes its own page.
  if (currentScreen && change == changeCount) currentScreen->OnComplete();
  // A completion that asked for another wipe keeps that wipe's flag.
  if (change == changeCount) isInTransition = false;
}

void BasePage_Manger::StartTransitionImmediate(std::optional<std::string_view> pageName, Callback onComplete,
                                               std::string_view returnName) {
  changeLog.emplace_back(pageName.value_or(""));
  ++changeCount;
  // A wipe still running would later make its own page current over this one.
  TakeOverRunningWipe();
  returnScreenName = returnName;
  completionCallback = std::move(onComplete);
  if (currentScreen) Leave(currentScreen, nullptr);
  if (!pageName) {
    if (completionCallback) {
      Callback cb = completionCallback;
      cb();
    }
    return;
  }
  currentScreen = TransitionMakeInstance(*pageName);
  // For a name the table lacks, no page is current afterwards and the callback does not run.
  if (!currentScreen) return;
  Show(*currentScreen);
  // The completion may change page at once; the page then moves to leftPages and outlives this
  // call.
  currentScreen->OnComplete();
}

// Uses the same slot as a wipe's incoming page, so it is meant for times when no wipe runs. The
// change log and counter are untouched, and the overlay's OnComplete is not called.
void BasePage_Manger::StartOverlay(std::string_view pageName) {
  nextScreen = TransitionMakeInstance(pageName);
  if (nextScreen && nextScreen->titleMC && Game::main) Game::main->add(nextScreen->titleMC);
}

void BasePage_Manger::RemoveOverlay() {
  if (!nextScreen) return;
  nextScreen->Stop();
  if (nextScreen->titleMC && nextScreen->titleMC->parent() && Game::main)
    Game::main->remove(nextScreen->titleMC.get());
  nextScreen->titleMC.reset();
  leftPages.push_back(std::move(nextScreen));
}

std::shared_ptr<plat::Clip> BasePage_Manger::AddScreen(std::shared_ptr<plat::Clip> clip) {
  lastCreatedScreen = clip;
  return clip;
}

std::shared_ptr<plat::Clip> BasePage_Manger::RemoveScreen(std::shared_ptr<plat::Clip> clip) {
  lastCreatedScreen.reset();
  return clip;
}

// The whole text is the key, so two lines that differ only in a child's name are each written
// once.
void BasePage_Manger::LogOnce(std::string_view line) {
  if (loggedOnce.contains(line)) return;
  loggedOnce.emplace(line);
  plat::DebugLog::Write(line);
}

}  // namespace torvane
