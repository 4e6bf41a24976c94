/*
 * Builds a fixed grid of cells once per visit and refills those same cells from the career's days
 * whenever the month changes. InitLevel must run before UpdateLevel, which fills whatever dayMCs
 * holds. A tap and the automatic start on the first frame both end in StartDay, which stores the
 * choice in GameVars before it asks for the race page. Scrolling works by attaching a frame
 * listener while an arrow is held and detaching it on release. Listeners capture the page itself,
 * so ExitScreen has to remove them.
 */
#include "pages/Kiv_LevelSelect.h"

#include <string>
#include <tuple>
#include <utility>

#include "career/GameVars.h"
#include "career/LevelItemInfo.h"
#include "career/LevelItemInfoPart.h"
#include "career/LevelItemInfos.h"
#include "pages/BasePage_Manger.h"
#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/host/Calendar.h"
#include "platform/services/AdvertService.h"
#include "platform/services/CrossPromotion.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Settings.h"
#include "race/Game.h"
#include "sound/Audio.h"

namespace torvane {
namespace {

// The kind icon's frame of a day.
int KindFrame(const LevelItemInfoPart& day) {
  // These numbers are frames of the cell's "tick" clip, so they must match the order of its
  // artwork. A kind not listed here shows frame 1.
  if (day.eventType == LevelItemInfoType::type_OVERTAKE) return 2;
  if (day.eventType == LevelItemInfoType::type_MyRoadBlockS) return 3;
  if (day.eventType == LevelItemInfoType::type_GATES) return 4;
  if (day.eventType == LevelItemInfoType::type_GRUDGE) return 5;
  return 1;
}

void Show(const std::shared_ptr<plat::Clip>& cell, const char* child, bool shown) {
  if (plat::ObjPtr c = cell->byName(child)) c->visible = shown;
}

// A day the page's first frame starts.
bool StartsByItself(const LevelItemInfoPart* day) { return day && day->available && !day->played; }

}  // namespace

// The check comes before the cast to an unsigned index, so -1 or 12 gives 0 instead of reading
// outside the table. UpdateLevel then finds no day for any cell and hides them all.
int32_t Kiv_LevelSelect::MonthLength(int32_t month) {
  if (month < 0 || month >= static_cast<int32_t>(kMonthLengths.size())) return 0;
  return kMonthLengths[static_cast<size_t>(month)];
}

void Kiv_LevelSelect::InitScreen() {
  BasePage_Manger::StartAddButtons();
  Audio::PlayMusic("Sound_MenuBG");
  titleMC = MakePageClip("LevelScreen");
  titleMC->gotoAndStop(1);
  AddAnimatedChild("btn_back", [this] { buttonMainMenuPressed(); });
  AddAnimatedChild("btn_achievements", [this] { buttonAchievementsPressed(); });
  AddAnimatedChild("btn_upgrade", [this] { buttonMorePressed(); });
  AddAnimatedChild("garageBTN", [this] { buttonGaragePressed(); });
  AddAnimatedChild("unlockAll", [this] { buttonUnlockPressed(); });
  BasePage_Manger::AddGeneric(titleMC, 0);

  currentYear = kYear;
  InitLevel();
  UpdateLevel();

  plat::CrossPromotion::ShowBanner(420, 70, 350, 350);
  // The page is dropped when left and an advert may arrive later: the
  // handler holds nothing of it.
  if (Game::interstitialAds)
    Game::interstitialAds->OnInterstitialArrived([] { plat::DebugLog::Write("AD RECEIVED"); });
  // The id is kept because the listener has two ways to go: scrollContent removes it when it
  // fires, and ExitScreen does so if the page is left first.
  firstFrame_ = titleMC->on(plat::EventType::EnterFrame, [this](plat::Event&) { scrollContent(); });
}

// The mask is a sibling of the grid inside levelContainer, not its child. Scrolling changes
// levelMC's position, and the window has to stay where it is while the cells move behind it.
void Kiv_LevelSelect::InitLevel() {
  levelMC = std::make_shared<plat::Clip>();
  levelMC->name = "levelMC";
  levelContainer = std::make_shared<plat::Clip>();
  levelContainer->name = "levelContainer";
  auto mask = std::make_shared<plat::Shape>();
  mask->graphics.beginFill(0xffffff);
  mask->graphics.drawRect(kMaskLeft, kMaskTop, kMaskRight - kMaskLeft, kMaskBottom - kMaskTop);
  mask->graphics.endFill();
  levelContainer->add(mask);
  levelContainer->add(levelMC);
  levelMC->setMask(mask);

  dayMCs.clear();
  dayMCs.reserve(kCells);
  for (int i = 0; i < kCells; ++i) {
    std::shared_ptr<plat::Clip> clip = plat::Library::MakeClip("Level_Item");
    if (!clip) {
      BasePage_Manger::LogOnce("levelselect: the library has no clip \"Level_Item\"");
      // An empty clip stands in for a missing one, so dayMCs still gets one entry per index and
      // the position sums and lookups by index hold.
      clip = std::make_shared<plat::Clip>();
    }
    // Column is the remainder and row the quotient. Cell 5 is in column 1 of row 1, at x = 55 + 90
    // = 145 and y = 80 + 70 = 150 within the grid.
    clip->x = kCellX0 + kCellDX * (i % kColumns);
    clip->y = kCellY0 + kCellDY * (i / kColumns);
    clip->scaleX = clip->scaleY = kCellScale;
    levelMC->add(clip);
    dayMCs.push_back({clip});
  }
  titleMC->add(levelContainer);
  // Moves the grid alone; the mask keeps its page coordinates.
  levelMC->x += kGridX;

  // Creates one arrow and returns the clip with its press listener's id, since ExitScreen needs
  // both to detach it. The member function pointer lets the two arrows share this code.
  auto arrow = [this](const char* name, double y, void (Kiv_LevelSelect::*press)()) {
    std::shared_ptr<plat::Clip> clip = plat::Library::MakeClip(name);
    if (!clip) {
      BasePage_Manger::LogOnce(std::string("levelselect: the library has no clip \"") + name + "\"");
      clip = std::make_shared<plat::Clip>();
    }
    clip->name = name;
    clip->x = 11;
    clip->y = y;
    if (clip->width() > 0 && clip->height() > 0) {
      clip->setWidth(50);
      clip->setHeight(50);
    }
    titleMC->add(clip);
    const plat::ListenerId id =
        clip->on(plat::EventType::PointerDown, [this, press](plat::Event&) { (this->*press)(); });
    return std::make_pair(clip, id);
  };
  std::tie(scrollArrowButton, upPress_) = arrow("arrow_up", 170, &Kiv_LevelSelect::clickUpScroll);
  std::tie(scrollDownArrowButton, downPress_) = arrow("arrow_down", 255, &Kiv_LevelSelect::clickDownScroll);

  if (Game::interstitialAds) Game::interstitialAds->PrepareInterstitial();
}

// Walks the cells with d as a zero-based date, -1 until the month's first weekday is reached in
// the top row. With w = 2, cells 0 and 1 are hidden, cell 2 sets d to 0 and looks up date 1, and
// cell 3 looks up date 2.
void Kiv_LevelSelect::UpdateLevel() {
  const int32_t m = GameVars::currentMonth;
  const int32_t w = plat::Calendar::Weekday(currentYear, m, 1);
  const int32_t length = MonthLength(m);
  int32_t d = -1;
  for (int i = 0; i < static_cast<int>(dayMCs.size()); ++i) {
    Cell& cell = dayMCs[static_cast<size_t>(i)];
    plat::Clip& clip = *cell.clip;
    clip.visible = true;
    if (i < kColumns) {
      if (i < w) {
        clip.visible = false;
        d = -1;
      } else if (i == w) {
        d = 0;
      }
    }
    if (d >= length) clip.visible = false;
    cell.day = d >= 0 && d < length ? LevelItemInfos::GetDayByDate(m, d + 1) : nullptr;
    cell.group = cell.day ? cell.day->parentEvent : nullptr;
    // The marks are cleared before the day is examined because a cell may still carry those of the
    // month it showed before.
    Show(cell.clip, "newItem", false);
    Show(cell.clip, "gold", false);
    clip.mouseChildren = false;
    // The same clips are filled again on a month change, so the button from the previous filling
    // is taken off before another is added.
    BasePage_Manger::RemoveBarebonesMCButton(clip);
    if (cell.day) {
      LevelItemInfoPart& day = *cell.day;
      if (auto tick = clip.find<plat::Clip>("tick")) tick->gotoAndStop(KindFrame(day));
      Show(cell.clip, "gold", day.result == 2);
      if (day.available) {
        Show(cell.clip, "locked", false);
        Show(cell.clip, "newItem", !day.played);
      }
      // The handler captures the index, not the day, and so reads whatever the cell holds at the
      // moment of the press.
      const size_t index = static_cast<size_t>(i);
      BasePage_Manger::AddBarebonesMCButton(
          cell.clip, [this, index](plat::Event&) { LevelClicked(dayMCs[index]); },
          [this](plat::Event&) { levelHovered(); });
    } else {
      // A date without a day has no cell to show.
      clip.visible = false;
    }
    // From here d is the one-based date: the cell that looked up d + 1 = 1 now stores and prints
    // 1.
    if (d >= 0) ++d;
    cell.date = d;
    if (auto date = clip.find<plat::TextField>("dateNumber")) date->setText(std::to_string(d));
  }
}

void Kiv_LevelSelect::ExitScreen() {
  BasePage_Manger::RemoveAllButtons();
  BasePage_Manger::RemoveGeneric();
  plat::CrossPromotion::RemoveBanner();
  // The press listeners sit on the arrow clips, while the frame and release listeners sit on
  // titleMC, which is why they are removed separately.
  if (scrollArrowButton) scrollArrowButton->off(upPress_);
  if (scrollDownArrowButton) scrollDownArrowButton->off(downPress_);
  upPress_ = downPress_ = 0;
  DetachUp();
  DetachDown();
  if (titleMC && firstFrame_) titleMC->off(firstFrame_);
  firstFrame_ = 0;
}

// The pointer returned points into dayMCs and becomes invalid when InitLevel rebuilds that vector.
// A null day matches nothing, although cells without a day hold null too.
const Kiv_LevelSelect::Cell* Kiv_LevelSelect::CellOfDay(const LevelItemInfoPart* day) const {
  for (const Cell& cell : dayMCs)
    if (day && cell.day == day) return &cell;
  return nullptr;
}

// --- buttons ---

void Kiv_LevelSelect::buttonMainMenuPressed() {
  plat::CrossPromotion::RemoveBanner();
  BasePage_Manger::StartTransition("title");
}

void Kiv_LevelSelect::buttonAchievementsPressed() {
  BasePage_Manger::StartTransition("achievements", {}, "levelselect");
}

void Kiv_LevelSelect::buttonMorePressed() {
  const std::string address = plat::Settings::Get(plat::Settings::kStoreUrl);
  if (!plat::UrlOpener::Open(address)) plat::DebugLog::Write("levelselect: could not open " + address);
}

void Kiv_LevelSelect::buttonGaragePressed() { BasePage_Manger::StartTransition("shop", {}, "levelselect"); }

void Kiv_LevelSelect::buttonUnlockPressed() {
  // Reaches just the days shown in the current month's cells. The flag is set on the career's day
  // object, not on the cell, so it outlasts the page.
  for (Cell& cell : dayMCs) {
    if (!cell.day) continue;
    cell.day->available = true;
    Show(cell.clip, "locked", false);
    Show(cell.clip, "newItem", true);
  }
}

void Kiv_LevelSelect::LevelClicked(const Cell& cell) { StartDay(cell); }

void Kiv_LevelSelect::StartDay(const Cell& cell) {
  // A locked day still has a tappable cell, so the refusal happens here, before the shared choice
  // is changed.
  if (!cell.day || !cell.day->available) return;
  GameVars::currentLevelItemInfo = cell.group;
  GameVars::currentLevelItemInfoPart = cell.day;
  plat::DebugLog::Write("levelselect: group " + std::to_string(cell.group ? cell.group->index : -1) +
                        ", day " + std::to_string(cell.day->month) + "/" + std::to_string(cell.day->day));
  BasePage_Manger::StartTransition("gamescreen");
}

// At either end of the range the month stays put and the same cells are simply filled again.
void Kiv_LevelSelect::buttonPrevMonthPressed() {
  if (GameVars::currentMonth > 0) --GameVars::currentMonth;
  UpdateLevel();
}

void Kiv_LevelSelect::buttonNextMonthPressed() {
  if (GameVars::currentMonth < 5) ++GameVars::currentMonth;
  UpdateLevel();
}

// --- first frame and scrolling ---

void Kiv_LevelSelect::scrollContent() {
  // Detaching comes first because loadFirstLevel may ask for another page, and this must run once,
  // not on each frame.
  if (titleMC && firstFrame_) titleMC->off(firstFrame_);
  firstFrame_ = 0;
  loadFirstLevel();
}

void Kiv_LevelSelect::loadFirstLevel() {
  // Looks at the top left cell and no other. When the month begins later in the week that cell has
  // no day and nothing starts.
  if (dayMCs.empty()) return;
  const Cell& first = dayMCs.front();
  if (!StartsByItself(first.day)) return;
  StartDay(first);
}

// Predicts loadFirstLevel's outcome without needing a page or its cells. Cell 0 holds date 1
// exactly when the month's first weekday is 0 and the month has dates, so a change to the cell
// layout in UpdateLevel must be made here too.
LevelItemInfoPart* Kiv_LevelSelect::DayStartedByItself() {
  const int32_t m = GameVars::currentMonth;
  if (plat::Calendar::Weekday(kYear, m, 1) != 0 || MonthLength(m) <= 0) return nullptr;
  LevelItemInfoPart* day = LevelItemInfos::GetDayByDate(m, 1);
  return StartsByItself(day) ? day : nullptr;
}

// Any earlier pair is detached first, so a second press without a release cannot leave two ticks
// running and double the speed. The release is listened for on the whole page clip, as the pointer
// may have left the arrow by then.
void Kiv_LevelSelect::clickUpScroll() {
  DetachUp();
  upTick_ = titleMC->on(plat::EventType::EnterFrame, [this](plat::Event&) { tick(); });
  upRelease_ = titleMC->on(plat::EventType::PointerUp, [this](plat::Event&) { mouseUp(); });
}

void Kiv_LevelSelect::tick() {
  // The limit is tested before the step, so the last step passes it: from -10 the grid moves to -5
  // and stops there.
  if (levelMC && levelMC->y <= kUpLimit) levelMC->y += kUpStep;
}

void Kiv_LevelSelect::mouseUp() { DetachUp(); }

void Kiv_LevelSelect::clickDownScroll() {
  DetachDown();
  downTick_ = titleMC->on(plat::EventType::EnterFrame, [this](plat::Event&) { tickD(); });
  downRelease_ = titleMC->on(plat::EventType::PointerUp, [this](plat::Event&) { mouseUpD(); });
}

void Kiv_LevelSelect::tickD() {
  // Here too the last step goes past the limit: at -430 the grid still moves, to -440, and then
  // rests.
  if (levelMC && levelMC->y >= kDownLimit) levelMC->y -= kDownStep;
}

void Kiv_LevelSelect::mouseUpD() { DetachDown(); }

// An id of 0 means nothing is attached, so calling this twice, or before any press, does nothing.
void Kiv_LevelSelect::DetachUp() {
  if (titleMC) {
    if (upTick_) titleMC->off(upTick_);
    if (upRelease_) titleMC->off(upRelease_);
  }
  upTick_ = upRelease_ = 0;
}

void Kiv_LevelSelect::DetachDown() {
  if (titleMC) {
    if (downTick_) titleMC->off(downTick_);
    if (downRelease_) titleMC->off(downRelease_);
  }
  downTick_ = downRelease_ = 0;
}

}  // namespace torvane
