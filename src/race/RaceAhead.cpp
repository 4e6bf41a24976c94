#include "race/RaceAhead.h"

#include "career/LevelItemInfoPart.h"
#include "objects/GameObj.h"
#include "pages/BasePage_Manger.h"
#include "pages/Kiv_LevelSelect.h"
#include "race/Game.h"
#include "road/Level.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "road/RoadRender.h"

namespace torvane {

bool RaceAhead::clipsMade = false;
bool RaceAhead::soundsMade = false;
const LevelBase* RaceAhead::track = nullptr;
TexturesDrawn RaceAhead::drawn;
bool RaceAhead::skyTaken = false;
bool RaceAhead::copiesMade = false;
size_t RaceAhead::pageChanges = 0;

namespace {

bool LoadingPageShown() {
  for (const BasePageInstance* page :
       {BasePage_Manger::currentScreen.get(), BasePage_Manger::nextScreen.get()})
    if (page && page->templ && page->templ->name == "preparingscreen") return true;
  return false;
}

RoadRender* Renderer() { return Game::road ? Game::road->GetRenderer() : nullptr; }

}  // namespace

void RaceAhead::Step() {
  if (Game::gameState != Game::gameState_UI) {
    // The race takes up what was made for its track and gives it back at
    // its end.
    ForgetTrack();
    return;
  }
  if (LoadingPageShown()) return;
  if (BasePage_Manger::changeLog.size() != pageChanges) {
    pageChanges = BasePage_Manger::changeLog.size();
    return;
  }
  if (!clipsMade) {
    GameObj::PrepareEffectClips();
    clipsMade = true;
    return;
  }
  if (!soundsMade) {
    Game::PrepareRaceSounds();
    soundsMade = true;
    return;
  }
  const LevelItemInfoPart* day = Kiv_LevelSelect::DayStartedByItself();
  const Level* level = day ? Levels::GetLevel(day->levelIndex) : nullptr;
  if (level && !level->roadLayout) level = nullptr;
  if (level != track) {
    // A track made ahead for and no longer to be raced gives its own back.
    if (track) {
      RoadData::GiveBackTextureCopies();
      if (RoadRender* r = Renderer()) r->GiveBackTrackPictures();
    }
    ForgetTrack();
    track = level;
    if (level) {
      drawn = Road::TexturesDrawnBy(*level->roadLayout);
      Game::MarkSkidSurfaces(drawn);
    }
    return;
  }
  if (!level) return;
  if (!skyTaken) {
    if (RoadRender* r = Renderer()) r->TakeUpTrackPictures(level);
    skyTaken = true;
    return;
  }
  if (!copiesMade) copiesMade = RoadData::MakeCopiesAhead(drawn, level->roadLight, level->vergeLight, 1) == 0;
}

void RaceAhead::Reset() {
  clipsMade = soundsMade = false;
  pageChanges = 0;
  ForgetTrack();
}

void RaceAhead::ForgetTrack() {
  track = nullptr;
  skyTaken = copiesMade = false;
  drawn = {};
}

}  // namespace torvane
