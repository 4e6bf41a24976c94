/*
 * Puts the pause overlay over the race and takes it off again. Pause builds the clip, chooses the
 * visible children by type, wires the buttons and raises the active flag. Continue, replay and
 * quit all pass through Unpause, which undoes that before anything else happens; the store button
 * leaves the overlay alone. The one overlay is held in pauseMC, so each Pause needs its Unpause
 * before the next.
 */
#include "pages/PauseMenu.h"

#include <optional>
#include <string>

#include "pages/BasePage_Manger.h"
#include "pages/HudController.h"
#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/services/CrossPromotion.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Settings.h"
#include "race/Game.h"
#include "race/Main.h"

namespace torvane {

bool PauseMenu::active = false;
std::shared_ptr<plat::Clip> PauseMenu::pauseMC;

namespace {

// A missing child is logged and comes back null, which Show and Wire both accept, so it costs only
// its own part of the overlay.
std::shared_ptr<plat::DisplayObject> Child(plat::Clip& clip, const char* name) {
  auto obj = clip.find(name);
  if (!obj) plat::DebugLog::Write(std::string("pauseScreen: the clip has no \"") + name + "\"");
  return obj;
}

void Show(const std::shared_ptr<plat::DisplayObject>& obj, bool on) {
  if (obj) obj->visible = on;
}

// The cast also turns away a child that is no clip: it stays visible but gets no reaction.
void Wire(const std::shared_ptr<plat::DisplayObject>& obj, void (*reaction)(plat::Event&)) {
  if (auto clip = std::dynamic_pointer_cast<plat::Clip>(obj))
    BasePage_Manger::AddAnimatedMCButton(clip, reaction);
}

}  // namespace

void PauseMenu::Pause(int32_t type) {
  pauseMC = plat::Library::MakeClip("pauseScreen");
  if (!pauseMC) {
    plat::DebugLog::Write("pauseScreen: the library has no clip \"pauseScreen\"");
    pauseMC = std::make_shared<plat::Clip>();  // the race still pauses
  }
  pauseMC->x = 0;
  pauseMC->y = 0;
  // With no root container the clip is not on screen, yet active is still set below.
  if (Game::main) Game::main->add(pauseMC);
  plat::Clip& c = *pauseMC;
  auto cont = Child(c, "btn_continue"), replay = Child(c, "btn_replay"), quit = Child(c, "btn_quit"),
       more = Child(c, "btnMore"), txt1 = Child(c, "txt1"), txt2 = Child(c, "txt2");
  Show(cont, true);
  Show(replay, true);
  Show(quit, true);
  Show(txt1, true);
  // Overrides the settings above: type 2 hides btn_continue and txt1 and shows txt2, any other
  // type does the reverse.
  const bool wrecked = type == 2;
  Show(cont, !wrecked);
  Show(txt1, !wrecked);
  Show(txt2, wrecked);
  Wire(cont, pressed_buttonContinue);
  Wire(replay, pressed_buttonRestartLevel);
  Wire(quit, pressed_buttonQuit);
  Wire(more, buttonUpgradePressed);
  active = true;
  plat::CrossPromotion::ShowBanner(kBannerX, kBannerY, kBannerW, kBannerH);
  // The desktop's pause keys resume, as its players expect.
  if (Game::hudController && cont && !wrecked) {
    // Aims at the middle of the button: bounds at 300, 200 of 100 x 40 give 350, 220.
    const plat::Rect r = cont->bounds(nullptr);
    Game::hudController->AimPauseKeys(plat::Point{r.x + r.w / 2, r.y + r.h / 2});
  }
}

void PauseMenu::Unpause() {
  active = false;
  if (Game::hudController) Game::hudController->AimPauseKeys(std::nullopt);
  if (pauseMC) {
    // The clip leaves its parent before pauseMC is reset, since the parent is reached through it.
    if (plat::Container* parent = pauseMC->parent()) parent->remove(pauseMC.get());
    pauseMC.reset();
  }
  plat::CrossPromotion::RemoveBanner();  // it was shown inside the overlay
}

void PauseMenu::pressed_buttonContinue(plat::Event&) {
  plat::CrossPromotion::RemoveBanner();
  Unpause();
}

void PauseMenu::pressed_buttonRestartLevel(plat::Event&) {
  // Lowers the active flag first, so the new day does not begin paused.
  Unpause();
  Game::StartLevel();
}

void PauseMenu::pressed_buttonQuit(plat::Event&) {
  Unpause();
  BasePage_Manger::StartTransition("title");
}

void PauseMenu::buttonUpgradePressed(plat::Event&) {
  const std::string address = plat::Settings::Get(plat::Settings::kStoreUrl);
  if (!plat::UrlOpener::Open(address)) plat::DebugLog::Write("pause: could not open " + address);
}

}  // namespace torvane
