#pragma once
// The event calendar page "levelselect": the career's days as a scrolling
// grid of calendar cells for the month currentMonth of 2012, 4 a row, each
// with its date, the kind of its day and the locked, new and gold marks.
// Tapping an open day makes it the chosen day and opens the race page. On
// its first frame, while day 1 is open and unplayed, the page starts day 1
// by itself. Back leads to the title; achievements and garage come back
// here; unlock all opens every day.
//
// The grid has 11 rows, so the first month's 41 days all have a cell; a
// cell whose date has no day is hidden. Made anew at each visit.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "pages/BasePageInstance.h"
#include "platform/display/EventSource.h"

namespace plat {
struct Event;
}
namespace torvane {

class LevelItemInfo;
class LevelItemInfoPart;

class Kiv_LevelSelect : public BasePageInstance {
 public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 11;
  static constexpr int kCells = kColumns * kRows;
  // Cell placement inside the grid; the grid sits 15 right of the page.
  static constexpr double kCellX0 = 55, kCellDX = 90, kCellY0 = 80, kCellDY = 70, kCellScale = 0.88;
  static constexpr double kGridX = 15;
  // The window the grid shows through, in page pixels.
  static constexpr double kMaskLeft = 45, kMaskTop = 59, kMaskRight = 405, kMaskBottom = 429;
  // Scrolling: the up arrow moves the grid 5 down a frame while it stands at
  // or above kUpLimit; the down arrow 10 up a frame while at or below
  // kDownLimit (one row further than ten rows would need).
  static constexpr double kUpStep = 5, kUpLimit = -10, kDownStep = 10, kDownLimit = -430;
  // Month lengths by month 0..11 (the first month runs on to 43).
  static constexpr std::array<int32_t, 12> kMonthLengths = {43, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

  // A calendar cell and what the page set on it.
  struct Cell {
    std::shared_ptr<plat::Clip> clip;  // "Level_Item"
    LevelItemInfoPart* day = nullptr;  // none for a date without a day
    LevelItemInfo* group = nullptr;
    int32_t date = 0;  // the date shown (1-based)
  };

  static constexpr int32_t kYear = 2012;
  int32_t currentYear = kYear;
  std::vector<Cell> dayMCs;                    // grid order, row by row
  std::shared_ptr<plat::Clip> levelMC;         // the grid
  std::shared_ptr<plat::Clip> levelContainer;  // the mask and the grid
  std::shared_ptr<plat::Clip> scrollArrowButton, scrollDownArrowButton;
  int32_t selectedLevel = -1;  // written only by the hover handlers no path calls

  void InitScreen() override;
  void ExitScreen() override;
  // While it starts day 1 on its first frame.
  bool LeavesOnItsFirstFrame() const override { return DayStartedByItself() != nullptr; }

  // --- button handlers ---
  void buttonMainMenuPressed();
  void buttonAchievementsPressed();
  void buttonMorePressed();
  void buttonGaragePressed();
  // Every cell holding a day: the day opened, locked hidden, new shown.
  void buttonUnlockPressed();
  // A cell's tap (after its click sound): an open day is chosen and raced.
  void LevelClicked(const Cell& cell);
  void levelHovered() {}

  // --- per-frame and pointer handlers ---
  // First frame: detaches itself, then loadFirstLevel.
  void scrollContent();
  void clickUpScroll();
  void tick();  // one frame of the up arrow
  void mouseUp();
  void clickDownScroll();
  void tickD();  // one frame of the down arrow
  void mouseUpD();

  // --- steps ---
  void InitLevel();
  // Fills every cell for currentMonth; a month outside the table has no dates.
  void UpdateLevel();
  // Day 1 started as a tap would, without the click sound, while it is open
  // and unplayed.
  void loadFirstLevel();
  // The day the page starts on its first frame: its first cell's (the
  // month's first date, when the month starts the week) while open and not
  // played yet; none otherwise.
  static LevelItemInfoPart* DayStartedByItself();
  void ClearInfo() {}

  // The month's length from the table; 0 outside it (a damaged slot).
  static int32_t MonthLength(int32_t month);

  // The cell holding that day, or none.
  const Cell* CellOfDay(const LevelItemInfoPart* day) const;

  // Month arrows, wired to no button: currentMonth one down or up within
  // 0..5, then the cells filled again.
  void buttonPrevMonthPressed();
  void buttonNextMonthPressed();

 private:
  // Chooses the cell's day and opens the race page, when the day is open.
  void StartDay(const Cell& cell);
  void DetachUp();
  void DetachDown();
  plat::ListenerId firstFrame_ = 0;
  plat::ListenerId upPress_ = 0, downPress_ = 0;
  plat::ListenerId upTick_ = 0, upRelease_ = 0, downTick_ = 0, downRelease_ = 0;
};

}  // namespace torvane
