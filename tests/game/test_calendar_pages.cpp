// The event calendar and the result page through the headless game with
// the game's own art: the grid of the first month and its marks, the
// scroll limits, the first-frame start of day 1, taps, unlock all, and the
// result page's pop-ups, buttons and interstitial.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/CarData.h"
#include "career/CarInfo.h"
#include "career/GameVars.h"
#include "career/LevelItemInfos.h"
#include "pages/BasePage_Manger.h"
#include "pages/Kiv_LevelComplete.h"
#include "pages/Kiv_LevelSelect.h"
#include "platform/audio/SoundDevice.h"
#include "platform/base/DebugLog.h"
#include "platform/display/BitmapNode.h"
#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "platform/display/TextField.h"
#include "platform/gfx/Bitmap.h"
#include "platform/services/AdvertService.h"
#include "race/Game.h"
#include "race/Main.h"
#include "sound/Audio.h"
#include "test_game_fixture.h"

using namespace torvane;

namespace {

// The event is made by hand and names the object as its own target. No pointer position is set, so
// a test can press a control wherever it lies, even one scrolled out of the window.
plat::Event Fire(plat::DisplayObject& obj, plat::EventType type) {
  plat::Event e;
  e.type = type;
  e.target = &obj;
  obj.fire(e, &obj);
  return e;
}

// A missing child counts as hidden, so a false result alone does not prove that the child exists.
// Just the child's own flag is read: a visible mark inside a hidden cell still gives true.
bool Shown(const plat::Clip& cell, const char* child) {
  plat::ObjPtr c = cell.byName(child);
  return c && c->visible;
}

// A race page that starts no race.
class QuietPage : public BasePageInstance {
 public:
  // An empty clip stands in for the race screen, so a test can follow the change to "gamescreen"
  // without a track, cars or a running level.
  void InitScreen() override { titleMC = std::make_shared<plat::Clip>(); }
};

// The result page, its clip kept after it is left.
class KeptResult : public Kiv_LevelComplete {
 public:
  // Static, because the page object is gone once the next page is current. It also outlives a
  // test, which is why ResultPage::SetUp resets it.
  static inline std::shared_ptr<plat::Clip> kept;
  void ExitScreen() override {
    // Taken before the base class leaves the screen, so the clip can still be read whatever that
    // exit does to titleMC.
    kept = titleMC;
    Kiv_LevelComplete::ExitScreen();
  }
};

// An advert service with an interstitial ready on request.
class FakeAds : public plat::AdvertService {
 public:
  // Set by the test alone. Showing an advert does not clear it, so a second show would be counted
  // as well.
  bool ready = false;
  int prepared = 0, shown = 0;
  void PrepareInterstitial() override { ++prepared; }
  bool IsInterstitialReady() const override { return ready; }
  void ShowInterstitial() override { ++shown; }
};

// Gives a test the page manager with no page carried over, the log captured line by line and a
// counting advert service in place of the game's. Tests set flags on the days of month 0, open a
// page at once and then either fire events at its parts or run ticks. Flags go in before the page
// opens, because the cells are filled from them on opening.
class CalendarPages : public HeadlessGame {
 protected:
  void SetUp() override {
    racefixture::ResetRaceState();
    log.clear();
    // The capture holds this fixture's address, so TearDown has to take it away before the fixture
    // is destroyed.
    plat::DebugLog::SetCapture([this](std::string_view l) { log.emplace_back(l); });
    BasePage_Manger::InitOnce();
    game->ClearStage();
    Audio::muteSFX = Audio::muteMusic = false;
    // The game keeps a bare pointer to the service, and ads dies with the fixture; the old pointer
    // is kept here and put back in TearDown.
    savedAds = Game::interstitialAds;
    Game::interstitialAds = &ads;
  }
  void TearDown() override {
    // The page is left first, while the counting advert service is still installed; a level still
    // in play is stopped next, and the service pointer goes back last.
    BasePage_Manger::StartTransitionImmediate(std::nullopt, [] {});
    if (Game::gameState == Game::gameState_Play) Game::StopLevel();
    BasePage_Manger::InitOnce();
    game->ClearStage();
    plat::DebugLog::SetCapture({});
    Game::interstitialAds = savedAds;
  }
  // Searches everything logged since SetUp, not just the lines of the latest step.
  bool Logged(std::string_view part) const {
    for (const std::string& l : log)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // The lookup result is dereferenced unchecked, so pass a date that has a day: 1 to 41 in month
  // 0.
  static LevelItemInfoPart& Day(int32_t date) { return *LevelItemInfos::GetDayByDate(0, date); }
  // The calendar made current at once (its first frame not yet run).
  Kiv_LevelSelect& OpenCalendar() {
    // The returned reference belongs to the current screen and dies at the next page change, so
    // tests open the calendar again instead of keeping it.
    BasePage_Manger::StartTransitionImmediate("levelselect");
    auto* page = dynamic_cast<Kiv_LevelSelect*>(BasePage_Manger::currentScreen.get());
    EXPECT_TRUE(page);
    return *page;
  }
  Kiv_LevelComplete& OpenResult() {
    // For results that raise a pop-up. Without one the page moves on to the calendar during its
    // own start, and the name check below fails; such cases start the transition themselves.
    BasePage_Manger::StartTransitionImmediate("levelcomplete");
    auto* page = dynamic_cast<Kiv_LevelComplete*>(BasePage_Manger::currentScreen.get());
    EXPECT_EQ(BasePage_Manger::CurrentName(), "levelcomplete");
    EXPECT_TRUE(page);
    return *page;
  }
  // A cell's rectangle in page pixels.
  static plat::Rect CellRect(const Kiv_LevelSelect& page, int i) {
    // Measured in the page clip's space, so the rectangle moves with the grid's scroll position.
    return page.dayMCs[static_cast<size_t>(i)].clip->bounds(page.titleMC.get());
  }
  static bool InMask(const plat::Rect& r) {
    // The whole cell has to fit, touching edges included; a cell cut by the window's border does
    // not count as seen.
    return r.x >= Kiv_LevelSelect::kMaskLeft && r.y >= Kiv_LevelSelect::kMaskTop &&
           r.x + r.w <= Kiv_LevelSelect::kMaskRight && r.y + r.h <= Kiv_LevelSelect::kMaskBottom;
  }
  std::vector<std::string> log;
  FakeAds ads;
  plat::AdvertService* savedAds = nullptr;
};

// --- the calendar ---

TEST_F(CalendarPages, TheFirstMonthsGridShowsDays1To41WithTheirKindsAndMarks) {
  // Day 1 is open in a new career, and an open, unplayed day 1 would start its race on the
  // calendar's first frame.
  Day(1).played = true;  // no first-frame start
  Day(1).result = 2;
  Day(2).available = true;
  Day(2).result = 1;
  Day(2).played = true;
  Day(3).available = true;  // open, unplayed: new
  Day(5).result = 2;        // gold though locked
  Kiv_LevelSelect& page = OpenCalendar();
  ASSERT_EQ(page.dayMCs.size(), 44u);

  // Both kinds of race share icon 1, so six event types give five frames. A type not listed makes
  // at() throw, which fails the test instead of passing unnoticed.
  const std::map<std::string, int> frames = {{"race", 1},     {"championship_race", 1},
                                             {"overtake", 2}, {"MyRoadBlocks", 3},
                                             {"gates", 4},    {"grudge", 5}};
  std::map<int, int> seenFrames;
  for (int i = 0; i < 44; ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    const Kiv_LevelSelect::Cell& cell = page.dayMCs[static_cast<size_t>(i)];
    const int32_t date = i + 1;
    // Four cells to a row, 90 apart across and 70 down. Cell 6 is column 2 of row 1: x = 55 + 180
    // = 235, y = 80 + 70 = 150.
    EXPECT_EQ(cell.clip->x, 55 + 90 * (i % 4));
    EXPECT_EQ(cell.clip->y, 80 + 70 * (i / 4));
    if (date > 41) {
      // Dates 42 and 43 of the first month have no day, 44 is past its end.
      EXPECT_FALSE(cell.clip->visible);
      EXPECT_EQ(cell.day, nullptr);
      continue;
    }
    ASSERT_TRUE(cell.clip->visible);
    // Compares addresses: the cell has to point at the table's own day, so that a change such as
    // unlock all reaches the career.
    ASSERT_EQ(cell.day, &Day(date));
    EXPECT_EQ(cell.group, Day(date).parentEvent);
    EXPECT_EQ(cell.clip->find<plat::TextField>("dateNumber")->text(), std::to_string(date));
    const int frame = cell.clip->find<plat::Clip>("tick")->currentFrame();
    EXPECT_EQ(frame, frames.at(cell.day->eventType)) << cell.day->eventType;
    ++seenFrames[frame];
    // Gold needs result 2, so day 2 with result 1 has none. It does not depend on the lock: day 5
    // shows both marks.
    EXPECT_EQ(Shown(*cell.clip, "gold"), date == 1 || date == 5);
    EXPECT_EQ(Shown(*cell.clip, "locked"), date > 3);
    // New means open and not yet played: days 1 and 2 are played, and from day 4 on the days are
    // locked.
    EXPECT_EQ(Shown(*cell.clip, "newItem"), date == 3);
    EXPECT_FALSE(cell.clip->mouseChildren);
  }
  EXPECT_EQ(seenFrames.size(), 5u);  // every icon is in use
}

TEST_F(CalendarPages, AMonthOutsideTheTableHasNoLiveCell) {
  Day(1).played = true;
  // Takes in the month right after the first as well as a negative one and ones far beyond; in all
  // four cases the lookup has to come back empty.
  for (int32_t month : {-1, 12, 99, 1}) {
    GameVars::currentMonth = month;
    Kiv_LevelSelect& page = OpenCalendar();
    int live = 0;
    // A hidden cell that still held a day would count too, because its day could still be chosen
    // through it.
    for (const auto& cell : page.dayMCs) live += cell.clip->visible || cell.day;
    EXPECT_EQ(live, 0) << month;
  }
  // The month is static and outlives this test, while Day() reads month 0 whatever is set here.
  GameVars::currentMonth = 0;
}

TEST_F(CalendarPages, TheArrowsScrollTheGridBetweenItsLimitsWhileHeld) {
  Day(1).played = true;
  Kiv_LevelSelect& page = OpenCalendar();
  EXPECT_EQ(page.levelMC->x, 15);
  EXPECT_EQ(page.levelMC->y, 0);
  EXPECT_TRUE(InMask(CellRect(page, 0)));
  // Day 41 sits in row 10, at y = 80 + 700 = 780 within the grid, far below the window until the
  // grid is scrolled.
  EXPECT_FALSE(InMask(CellRect(page, 40)));

  // Held: 10 a frame while at or above -430, so it comes to rest at -440.
  Fire(*page.scrollDownArrowButton, plat::EventType::PointerDown);
  host->runTicks(3);
  EXPECT_EQ(page.levelMC->y, -30);
  // More ticks than needed: from -30 the grid reaches -440 after 41 steps of 10, and the other 19
  // must not move it.
  host->runTicks(60);
  EXPECT_EQ(page.levelMC->y, -440);
  for (int i = 36; i <= 40; ++i) EXPECT_TRUE(InMask(CellRect(page, i))) << i;  // day 41's row
  // Released anywhere over the page: the down arrow stops.
  Fire(*page.titleMC, plat::EventType::PointerUp);
  Fire(*page.scrollArrowButton, plat::EventType::PointerDown);
  host->runTicks(2);
  EXPECT_EQ(page.levelMC->y, -430);
  // From -430 the 85th step of 5 ends at -5. The step taken at -10 is the last, so the grid rests
  // at -5 and not at its opening position of 0.
  host->runTicks(200);
  EXPECT_EQ(page.levelMC->y, -5);  // 5 a frame while at or below -10
  Fire(*page.titleMC, plat::EventType::PointerUp);
  Fire(*page.scrollDownArrowButton, plat::EventType::PointerDown);
  // One step of 10 from -5 gives -15. The five ticks after the release must leave it there, which
  // shows that letting go stops the scroll and not a limit.
  host->runTicks(1);
  Fire(*page.titleMC, plat::EventType::PointerUp);
  host->runTicks(5);
  EXPECT_EQ(page.levelMC->y, -15);

  // Every day can be brought fully into the window.
  for (int i = 0; i < 41; ++i) {
    bool seen = false;
    // The position is set directly, in the arrow's steps of 10 over its whole range, so a day
    // passes if one of these stops shows its cell uncut.
    for (double y = 0; y >= -440 && !seen; y -= 10) {
      page.levelMC->y = y;
      seen = InMask(CellRect(page, i));
    }
    EXPECT_TRUE(seen) << "day " << i + 1;
  }
}

TEST_F(CalendarPages, DayOneStartsOnTheFirstFrameOnlyWhileOpenAndUnplayed) {
  // A new career: from the title the calendar asks for the race during its
  // own wipe, and is never shown.
  BasePage_Manger::StartTransitionImmediate("title");
  BasePage_Manger::StartTransition("levelselect");
  // One tick runs the calendar's first frame, where it asks for the race while its own wipe is
  // still going on.
  host->runTicks(1);
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "gamescreen");
  EXPECT_EQ(GameVars::currentLevelItemInfoPart, &Day(1));
  EXPECT_EQ(GameVars::currentLevelItemInfo, Day(1).parentEvent);
  Settle();
  EXPECT_EQ(BasePage_Manger::CurrentName(), "gamescreen");

  // Quit from the pause overlay before the end: the next visit starts it again.
  BasePage_Manger::StartTransition("title");
  Settle();
  // The earlier choice is cleared, so the restart cannot come from a day left over from the first
  // visit.
  GameVars::currentLevelItemInfoPart = nullptr;
  BasePage_Manger::StartTransition("levelselect");
  host->runTicks(1);
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "gamescreen");
  Settle();

  // Played, or closed: the calendar stays.
  for (bool played : {true, false}) {
    // Each pass breaks one of the two conditions: first day 1 is open but played, then unplayed
    // but closed. Either is enough to keep the calendar on screen.
    Day(1).played = played;
    Day(1).available = played;
    BasePage_Manger::StartTransition("levelselect");
    Settle();
    host->runTicks(3);
    EXPECT_EQ(BasePage_Manger::CurrentName(), "levelselect") << played;
  }
}

// The calendar that starts day 1 on its first frame is never shown, so the
// wipe bringing it in draws no picture of it (the race's wipe takes over in
// the same tick); a calendar that stays is drawn for its wipe.
TEST_F(CalendarPages, ACalendarThatStartsDayOneItselfIsDrawnForNoWipe) {
  // With the quiet race page the change to "gamescreen" costs no level start, and no level is left
  // running between the two passes.
  BasePage_Manger::SetPageClass("gamescreen", [] { return std::make_unique<QuietPage>(); });
  auto drawn = [] {
    // Samples every fourth pixel both ways; one that is not opaque black means a page was drawn
    // into the picture.
    const plat::Bitmap& b = *BasePage_Manger::pictureB;
    for (int y = 0; y < b.height(); y += 4)
      for (int x = 0; x < b.width(); x += 4)
        if (b.getPixel32(x, y) != 0xFF000000u) return true;
    return false;
  };
  for (bool played : {false, true}) {
    SCOPED_TRACE(played ? "day 1 played" : "a new career");
    Day(1).played = played;
    BasePage_Manger::StartTransitionImmediate("title");
    BasePage_Manger::StartTransition("levelselect");
    // Checked before the tick, because the race's wipe takes over in that tick.
    EXPECT_EQ(drawn(), played);
    host->runTicks(1);
    EXPECT_EQ(BasePage_Manger::changeLog.back(), played ? "levelselect" : "gamescreen");
    Settle();
  }
}

TEST_F(CalendarPages, TheFirstFrameStartHasNoClickAndATapOnALockedDayOnlyClicks) {
  BasePage_Manger::SetPageClass("gamescreen", [] { return std::make_unique<QuietPage>(); });
  Kiv_LevelSelect& first = OpenCalendar();
  int voices = plat::SoundDevice::BusyVoices();
  // The per-frame handler is called directly, not through a tick, so that no playing sound can end
  // between the two counts.
  first.scrollContent();
  // The voices a race start takes up without a click; the tap on day 1 below must add exactly one
  // to this.
  const int startSounds = plat::SoundDevice::BusyVoices() - voices;
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "gamescreen");
  Settle();

  // Day 1 is still open and unplayed, but no tick runs from here on, so this calendar does not
  // start it by itself.
  Kiv_LevelSelect& page = OpenCalendar();
  voices = plat::SoundDevice::BusyVoices();
  const size_t changes = BasePage_Manger::changeLog.size();
  Fire(*page.dayMCs[3].clip, plat::EventType::Click);  // day 4, locked
  // One voice more is the click. The page log and the chosen day stay as they were: day 1 was
  // chosen by the first-frame start above.
  EXPECT_EQ(plat::SoundDevice::BusyVoices(), voices + 1);
  EXPECT_EQ(BasePage_Manger::changeLog.size(), changes);
  EXPECT_EQ(GameVars::currentLevelItemInfoPart, &Day(1));

  voices = plat::SoundDevice::BusyVoices();
  Fire(*page.dayMCs[0].clip, plat::EventType::Click);  // day 1, open
  EXPECT_EQ(plat::SoundDevice::BusyVoices() - voices, startSounds + 1);
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "gamescreen");
}

TEST_F(CalendarPages, UnlockAllOpensEveryDayAndTheNextVisitMarksOnlyUnplayedDaysNew) {
  Day(1).played = true;
  Day(2).available = Day(2).played = true;
  Kiv_LevelSelect& page = OpenCalendar();
  Fire(*page.titleMC->find("unlockAll"), plat::EventType::Click);
  for (int i = 0; i < 44; ++i) {
    const Kiv_LevelSelect::Cell& cell = page.dayMCs[static_cast<size_t>(i)];
    // Unlock all must not bring the three cells without a day to life.
    if (!cell.day) {
      EXPECT_FALSE(cell.clip->visible) << i;
      continue;
    }
    EXPECT_TRUE(cell.day->available) << i;
    EXPECT_FALSE(Shown(*cell.clip, "locked")) << i;
    EXPECT_TRUE(Shown(*cell.clip, "newItem")) << i;  // played days too
  }
  for (int32_t date = 1; date <= 41; ++date) EXPECT_TRUE(Day(date).available) << date;

  Kiv_LevelSelect& again = OpenCalendar();
  for (int i = 0; i < 41; ++i) {
    // This visit fills the marks from the day flags again, so days 1 and 2, both played, lose the
    // mark that unlock all put on them.
    EXPECT_EQ(Shown(*again.dayMCs[static_cast<size_t>(i)].clip, "newItem"), i > 1) << i;
  }
  // An open day is chosen and raced.
  Fire(*again.dayMCs[12].clip, plat::EventType::Click);
  // Index 12 is day 13, which was locked until unlock all.
  EXPECT_EQ(GameVars::currentLevelItemInfoPart, &Day(13));
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "gamescreen");
}

TEST_F(CalendarPages, TheMenuMusicGoesOnAndTheButtonsLeadOutAndBack) {
  Day(1).played = true;
  Audio::PlayMusic("Sound_MenuBG");
  const auto* music = Audio::GetActiveMusic();
  ASSERT_TRUE(music);
  const uint64_t before = plat::SoundDevice::BusyVoices();
  Kiv_LevelSelect* page = &OpenCalendar();
  // The same music object and an unchanged voice count show that the tune was neither started
  // again nor doubled.
  EXPECT_EQ(Audio::GetActiveMusic(), music);
  EXPECT_EQ(uint64_t(plat::SoundDevice::BusyVoices()), before);

  struct Case {
    const char* button;
    const char* page;
    // Where the next page's way back leads; empty for the title, which is not a side trip from the
    // calendar.
    const char* returnTo;
  };
  for (const Case& c :
       {Case{"btn_back", "title", ""}, Case{"btn_achievements", "achievements", "levelselect"},
        Case{"garageBTN", "shop", "levelselect"}}) {
    // Opened anew for each button, since the tap before has led away from the page.
    page = &OpenCalendar();
    Fire(*page->titleMC->find(c.button), plat::EventType::Click);
    EXPECT_EQ(BasePage_Manger::changeLog.back(), c.page) << c.button;
    EXPECT_EQ(BasePage_Manger::returnScreenName, c.returnTo) << c.button;
    Settle();
  }
  page = &OpenCalendar();
  Fire(*page->titleMC->find("btn_upgrade"), plat::EventType::Click);
  // The address goes to the log, and the calendar stays the current page.
  EXPECT_TRUE(Logged("open address"));
  EXPECT_EQ(BasePage_Manger::CurrentName(), "levelselect");
}

TEST_F(CalendarPages, AnAdvertArrivingAfterTheCalendarWasLeftOnlyLogs) {
  Day(1).played = true;
  const int prepared = ads.prepared;
  OpenCalendar();
  EXPECT_EQ(ads.prepared, prepared + 1);
  BasePage_Manger::StartTransitionImmediate("title");
  Settle();
  BasePage_Manger::StartTransitionImmediate(std::nullopt, [] {});
  // Delivered with no page current, so the handler the calendar registered must manage without its
  // page. The log line shows that it was still called.
  ads.InterstitialArrived();
  EXPECT_TRUE(Logged("AD RECEIVED"));
}

// --- the result page ---

class ResultPage : public CalendarPages {
 protected:
  void SetUp() override {
    // The base set-up comes first because it initialises the page manager; the page class is
    // replaced after that.
    CalendarPages::SetUp();
    KeptResult::kept.reset();
    BasePage_Manger::SetPageClass("levelcomplete", [] { return std::make_unique<KeptResult>(); });
  }
  // The result page's clip, current or left.
  static std::shared_ptr<plat::Clip> ResultClip() {
    // A result without a pop-up has left the page by the time a test looks, so the clip kept at
    // its exit is read instead.
    if (BasePage_Manger::CurrentName() == "levelcomplete") return BasePage_Manger::currentScreen->titleMC;
    return KeptResult::kept;
  }
  // Day 3 (a sponsor's or not) just raced with this grade.
  void Raced(int32_t grade, bool raised, bool sponsor) {
    // Sets what a finished race would leave: the chosen day and its event, the last grade, the
    // raise flag, and the sponsor both as just awarded and as the player's current one.
    LevelItemInfoPart& day = Day(3);
    GameVars::currentLevelItemInfoPart = &day;
    GameVars::currentLevelItemInfo = day.parentEvent;
    day.lastResult = grade;
    GameVars::showPassedAward = raised;
    Game::playerSponsorshipAwarded = sponsor;
    CarData::GetPlayerInfo()->currentSponsor = sponsor ? 1 : 0;
  }
  static bool Visible(const std::string& path) {
    plat::ObjPtr o = ResultClip() ? ResultClip()->find(path) : nullptr;
    // Reads the flag of the last object on the path, not those of its parents.
    return o && o->visible;
  }
  static std::string Text(const char* path) {
    auto f = ResultClip() ? ResultClip()->find<plat::TextField>(path) : nullptr;
    // The marker keeps a missing field apart from one whose text is empty.
    return f ? f->text() : "(none)";
  }
  static void Tap(const char* path) {
    plat::ObjPtr o = ResultClip() ? ResultClip()->find(path) : nullptr;
    ASSERT_TRUE(o) << path;
    // Sent straight to the button, visible or not, so a test that cares about visibility checks it
    // before tapping.
    Fire(*o, plat::EventType::Click);
  }
  static int PanelsShown() {
    int n = 0;
    for (const char* panel : Kiv_LevelComplete::kPanels) n += Visible(std::string("inner.") + panel);
    return n;
  }
};

TEST_F(ResultPage, ThePopUpsFollowTheGradeTheRaiseAndTheSponsor) {
  struct Case {
    const char* what;
    int32_t grade;
    bool raised, sponsor;
    const char* passText;     // none: no pop-up, straight on
    const char* sponsorText;  // after the pass pop-up's continue; none: to the calendar
  };
  // The cases hold a bare pointer into this string, so it has to outlive them. The wording itself
  // is checked in the next test.
  const std::string twice = Kiv_LevelComplete::SponsorText(GameVars::GetCarSponsor(1).cashMultiplier);
  // The raise flag decides whether anything pops up, but a failed grade overrides it. The second
  // gold shows that a sponsor without a raise brings no pop-up either.
  const Case cases[] = {
      {"failed", 0, false, false, nullptr, nullptr},
      {"failed, flag set", 0, true, false, nullptr, nullptr},
      {"no better grade", 1, false, false, nullptr, nullptr},
      {"first pass", 1, true, false, Kiv_LevelComplete::kPassedText, nullptr},
      {"later gold", 2, true, false, Kiv_LevelComplete::kGoldText, nullptr},
      {"second gold", 2, false, true, nullptr, nullptr},
      {"sponsor day passed", 1, true, true, Kiv_LevelComplete::kPassedText, twice.c_str()},
      {"sponsor day, later gold", 2, true, true, Kiv_LevelComplete::kGoldText, twice.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Raced(c.grade, c.raised, c.sponsor);
    // Starts from another page each time, so that the result page is entered afresh and the
    // changes can be counted from here.
    BasePage_Manger::StartTransitionImmediate("title");
    const size_t changes = BasePage_Manger::changeLog.size();
    BasePage_Manger::StartTransitionImmediate("levelcomplete");
    EXPECT_EQ(PanelsShown(), 1);
    EXPECT_FALSE(Visible("sponsorAward"));
    if (!c.passText) {
      EXPECT_FALSE(Visible("eventPassPopup"));
      // Two changes from one call: into the result page, and on to the calendar during the page's
      // own start.
      ASSERT_EQ(BasePage_Manger::changeLog.size(), changes + 2);
      EXPECT_EQ(BasePage_Manger::changeLog.back(), "levelselect");
      Settle();
      continue;
    }
    ASSERT_TRUE(Visible("eventPassPopup"));
    EXPECT_EQ(Text("eventPassPopup.congrats.textResult"), c.passText);
    EXPECT_EQ(BasePage_Manger::CurrentName(), "levelcomplete");
    Tap("eventPassPopup.congrats.button_continue");
    if (!c.sponsorText) {
      EXPECT_FALSE(Visible("eventPassPopup"));
      EXPECT_EQ(BasePage_Manger::changeLog.back(), "levelselect");
      Settle();
      continue;
    }
    EXPECT_FALSE(Visible("eventPassPopup"));
    ASSERT_TRUE(Visible("sponsorAward"));
    EXPECT_EQ(Text("sponsorAward.congrats.textPrizeMoney"), c.sponsorText);
    EXPECT_EQ(BasePage_Manger::CurrentName(), "levelcomplete");
    Tap("sponsorAward.congrats.button_continue");
    EXPECT_FALSE(Visible("sponsorAward"));
    EXPECT_EQ(BasePage_Manger::changeLog.back(), "levelselect");
    Settle();
  }
}

TEST_F(ResultPage, TheSponsorsMultiplierIsWrittenAsAWholeNumber) {
  EXPECT_EQ(Kiv_LevelComplete::SponsorText(2.0), "Prize money is now worth 2x the original amount");
  // The zero of 10 belongs to the number and must survive the dropping of decimals that turns 2.0
  // into 2.
  EXPECT_EQ(Kiv_LevelComplete::SponsorText(10), "Prize money is now worth 10x the original amount");
  EXPECT_EQ(Kiv_LevelComplete::SponsorText(1.5), "Prize money is now worth 1.5x the original amount");
}

TEST_F(ResultPage, TryAgainKeepsTheDayContinueLeadsToTheGarageAndLeavingShowsAReadyAdvert) {
  struct Case {
    const char* button;
    const char* page;
    bool ready;
  };
  for (const Case& c :
       {Case{"inner.btn_tryagain", "gamescreen", true}, Case{"inner.btn_continue", "shop", false}}) {
    SCOPED_TRACE(c.button);
    // A raised pass opens the pop-up, which keeps the page from moving on by itself before the
    // button is tapped.
    Raced(1, true, false);
    LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
    ads.ready = c.ready;
    const int shown = ads.shown, prepared = ads.prepared;
    OpenResult();
    EXPECT_EQ(ads.prepared, prepared + 1);  // at the page's start
    Tap(c.button);
    EXPECT_EQ(BasePage_Manger::changeLog.back(), c.page);
    EXPECT_EQ(GameVars::currentLevelItemInfoPart, day);
    EXPECT_EQ(ads.shown, shown + (c.ready ? 1 : 0));
    // A ready advert is shown on leaving and no other is asked for, so the page's own request is
    // the only one. With none ready, leaving asks again, which makes two.
    EXPECT_EQ(ads.prepared, prepared + (c.ready ? 1 : 2));
    Settle();
  }
}

TEST_F(ResultPage, WithNoDayChosenItShowsNoPanelAndGoesOnToTheCalendar) {
  GameVars::currentLevelItemInfoPart = nullptr;
  // Set on purpose: the raise flag alone must not open a pop-up when no day is chosen.
  GameVars::showPassedAward = true;
  BasePage_Manger::StartTransitionImmediate("levelcomplete");
  ASSERT_TRUE(ResultClip());
  EXPECT_EQ(PanelsShown(), 0);
  EXPECT_FALSE(Visible("eventPassPopup"));
  EXPECT_EQ(BasePage_Manger::changeLog.back(), "levelselect");
}

TEST_F(ResultPage, TheWipeAwayDrawsThePageOverBlack) {
  Raced(1, true, false);
  Kiv_LevelComplete& page = OpenResult();
  plat::Bitmap picture(800, 480);
  page.RenderForTransition(picture);
  // Drawn twice to show that the black bitmap is put under the page at the first call and found
  // there at the second. A repeat would leave another bitmap node at index 1.
  page.RenderForTransition(picture);
  auto under = std::dynamic_pointer_cast<plat::BitmapNode>(page.titleMC->at(0));
  ASSERT_TRUE(under);
  EXPECT_EQ(under->bitmap, Game::copyScreenBD);
  EXPECT_FALSE(std::dynamic_pointer_cast<plat::BitmapNode>(page.titleMC->at(1)));  // put there once
}

}  // namespace
