/*
 * Spreads first-race preparation over idle ticks: a step passes its guards, then does at most one
 * job, clips before sounds.
 */
#include "race/RaceAhead.h"

#include "objects/GameObj.h"
#include "pages/BasePage_Manger.h"
#include "race/Game.h"

namespace torvane {

bool RaceAhead::clipsMade = false;
bool RaceAhead::soundsMade = false;
size_t RaceAhead::pageChanges = 0;

namespace {

bool LoadingPageShown() {
  for (const BasePageInstance* page :
       {BasePage_Manger::currentScreen.get(), BasePage_Manger::nextScreen.get()})
    if (page && page->templ && page->templ->name == "preparingscreen") return true;
  return false;
}

}  // namespace

void RaceAhead::Step() {
  if (soundsMade || Game::gameState != Game::gameState_UI || LoadingPageShown()) return;
  // A changed count only gets recorded: with 0 seen and 3 logged, this step stores 3, and work
  // waits for a later step that still finds 3.
  if (BasePage_Manger::changeLog.size() != pageChanges) {
    pageChanges = BasePage_Manger::changeLog.size();
    return;
  }
  if (!clipsMade) {
    GameObj::PrepareEffectClips();
    clipsMade = true;
    return;
  }
  Game::PrepareRaceSounds();
  soundsMade = true;
}

void RaceAhead::Reset() {
  clipsMade = soundsMade = false;
  pageChanges = 0;
}

}  // namespace torvane
