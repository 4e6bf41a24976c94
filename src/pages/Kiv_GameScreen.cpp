/*
 * Ties the life of a race to the life of a page, using the screen bitmap that the root object owns
 * and lends to the page's container.
 */
#include "pages/Kiv_GameScreen.h"

#include "frame/Defs.h"
#include "platform/display/BitmapNode.h"
#include "platform/display/Clip.h"
#include "race/Game.h"
#include "race/Main.h"

namespace torvane {

void Kiv_GameScreen::InitScreen() {
  Main* root = Main::theRoot;
  if (root && root->screenBD) {
    const plat::Rect& r = Defs::screenRect;
    root->screenBD->fillRect(
        {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)},
        0xFF000000);
  }
  titleMC = std::make_shared<plat::Clip>();
  if (root && root->screenB) {
    titleMC->add(root->screenB);
    root->screenB->x = 0;
    root->screenB->y = 0;
  }
  // Set before StartLevel, so that the race start finds this page's clip as the current one.
  Game::currentMC = titleMC;
  Game::StartLevel();
  Game::UpdateGameplay();
  if (root && root->screenBD) Game::Render(*root->screenBD);
}

void Kiv_GameScreen::ExitScreen() {
  Game::StopLevel();
  Main* root = Main::theRoot;
  if (titleMC && root && root->screenB) titleMC->remove(root->screenB.get());
  // Cleared only while it still points to this clip, so a clip set by someone else is kept.
  if (Game::currentMC == titleMC) Game::currentMC.reset();
}

}  // namespace torvane
